// The values the installer holds once for its whole run: the package's settings,
// the built-in versions, its folders, the optional packs and the installed size.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/formats/packs_file.h"
#include "core/formats/project_files.h"
#include "core/formats/settings_file.h"
#include "core/services/path.h"
#include "installer/payload_links.h"

namespace installer {

// The caption of the installer's messages that set no title of their own.
inline constexpr const char* kInstallerTitle = "install";

// The shared uninstaller this installer carries and the update service it installs.
inline constexpr const char* kBuiltInUninstallerVersion = "1.0";
inline constexpr const char* kBuiltInUpdaterVersion = "0.9b2";

inline constexpr std::size_t kPageTextLineCount = core::kInstallerPageTextLines;

struct InstallerState {
  explicit InstallerState(core::Path root) : packageRoot(std::move(root)) {}

  core::InstallerSettings installerSettings;
  std::string builtInUninstallerVersion;
  std::string builtInUpdaterVersion;

  core::Path packageRoot;  // the running installer's folder
  // Set by the start-up sequence; nothing before, or when the machine names no such folder.
  std::optional<core::Path> sharedDataFolder;

  std::vector<core::PackRecord> packList;  // at most core::kMaxPackRecords
  int packCount = 0;
  int packsToInstall = 0;

  double installedSizeBytes = 0;
  double installedSizeMB = 0;

  std::array<std::string, kPageTextLineCount> pageTextLines;

  // What the payload folder held when the start-up judged it, kept only while no window has
  // shown: nobody can have changed it before an installation that starts unseen, which takes it
  // instead of walking the payload again.
  std::optional<std::vector<PayloadEntry>> payloadJudgedUnseen;
};

// The shared data folder's own access list: the system and the administrators
// change it, users read it, and nothing of the folder above passes down.
inline constexpr const char* kSharedDataFolderAccess = "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)";

// The shared uninstaller, and the argument that names the application to remove.
core::Path sharedUninstaller(const core::Path& sharedDataFolder);
std::string uninstallArgument(const std::string& appName);

// appSize plus the whole bytes of every pack chosen for installation.
double installedSizeBytes(const std::string& appSize, const std::vector<core::PackRecord>& packs);

// The state right after the settings are read: the record and the built-in versions.
InstallerState stateFromSettings(const core::Path& packageRoot, core::InstallerSettings settings);

}  // namespace installer
