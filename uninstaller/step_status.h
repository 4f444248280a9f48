// The status line the removal's window shows as its steps start: the pages and the progress
// window of a removal without a person show the same words.
#pragma once

#include <string>

#include "uninstaller/removal_list.h"

namespace uninstaller {

std::string uninstallingStatus(const std::string& appName);

// The line a step shows as it starts, or nothing for a step that keeps the line it finds.
const char* stepStatus(RemovalStep step);

}  // namespace uninstaller
