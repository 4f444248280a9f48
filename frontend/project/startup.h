// The front end's start-up decisions: required files, workspace, registry
// keys, archiver detection and what to open, over a port to the machine.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/dialogs/task_dialog.h"
#include "core/formats/registry_names.h"
#include "core/services/file_system.h"
#include "core/services/folder_roles.h"
#include "core/services/path.h"

namespace frontend {

// What start-up asks of the machine besides its files; the program passes the real services.
class StartupSystem {
 public:
  virtual ~StartupSystem() = default;
  [[nodiscard]] virtual bool RegistryKeyExists(const std::string& path) = 0;
  virtual void CreateRegistryKey(const std::string& path) = 0;
  virtual std::string GetRegistryString(const std::string& path, const std::string& valueName,
                                        const std::string& defaultValue) = 0;
  // Nothing when the machine has no such folder, or names it with text that is no path.
  virtual std::optional<core::Path> GetSpecialFolder(core::FolderRole role) = 0;
  // Creates the key when it is missing.
  [[nodiscard]] virtual bool SetRegistryString(const std::string& path, const std::string& valueName,
                                               const std::string& data) = 0;
  virtual std::string WindowsVersionName() = 0;
  // The command line's project file read against the current folder as Windows reads it;
  // nothing when the text is no path.
  virtual std::optional<core::Path> FullPathOf(std::string_view text) = 0;
};

// The shared values start-up sets, as read from the shell and the registry.
struct StartupValues {
  std::optional<core::Path> workspaceFolder;  // none: the machine has no documents folder
  std::string archiverKind;
  std::string productRegKey;
  std::optional<core::Path> winrarFolder;  // none: no WinRAR, or its registered folder is no path
  std::optional<core::Path> sevenZipFolder;
};

enum class StartupNext {
  end,              // a required file is missing: no window
  openProject,      // load projectFolder
  showStartScreen,  // no project named, or its file could not be read
};

struct [[nodiscard]] StartupResult {
  StartupNext next = StartupNext::end;
  StartupValues values;
  std::string projectArgument;              // the command line as the loader reports it
  std::optional<core::Path> projectFolder;  // set when next is openProject
};

inline constexpr std::string_view kProgramTitle = "Velmora";
// The front end's own App Paths registration, through which the documents-folder
// set-up finds the front end's folder.
inline constexpr std::string_view kFrontEndAppPath = core::registry_names::kFrontEndAppPathsCapitals;
// The installer backgrounds shipped in the front end's "backgrounds" folder.
inline constexpr core::FixedName kShippedBackgrounds[] = {"Default.jpg", "installationBackground.psd",
                                                          "installationBackground2.psd"};
inline constexpr std::string_view kMissingFileMessage = "A required file is missing. Reinstall Velmora.";

// Runs start-up after the common controls are ready; commandLine is the text after the program
// name. A front end without a folder of its own misses its required files.
StartupResult startUp(StartupSystem& system, core::FileSystem& files, core::cTaskDialog& taskDialog,
                      const std::optional<core::Path>& frontEndFolder, std::string_view commandLine);

// What the front end's installation leaves on a machine, made at start-up where
// it is missing: the workspace with its "backgrounds" and "myinstallers", the
// shipped backgrounds in it, and the front end's App Paths registration. A step
// that fails is skipped: the front end works without each of them. A workspace that is no path
// is not made.
void setUpFirstStart(StartupSystem& system, core::FileSystem& files, const core::Path& frontEndFolder,
                     const std::optional<core::Path>& workspace);

// The project folder of a project file: the path with every "\" + appName +
// ".qmproj" removed, compared case-sensitively; nothing when what remains is no path.
std::optional<core::Path> projectFolderOf(const core::Path& projectFile, const std::string& appName);

}  // namespace frontend
