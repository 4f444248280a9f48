#include "uninstaller/record_opening.h"

#include <cstdlib>

#include "core/formats/shared_entries.h"
#include "core/services/file_names.h"
#include "core/services/install_location.h"
#include "core/services/path.h"
#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "uninstaller/command_line.h"
#include "uninstaller/record_folder.h"

namespace uninstaller {
namespace {

constexpr char kUninstallKey[] = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr int kCommonAppData = 35;

std::string environmentText(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

OpenedRecord openUninstallRecord(const std::string& argument, const core::FileSystem& files, UninstallState& state) {
  state.tempFolder = environmentText("TMP");
  if (state.tempFolder.empty()) state.tempFolder = environmentText("TEMP");
  state.sharedDataFolder = core::sharedDataFolderIn(core::GetSpecialFolder(kCommonAppData));
  if (argument.empty()) return {RecordOpening::noArgument, {}, {}};
  state.argumentAppName = argumentAppNameOf(argument);
  state.appRecordFolder = core::appRecordFolder(state.sharedDataFolder, state.argumentAppName);
  // A name that reaches outside the shared data folder has no record folder there.
  if (!core::isPlainName(state.argumentAppName) || !files.folderExists(state.appRecordFolder))
    return {RecordOpening::noRecordFolder, "it has no record folder " + state.appRecordFolder, {}};
  // The record first: without it the folder's other files lead nowhere, and what is told is that.
  state.record = readRecordSettingsFile(files, state.appRecordFolder);
  if (state.record.appName.empty())
    return {RecordOpening::unreadableRecord,
            "its record " + core::joinedPathText(state.appRecordFolder, core::kSetupRecordName) + " cannot be read",
            unreadableRecordAdvice(state.argumentAppName)};
  const auto texts = readRecordTexts(files, state.appRecordFolder);
  if (!texts)
    return {RecordOpening::unreadableTexts,
            "the removal lists or texts of its record " + state.appRecordFolder + " cannot be read",
            {}};
  state.firstRegistryKeyLine = texts->firstRegistryKeyLine;
  state.firstAppDataLine = texts->firstAppDataLine;
  state.introText = core::installIncomplete(state.record)
                        ? incompleteInstallWords(state.record.appName) + "\r\n\r\n" + texts->introText
                        : texts->introText;
  state.endText = texts->endText;
  // An earlier build may have registered the folder with a doubled or trailing separator.
  state.installFolder =
      core::pathTextOrAsWritten(core::GetRegistryString(kUninstallKey + state.record.appName, "InstallLocation", ""));
  if (state.installFolder.empty())
    return {RecordOpening::noInstallFolder,
            "its uninstall entry " + std::string(kUninstallKey) + state.record.appName + " names no install folder",
            {}};
  return {RecordOpening::opened, {}, {}};
}

}  // namespace uninstaller
