/*
 * Opens the record of the application named on the command line in a fixed order and fills
 * UninstallState as it goes. The order is: temp and shared data folders, the argument's name, the
 * record folder, the setup record, the four record texts, then the install folder from the machine
 * uninstall registry entry. It stops at the first missing piece with a result, a reason and, for
 * an unreadable record only, advice. cannotUninstallText turns a failed opening into the single
 * sentence the report shows.
 */
#include "uninstaller/record_opening.h"

#include <cstdlib>

#include "core/formats/registry_names.h"
#include "core/formats/shared_entries.h"
#include "core/services/file_names.h"
#include "core/services/install_location.h"
#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "uninstaller/command_line.h"
#include "uninstaller/record_folder.h"

namespace uninstaller {
namespace {

// An unset variable reads as empty text.
std::string environmentText(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

OpenedRecord openUninstallRecord(const std::string& argument, const core::FileSystem& files, UninstallState& state) {
  state.tempFolder = core::Path::from(environmentText("TMP"));
  // TEMP is tried only when TMP gives no path.
  if (!state.tempFolder) state.tempFolder = core::Path::from(environmentText("TEMP"));
  state.sharedDataFolder = core::sharedDataFolderIn(core::GetSpecialFolderPath(core::FolderRole::commonAppData));
  // The temp and shared data folders are filled before this check, so even a missing argument
  // leaves them set.
  if (argument.empty()) return {RecordOpening::noArgument, {}, {}};
  // The name is kept before the folder checks so that cannotUninstallText can name the application
  // in each later failure.
  state.argumentAppName = argumentAppNameOf(argument);
  if (!state.sharedDataFolder) return {RecordOpening::noRecordFolder, "the machine names no shared data folder", {}};
  // A name that reaches outside the shared data folder has no record folder there.
  state.appRecordFolder = core::isPlainName(state.argumentAppName)
                              ? core::appRecordFolderIn(*state.sharedDataFolder, state.argumentAppName)
                              : std::nullopt;
  if (!state.appRecordFolder)
    return {RecordOpening::noRecordFolder,
            "its name is no folder name of the shared data folder " + state.sharedDataFolder->text(),
            {}};
  const core::Path& recordFolder = *state.appRecordFolder;
  if (!files.folderExists(recordFolder))
    return {RecordOpening::noRecordFolder, "it has no record folder " + recordFolder.text(), {}};
  // The record first: without it the folder's other files lead nowhere, and what is told is that.
  state.record = readRecordSettingsFile(files, recordFolder);
  // An empty application name marks an unreadable record, since readRecordSettingsFile leaves all
  // settings empty when the file cannot be read.
  if (state.record.appName.empty())
    return {RecordOpening::unreadableRecord,
            "its record " + (recordFolder / core::kSetupRecordName).text() + " cannot be read",
            unreadableRecordAdvice(state.argumentAppName)};
  const auto texts = readRecordTexts(files, recordFolder);
  if (!texts)
    return {RecordOpening::unreadableTexts,
            "the removal lists or texts of its record " + recordFolder.text() + " cannot be read",
            {}};
  state.firstRegistryKeyLine = texts->firstRegistryKeyLine;
  state.firstAppDataLine = texts->firstAppDataLine;
  // For an incomplete install, the words and a blank line (two CR LF) come before the record's
  // intro text.
  state.introText = core::installIncomplete(state.record)
                        ? incompleteInstallWords(state.record.appName) + "\r\n\r\n" + texts->introText
                        : texts->introText;
  state.endText = texts->endText;
  // The entry is built from the record's application name, not from the name on the command line.
  const std::string entry = core::registry_names::kMachineUninstallPrefix + state.record.appName;
  // A missing value reads as the empty default and ends the opening here.
  const std::string location = core::GetRegistryString(entry, "InstallLocation", "");
  if (location.empty())
    return {RecordOpening::noInstallFolder, "its uninstall entry " + entry + " names no install folder", {}};
  // An earlier build may have registered the folder with a doubled or trailing separator; the
  // path value reads those as the folder. A text that is no path names no folder to remove.
  state.installFolder = core::Path::from(location);
  if (!state.installFolder)
    return {RecordOpening::noInstallFolder,
            "its uninstall entry " + entry + " names an install folder that is no path (" + location + ")",
            {}};
  // Only here is every field of the state set, installFolder included.
  return {RecordOpening::opened, {}, {}};
}

std::string cannotUninstallText(const std::string& argument, const UninstallState& state, const OpenedRecord& opened) {
  // Example: an empty argument gives "No application cannot be uninstalled: the command line names
  // none after "-". Nothing was removed."
  const std::string name = argument.empty() ? std::string("No application") : state.argumentAppName;
  const std::string reason =
      opened.result == RecordOpening::noArgument ? "the command line names none after \"-\"" : opened.reason;
  return name + " cannot be uninstalled: " + reason + ". Nothing was removed." +
         (opened.advice.empty() ? "" : " " + opened.advice);
}

}  // namespace uninstaller
