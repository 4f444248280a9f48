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

// The folder of the running program, without a trailing backslash.
std::string programFolder();

struct FrontEndValues {
  std::string productRegKey = "HKCU\\Software\\Velmora";
  std::string frontEndFolder = programFolder();  // without a trailing backslash
  std::int16_t compressionLevel = 5;
  std::string workspaceFolder;
  std::string archiverKind;  // "7zip", "winrar" or empty: no archiver
  std::string winrarFolder;
  std::string sevenZipFolder;
  std::string projectArgument;    // the project file named on the command line
  std::string finalPackageName;   // the package's file name with the version put in, set by every save
  bool switchingEdition = false;  // set when the main window is reopened on another edition
  // The project's settings sets; no window fills them, so they stay empty.
  std::array<std::string, 5> settingsSetNames;
  std::array<std::string, 5> settingsSetKinds;

  // productRegKey followed by "\Settings": the key of the preferences.
  std::string settingsKey() const { return core::registryKeyBelow(productRegKey, "Settings"); }
  // A file of the front end's "i" folder of pictures, as a picture control loads it; empty when
  // the name would leave that folder.
  std::string picture(const std::string& name) const;
};

// The run's folders as path values. The run's values hold them as start-up read them (the
// registry, the program's own file name); a text that is no path gives nothing, and nothing is
// then made of it.
inline std::optional<core::Path> workspacePath(const FrontEndValues& values) {
  return core::Path::from(values.workspaceFolder);
}
inline std::optional<core::Path> frontEndPath(const FrontEndValues& values) {
  return core::Path::from(values.frontEndFolder);
}

core::cTaskDialog& taskDialog();

}  // namespace frontend
