// The words for a package entry refused for a name Windows cannot give a file: no sign of a
// changed package, so it is told as what it is.
#pragma once

#include <optional>
#include <string>

#include "core/formats/package_entries.h"

namespace installer {

// For an entry of the application's files or folders: the message naming the first reserved
// device name in it ("CON", "nul.txt", "COM¹") and why it cannot be used; nothing for any other.
std::optional<std::string> reservedNameText(const core::RefusedEntry& refused);

}  // namespace installer
