// The folders another application's registration names: an uninstall entry's install location,
// the folders of the programs and icon it names, App Paths' program and search folders. Outside
// text, read so that a value the rule cannot place is told as such, never dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

enum class RegistrationValue {
  folder,      // InstallLocation: a folder, quoted or not
  command,     // UninstallString, QuietUninstallString: a command line
  file,        // App Paths' program: a file, quoted or not
  icon,        // DisplayIcon: a file, with or without ",index"
  folderList,  // App Paths' Path: folders separated by ";"
};

struct RegisteredFolder {
  std::string folder;  // as written in the value: its spelling is judged later
  bool placed = true;  // false: the value names a place this rule cannot tell; folder is the value
};

// The folders the value names. A program named by its name alone is found on the system's search
// path and names none; so does an empty value.
std::vector<RegisteredFolder> registeredFolders(RegistrationValue kind, std::string_view value);

}  // namespace core
