// The record file "setupsettings.cfg" an installer leaves in the application's record
// folder: what the uninstaller removes beyond the placed files, and the ticks a later install restores.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <optional>
#include <string_view>
#include <variant>

#include "core/services/path.h"

namespace core {

inline constexpr char kSetupRecordName[] = "setupsettings.cfg";

struct SetupRecord {
  std::string appName;
  std::string runAtStartupRegistered;  // "y" or "n"
  // Each shortcut the install made; its line reads "<>" when there is none, and a line that is no
  // path names none.
  std::optional<Path> quickLaunchShortcutPath;
  std::optional<Path> desktopShortcutPath;
  std::optional<Path> startMenuShortcutPath;
  std::string publisherFolderName;  // "<>" when none
  std::string mainExecutable;
  std::string uninstallSettingsOption;
  std::string cleanItAll;
  std::string anyFileName;
  std::string runAtStartupAllUsers;
  // kInstallIncomplete while the install that writes the record is still placing things; a
  // record without the line is of an install that completed.
  std::string installState{};
};

inline constexpr char kInstallIncomplete[] = "incomplete";
inline constexpr char kInstallComplete[] = "complete";

// A field of the record: a line kept as text, or a shortcut's path.
using RecordTextLine = std::string SetupRecord::*;
using RecordPathLine = std::optional<Path> SetupRecord::*;
using SetupRecordLine = std::variant<RecordTextLine, RecordPathLine>;

// The file's lines in order, a field each. A field is only ever appended: records that
// earlier installers left keep meaning what they meant.
inline constexpr auto kSetupRecordLines = std::to_array<SetupRecordLine>({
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
});

// The lines every installer has written; fields appended later are missing from older records.
inline constexpr std::size_t kLinesOfEveryRecord = 11;
static_assert(kSetupRecordLines.size() >= kLinesOfEveryRecord);

// The text of one field's line, as the file holds it.
std::string lineText(const SetupRecord& record, const SetupRecordLine& line);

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
  bool holds(const SetupRecordLine& field) const;
};
SetupRecordRead readSetupRecord(std::string_view bytes);

// True for the record of an install that stopped before it completed: its folder's "placed.cfg"
// is the journal of what it placed so far.
bool installIncomplete(const SetupRecord& record);

}  // namespace core
