// The record file "setupsettings.cfg" an installer leaves in the application's record
// folder: what the uninstaller removes beyond the placed files, and the ticks a later install restores.
#pragma once

#include <array>
#include <cstddef>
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
  // kInstallIncomplete while the install that writes the record is still placing things; a
  // record without the line is of an install that completed.
  std::string installState;
};

inline constexpr char kInstallIncomplete[] = "incomplete";
inline constexpr char kInstallComplete[] = "complete";

// The file's lines in order, a field each. A field is only ever appended: records that
// earlier installers left keep meaning what they meant.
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
    &SetupRecord::installState,
};

// The lines every installer has written; fields appended later are missing from older records.
inline constexpr std::size_t kLinesOfEveryRecord = 11;
static_assert(kSetupRecordLines.size() >= kLinesOfEveryRecord);

// Each field a line ended by CR LF.
std::string formatSetupRecord(const SetupRecord& record);

// The fields in order; those a file cuts short stay empty. A record is whole when it has the
// lines every record has; lines past the fields this reader knows, which a later installer
// wrote, are not read.
struct [[nodiscard]] SetupRecordRead {
  SetupRecord record;
  std::size_t linesRead = 0;
  bool whole = false;
  // True when the file has the field's line.
  bool holds(std::string SetupRecord::*field) const;
};
SetupRecordRead readSetupRecord(std::string_view bytes);

// True for the record of an install that stopped before it completed: its folder's "placed.cfg"
// is the journal of what it placed so far.
bool installIncomplete(const SetupRecord& record);

}  // namespace core
