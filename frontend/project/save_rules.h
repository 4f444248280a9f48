// The values a save works out before it writes them: the package name with
// its version, the clean-it-all guard, the folder icon's file and the command
// that makes the shell read it, and the font names the fonts list keeps.
#pragma once

#include <string>
#include <string_view>

namespace frontend {

// Every "%version" (exact case) in the package file name replaced by the version.
std::string finalPackageNameOf(std::string_view packageFileName, std::string_view version);

// True when the default install location is exactly one of the four user-folder
// roots: removing the whole install folder there would remove the user's own files.
bool clearsCleanItAll(std::string_view defaultInstallLocation);

// The four lines of the project folder's "desktop.ini" for a main executable
// at that full path.
std::string desktopIniText(std::string_view mainExecutablePath);

}  // namespace frontend
