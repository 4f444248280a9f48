// A path given relative (a command line's argument, a folder typed in a dialog), read against the
// current folder as Windows reads it.
#pragma once

#include <optional>
#include <string_view>

#include "core/services/path.h"

namespace core {

// Nothing when Windows cannot make the text full, or what it makes is no path.
std::optional<Path> fullPathOf(std::string_view text);

}  // namespace core
