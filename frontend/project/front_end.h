// Program-wide values of the front end that start-up sets and the windows read:
// the registry base of the preferences, the program's own folder, the packaging
// compression level and the shared task dialog.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/dialogs/task_dialog.h"

namespace frontend {

// One record of "packages.cfg": an optional pack of the project.
struct PackageRecord {
  std::string name, location, description, installFlag, mandatoryFlag, size, uninstallFlag;
};

struct FrontEndValues {
  std::string productRegKey = "HKCU\\Software\\Velmora";
  std::string frontEndFolder;  // empty: the folder of the running program
  std::int16_t compressionLevel = 5;
  std::string workspaceFolder;
  std::string archiverKind;  // "7zip", "winrar" or empty: no archiver
  std::string winrarFolder;
  std::string sevenZipFolder;
  std::string projectArgument;          // the project file named on the command line
  std::vector<PackageRecord> packages;  // the open project's packs; its size is packageCount
  std::string finalPackageName;         // the package's file name with the version put in, set by every save
  bool switchingEdition = false;        // set when the main window is reopened on another edition
  // The project's settings sets; no window fills them, so they stay empty.
  std::array<std::string, 5> settingsSetNames;
  std::array<std::string, 5> settingsSetKinds;
};

FrontEndValues& frontEnd();
// productRegKey followed by "\Settings": the key of the preferences.
std::string frontEndSettingsKey();
// The front end's own folder, without a trailing backslash.
std::string frontEndFolder();
// A file of the front end's "i" folder of pictures.
std::string frontEndPicture(const std::string& name);
core::cTaskDialog& taskDialog();

}  // namespace frontend
