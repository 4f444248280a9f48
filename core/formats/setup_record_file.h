// The record file "setupsettings.cfg" an installer leaves in the application's record
// folder: what the uninstaller removes beyond the placed files, and the ticks a later install restores.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace core {

inline constexpr char kSetupRecordName[] = "setupsettings.cfg";

struct SetupRecord {
  std::string appName;
  std::string runAtStartupRegistered;   // "y" or "n"
  std::string quickLaunchShortcutPath;  // "<>" when none
  std::string desktopShortcutPath;
  std::string startMenuShortcutPath;
  std::string publisherFolderName;  // "<>" when none
  std::string mainExecutable;
  std::string uninstallSettingsOption;
  std::string cleanItAll;
  std::string anyFileName;
  std::string runAtStartupAllUsers;
};

// The file's lines in order, a field each.
inline constexpr std::array kSetupRecordLines = {
    &SetupRecord::appName,
    &SetupRecord::runAtStartupRegistered,
    &SetupRecord::quickLaunchShortcutPath,
    &SetupRecord::desktopShortcutPath,
    &SetupRecord::startMenuShortcutPath,
    &SetupRecord::publisherFolderName,
    &SetupRecord::mainExecutable,
    &SetupRecord::uninstallSettingsOption,
    &SetupRecord::cleanItAll,
    &SetupRecord::anyFileName,
    &SetupRecord::runAtStartupAllUsers,
};

// Each field a line ended by CR LF.
std::string formatSetupRecord(const SetupRecord& record);

// The fields in order; those a file cuts short stay empty, and the record is then not whole.
struct SetupRecordRead {
  SetupRecord record;
  bool whole = false;
};
SetupRecordRead readSetupRecord(std::string_view bytes);

}  // namespace core
