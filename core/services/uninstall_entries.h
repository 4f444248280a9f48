// The folders the other applications on the machine are registered in: every uninstall entry and
// App Paths entry of both hives and both registry views, read through every value that names one.
#pragma once

#include <string>
#include <vector>

namespace core {

struct OtherApplicationFolders {
  std::vector<std::string> placed;    // folders, as registered
  std::vector<std::string> unplaced;  // values that could not be read or placed, as registered
};

// Every registration but this application's own: its uninstall entry (appName) and the App Paths
// entry of its program (mainExecutable), in any letter case.
OtherApplicationFolders otherApplicationFolders(const std::string& appName, const std::string& mainExecutable);

}  // namespace core
