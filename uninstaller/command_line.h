// The uninstaller's command line: "-" and the name of the application to remove.
#pragma once

#include <string>
#include <string_view>

namespace uninstaller {

// The command line without the program's name and without the blanks before the argument
// (the installer preview passes " -" and the name).
std::string uninstallArgument(std::string_view commandLine);

// The application's name: the argument without its first character, the "-".
std::string argumentAppNameOf(const std::string& argument);

}  // namespace uninstaller
