// The folders the other applications on the machine are registered in: every uninstall entry and
// App Paths entry of both hives and both registry views, read through every value that names one;
// for the uninstaller also the start-up values, the shared-DLL counts and the Start menu's shortcuts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/services/path.h"

namespace core {

struct OtherApplicationFolders {
  std::vector<std::string> placed;    // folders, as registered
  std::vector<std::string> placedBy;  // for each placed folder, the registration that names it
  std::vector<std::string> unplaced;  // values that could not be read or placed, as registered
};

// Every registration but this application's own: its uninstall entry (appName) and the App Paths
// entry of its program (mainExecutable), in any letter case, hive and view.
OtherApplicationFolders otherApplicationFolders(const std::string& appName, const std::string& mainExecutable);

// What the application registered itself, which alone is passed over: its uninstall entry and the
// App Paths entry of its program in the machine's own view, its start-up value, its shortcuts.
struct OwnRegistrations {
  std::string appName;
  std::string mainExecutable;
  std::optional<bool> runValueForAllUsers;  // the machine's Run key (true), the user's (false), none
  std::vector<Path> shortcuts;
};

// Every registration of another application that names a place: uninstall and App Paths entries of
// both hives and views (a key of the application's name elsewhere is another's), start-up values,
// shared-DLL counts and the shortcuts of both Start menus, their targets and arguments.
OtherApplicationFolders otherRegistrations(const OwnRegistrations& own);

}  // namespace core
