// The command line an uninstall entry stores to remove one application: the shared uninstaller,
// then "-" and the application's name as one argument that cmd reads as written, for deployment
// tools run the stored line through "cmd /c". The uninstaller reads the name back from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/services/path.h"

namespace core {

// "-" and the name in double quotes, so that "&", "^", "(", ")", ",", ";" and blanks stay in the
// one argument. cmd still expands "%" and "!" inside quotes, so each of them, and the "*" that
// marks them (which no name holds), is written as "*" and its two hexadecimal digits: "100%"
// becomes "-100*25" in quotes.
std::string uninstallNameArgument(std::string_view appName);

// "-" and the name that an argument in that form holds; nothing for an argument in any other
// form (the unquoted "-Name" that earlier installs stored is read as it stands).
std::optional<std::string> nameArgumentOf(std::string_view quotedArgument);

// The stored command: the uninstaller, left bare where its path holds nothing cmd reads apart
// (so "cmd /c" takes the line with or without quotes around it), else in quotes; then the name's
// argument.
std::string uninstallCommandLine(const Path& uninstaller, std::string_view appName);

}  // namespace core
