#include "uninstaller/removal_steps.h"

#include <optional>

#include "core/formats/numbers.h"
#include "core/formats/text_lines.h"

namespace uninstaller {
namespace {

constexpr const char* kUninstallKey = "HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL\\";
constexpr const char* kAppPathsKey = "HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS\\";
constexpr const char* kMachineRunKey = "HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN\\";
constexpr const char* kUserRunKey = "HKCU\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN\\";
constexpr const char* kPinnedTaskbarFolder = "Microsoft\\Internet Explorer\\Quick Launch\\User Pinned\\TaskBar\\";
constexpr std::size_t kFileListLines = 100001;

std::string recordFile(const RemovalContext& context, RemovalFiles& files, const char* name) {
  return files.read(context.appRecordFolder + "\\" + name).value_or("");
}

std::vector<std::string> recordPaths(const RemovalContext& context, RemovalFiles& files, const char* name) {
  return core::readLines(recordFile(context, files, name), kFileListLines).lines;
}

void removeRegistryKeys(const RemovalContext& context, RemovalPorts ports) {
  for (const std::string& key : removalListLines(recordFile(context, ports.files, "registrylocations.cfg"))) {
    if (isBelowVendorKey(key)) ports.registry.deleteKey(key);
  }
}

void removeRegistryValues(const RemovalContext& context, RemovalPorts ports) {
  for (const RegistryValueEntry& entry : registryValueEntries(recordFile(context, ports.files, "registryvalues.cfg"))) {
    if (isBelowVendorKey(entry.key)) ports.registry.deleteValue(entry.key, entry.valueName);
  }
}

void removeAppDataFolders(const RemovalContext& context, RemovalPorts ports) {
  for (const std::string& line : removalListLines(recordFile(context, ports.files, "appdatalocations.cfg"))) {
    const auto folder = appDataFolderFor(line, context.appDataRoots);
    if (!folder || !context.guard.allowsBelow(folder->folder, folder->root)) continue;
    if (ports.files.folderExists(folder->folder)) ports.files.removeFolderTree(folder->folder);
    ports.progress.runPendingMessages();
  }
}

void deleteShortcut(const RemovalContext& context, RemovalFiles& files, const std::string& path) {
  if (path == core::emptyMarker || !isShortcutFile(path) || !context.guard.allows(path)) return;
  if (files.fileExists(path)) files.deleteFile(path);
}

// The whole-folder way takes the publisher folder along when the application is all it holds.
std::string folderToRemoveWhole(const RemovalContext& context, RemovalFiles& files) {
  const auto publisher = publisherFolderOf(context.installFolder, context.record.publisherFolderName);
  if (!publisher) return context.installFolder;
  const auto names = files.entries(*publisher);
  if (names.size() == 1 && names.front() == context.record.appName) return *publisher;
  return context.installFolder;
}

void removeListedFiles(const RemovalContext& context, RemovalPorts ports) {
  for (const std::string& path : recordPaths(context, ports.files, "files.cfg")) {
    ports.progress.status("Removing " + path + "...");
    ports.progress.runPendingMessages();
    const std::string file = context.installFolder + "\\" + path;
    if (!context.guard.allowsBelow(file, context.installFolder) || !ports.files.fileExists(file)) continue;
    ports.files.deleteFile(file);
    ports.progress.runPendingMessages();
  }
  const auto folders = recordPaths(context, ports.files, "folders.cfg");
  for (auto path = folders.rbegin(); path != folders.rend(); ++path) {
    const std::string folder = context.installFolder + "\\" + *path;
    if (context.guard.allowsBelow(folder, context.installFolder) && ports.files.folderExists(folder)) {
      ports.files.removeEmptyFolder(folder);
    }
    ports.progress.runPendingMessages();
  }
  if (ports.files.folderExists(context.installFolder)) ports.files.removeEmptyFolder(context.installFolder);
  const auto publisher = publisherFolderOf(context.installFolder, context.record.publisherFolderName);
  if (publisher && context.guard.allows(*publisher) && ports.files.folderExists(*publisher)) {
    ports.files.removeEmptyFolder(*publisher);
  }
}

}  // namespace

void removeSettings(SettingsRemovalChoice choice, const RemovalContext& context, RemovalPorts ports) {
  if (choice == SettingsRemovalChoice::None) return;
  removeRegistryKeys(context, ports);
  if (choice == SettingsRemovalChoice::GeneralSettingsOnly) {
    removeRegistryValues(context, ports);
  } else {
    removeAppDataFolders(context, ports);
  }
}

void removeShortcuts(const RemovalContext& context, RemovalPorts ports) {
  const RecordSettings& record = context.record;
  if (record.quickLaunchShortcutPath != core::emptyMarker) {
    if (context.windowsVersionName == "Windows 7") {
      const std::string pinned = context.appDataRoots.roaming + kPinnedTaskbarFolder;
      const std::string item = record.appName + ".lnk";
      if (isSingleRegistryName(record.appName) && ports.files.fileExists(pinned + item)) {
        ports.taskbar.unpin(pinned.substr(0, pinned.size() - 1), item);
      }
    } else {
      deleteShortcut(context, ports.files, record.quickLaunchShortcutPath);
    }
  }
  deleteShortcut(context, ports.files, record.desktopShortcutPath);
  deleteShortcut(context, ports.files, record.startMenuShortcutPath);
}

void removeSystemEntries(const RemovalContext& context, RemovalPorts ports) {
  const RecordSettings& record = context.record;
  if (isSingleRegistryName(record.appName)) ports.registry.deleteKey(kUninstallKey + record.appName);
  if (isSingleRegistryName(record.mainExecutable)) ports.registry.deleteKey(kAppPathsKey + record.mainExecutable);
  if (record.runAtStartupRegistered != "y" || record.appName.empty()) return;
  const auto allUsers = core::parseNumber(record.runAtStartupAllUsers);
  if (allUsers == 1.0) ports.registry.deleteValue(kMachineRunKey, record.appName);
  if (allUsers == 0.0) ports.registry.deleteValue(kUserRunKey, record.appName);
}

ApplicationFilesResult removeApplicationFiles(const RemovalContext& context, RemovalPorts ports) {
  if (!context.guard.allows(context.installFolder)) return {true, context.installFolder};
  if (core::numericValue(context.record.cleanItAll) != 1.0) {
    removeListedFiles(context, ports);
    return {false, context.installFolder};
  }
  const std::string folder = folderToRemoveWhole(context, ports.files);
  ports.progress.runPendingMessages();
  if (!context.guard.allows(folder)) return {true, folder};
  if (ports.files.folderExists(folder)) ports.files.removeFolderTree(folder);
  return {false, folder};
}

}  // namespace uninstaller
