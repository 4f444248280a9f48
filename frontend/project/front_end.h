// The values of one run of the front end: start-up sets them, the program hands
// them to the windows it builds (the registry base of the preferences, the
// program's own folder, the archiver and its level, the project named on the
// command line), and the shared task dialog.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/dialogs/task_dialog.h"
#include "core/services/path.h"
#include "core/services/registry_path.h"

namespace frontend {

// The folder of the running program; nothing when its name is no path.
std::optional<core::Path> programFolder();

struct FrontEndValues {
  std::string productRegKey = "HKCU\\Software\\Velmora";
  std::optional<core::Path> frontEndFolder = programFolder();
  std::int16_t compressionLevel = 5;
  std::optional<core::Path> workspaceFolder;  // none: the machine has no documents folder
  std::string archiverKind;                   // "7zip", "winrar" or empty: no archiver
  std::optional<core::Path> winrarFolder;     // none: no WinRAR, or its folder is no path
  std::optional<core::Path> sevenZipFolder;
  std::string projectArgument;    // the project file named on the command line
  std::string finalPackageName;   // the package's file name with the version put in, set by every save
  bool switchingEdition = false;  // set when the main window is reopened on another edition
  // The project's settings sets; no window fills them, so they stay empty.
  std::array<std::string, 5> settingsSetNames;
  std::array<std::string, 5> settingsSetKinds;

  // productRegKey followed by "\Settings": the key of the preferences.
  std::string settingsKey() const { return core::registryKeyBelow(productRegKey, "Settings"); }
  // A file of the front end's "i" folder of pictures; nothing when the front end has no folder.
  std::optional<core::Path> picture(core::FixedName name) const;
};

core::cTaskDialog& taskDialog();

}  // namespace frontend
