// The machine the installer runs on, behind the decisions' ports: special folders,
// free space, running processes and the application's installed copy.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/services/folder_roles.h"
#include "core/services/windows_file_system.h"
#include "installer/blocking_processes.h"
#include "installer/install_kind.h"
#include "installer/system_requirements.h"

namespace installer {

class WindowsMachine final : public core::FolderLookup, public FreeSpace, public ProcessProbe, public InstalledCopy {
 public:
  // The installed copies' record folders lie in the shared data folder: the one given, or the
  // machine's own, looked up when first needed (the look-up loads the shell, which the
  // installer's first window does not need).
  explicit WindowsMachine(std::optional<std::string> sharedDataFolder = std::nullopt)
      : sharedDataFolder_(std::move(sharedDataFolder)) {}

  std::optional<core::Path> specialFolderPath(core::FolderRole role) const override;
  std::string DriveFreeSpace(const std::string& driveLetter) const override;
  bool IsProcessRunning(const std::string& exeName) const override;
  // The string values of HKLM\...\Uninstall\<appName>.
  UninstallEntry uninstallEntry(const std::string& appName) const override;
  std::optional<std::string> setupRecord(const std::string& appName) const override;
  std::vector<std::string> otherInstallFolders(const std::string& appName,
                                               const std::string& mainExecutable) const override;

 private:
  std::optional<std::string> sharedDataFolder_;
  core::WindowsFileSystem disk_;
};

}  // namespace installer
