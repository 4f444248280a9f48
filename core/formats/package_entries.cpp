#include "core/formats/package_entries.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "core/formats/app_data_folders.h"
#include "core/formats/numbers.h"
#include "core/formats/package_lists.h"
#include "core/formats/packs_file.h"
#include "core/formats/project_files.h"
#include "core/formats/setting_names.h"
#include "core/formats/text_lines.h"
#include "core/services/file_names.h"
#include "core/services/install_location.h"
#include "core/services/path.h"

namespace core {
namespace {

// The uninstaller reads the first lines only; a package may hold no unsound line at all.
constexpr std::size_t kEveryLine = std::numeric_limits<std::size_t>::max();
constexpr std::string_view kAppDataRoots[] = {"ALL\\", "LOCAL\\", "ROAMING\\"};

// "<>" for none, or a root prefix and a folder below it, written with its trailing backslash or
// without; the root alone names no folder of the application.
bool appDataLineSound(std::string_view line) {
  if (line.empty() || line == "<>") return true;
  for (std::string_view root : kAppDataRoots)
    if (line.starts_with(root)) return isFolderInside(line.substr(root.size()));
  return false;
}

class Finder {
 public:
  void check(const std::string& field, const std::string& entry, bool sound) {
    if (!found && !sound) found = RefusedEntry{field, entry};
  }
  void checkPlace(const std::string& field, const std::string& entry, InstallFolderFault fault) {
    if (!found && fault != InstallFolderFault::none) found = RefusedEntry{field, entry, fault};
  }
  void checkEntries(const std::string& list, const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) check(list, entry, isEntryInside(entry));
  }
  std::optional<RefusedEntry> found;
};

void checkSettingsSets(Finder& finder, const PackageTexts& texts) {
  const std::vector<SettingsSetRow> rows = readSettingsSetRows(texts.settingsSets);
  for (std::size_t i = 0; i < rows.size() && i < texts.settingsSetFiles.size(); ++i) {
    if (rows[i].setKind != "REGFILE" && rows[i].setKind != "EXE") continue;
    const std::string name = setFileName(texts.settingsSetFiles[i]);
    finder.check(settingsSetFileEntry(i), name, name.empty() || isPlainName(name));
  }
}

// Where an application-data line lands, judged as the uninstaller will judge it when it removes
// the folder.
InstallFolderFault appDataLineFault(std::string_view line, const PackPlaces& places) {
  if (line.empty() || line == "<>") return InstallFolderFault::none;
  const std::optional<AppDataFolder> folder = appDataFolderFor(line, appDataRootsOf(places.folders));
  if (!folder) return InstallFolderFault::notADrivePath;  // this machine has no such root
  return appDataFolderFault(*folder, places.guard, places.sharedDataFolder);
}

void checkList(Finder& finder, const PackageList& list, std::string_view bytes, const PackPlaces* places) {
  const std::string field(list.file);
  switch (list.check) {
    case LineCheck::none:
      return;
    case LineCheck::appDataFolder:
      for (const std::string& line : readLines(bytes, kEveryLine).lines) {
        finder.check(field, line, appDataLineSound(line));
        if (places) finder.checkPlace(field, line, appDataLineFault(line, *places));
      }
      return;
    case LineCheck::insidePackage:
      finder.checkEntries(field, readPackageList(list, bytes).entries);
      return;
  }
}

bool isFullPath(std::string_view location) {
  return location.size() > 3 && std::isalpha(static_cast<unsigned char>(location[0])) && location[1] == ':' &&
         location[2] == '\\';
}

}  // namespace

namespace {

// "<>" with an entry inside the install folder, a root token with a path inside its folder, or a
// full path whose names are plain.
bool packLocationWellFormed(std::string_view location) {
  if (location.starts_with("<>")) {
    const std::string_view rest = location.size() > 3 ? location.substr(3) : std::string_view();
    return location.size() <= 2 || (location[2] == '\\' && isEntryInside(rest));
  }
  // A folder is often written with its trailing backslash ("C:\apps\X\").
  if (const RootToken* token = rootTokenOf(location)) return isFolderInside(location.substr(token->text.size()));
  return isFullPath(location) && isFolderInside(location.substr(3));
}

}  // namespace

InstallFolderFault packLocationFault(std::string_view location, const ListedBelow& contents, const PackPlaces& places) {
  using enum InstallFolderFault;
  const std::string landing = packLocationPath(location, places.installFolder, places.folders);
  if (location.starts_with("<>")) {
    // Measured in its one form; below an install folder that is no path (none offered), by the
    // text as it stands, the install folder being judged on its own.
    const auto made = Path::from(landing);
    return withinReach(made ? made->text() : landing, contents) ? none : tooLong;
  }
  const RootToken* token = rootTokenOf(location);
  if (token && !places.folders.specialFolderPath(token->role)) return notADrivePath;
  const MadePath made = Path::make(landing);
  if (!made.path) return made.refusal == PathRefusal::kDeviceName ? deviceName : notADrivePath;
  if (made.path->isShare()) return notADrivePath;
  const Path& folder = *made.path;
  // The uninstaller trusts the records there. Told before the protected places, among which the
  // shared data folder is, as the nearer reason.
  if (inRecordsFolder(folder, places.sharedDataFolder, places.guard)) return recordFolder;
  // Below a root token's folder, inside the Windows folder too (the themes token); a full path
  // names no root and no place Windows or its users need.
  const bool protectedFolder =
      token ? places.guard.isProtectedFolderOrAbove(folder) : folder.isRoot() || places.guard.isProtectedPlace(folder);
  if (protectedFolder) return protectedPlace;
  if (!withinReach(folder.text(), contents)) return tooLong;
  if (places.probes.isLink && places.probes.isLink(folder)) return link;
  return none;
}

bool packLocationAccepted(std::string_view location, const PackPlaces& places) {
  return packLocationWellFormed(location) && packLocationFault(location, {}, places) == InstallFolderFault::none;
}

namespace {

ListedBelow contentsOf(const PackageTexts& texts, std::string_view packName) {
  const auto found = texts.packContents.find(packName);
  return found == texts.packContents.end() ? ListedBelow{} : found->second;
}

// Every entry by its form, and, given the places, pack locations and application-data lines by
// where they land.
std::optional<RefusedEntry> firstRefused(const PackageTexts& texts, const PackPlaces* places) {
  Finder finder;
  if (const std::optional<RefusedSetting> refused = firstRefusedSetting(texts.settings))
    finder.check(refused->field, refused->text, false);
  checkSettingsSets(finder, texts);
  for (const PackRecord& pack : readPacksFile(texts.packages).records) {
    finder.check("packages.cfg", pack.packageName, isPackName(pack.packageName));
    finder.check("packages.cfg", pack.packageLocation, packLocationWellFormed(pack.packageLocation));
    if (places)
      finder.checkPlace("packages.cfg", pack.packageLocation,
                        packLocationFault(pack.packageLocation, contentsOf(texts, pack.packageName), *places));
  }
  for (const Dependency& dependency : readDependencies(texts.dependencies, kInstallerDependencyPairs).dependencies)
    finder.check(std::string(kDependenciesFile), dependency.dependencyFile, isEntryInside(dependency.dependencyFile));
  for (const PackageList* list : kPackageLists) checkList(finder, *list, texts.list(*list), places);
  return finder.found;
}

}  // namespace

std::optional<RefusedEntry> firstRefusedEntry(const PackageTexts& texts, const PackPlaces& places) {
  return firstRefused(texts, &places);
}

std::optional<RefusedEntry> firstRefusedName(const PackageTexts& texts) { return firstRefused(texts, nullptr); }

void measurePackContents(PackageTexts& texts, const FileSystem& files, const Path& packagesFolder) {
  for (const PackRecord& pack : readPacksFile(texts.packages).records) {
    // A name that would leave the folder is refused by its form; nothing of it is measured.
    if (!isPackName(pack.packageName)) continue;
    const auto packFolder = packagesFolder.join(pack.packageName);
    if (!packFolder) continue;
    texts.packContents[pack.packageName] = listedBelowFolder(files, *packFolder);
  }
}

std::string_view PackageTexts::list(const PackageList& list) const {
  const auto found = lists.find(list.file);
  return found == lists.end() ? std::string_view() : std::string_view(found->second);
}

InstallTarget installTargetOf(const InstallerSettings& settings) {
  return {.appName = settings.appName,
          .publisherName = settings.publisherName,
          .publisherFolder = isOn(settings.createPublisherFolder),
          .app32bit = numericValue(settings.app32bit),
          .app64bit = numericValue(settings.app64bit)};
}

PackageTexts packageTextsFrom(InstallerSettings settings, const std::function<std::string(const std::string&)>& read) {
  PackageTexts texts{.settings = std::move(settings),
                     .lists = {},
                     .dependencies = read(std::string(kDependenciesFile)),
                     .packages = read("packages.cfg"),
                     .settingsSets = read("settingsset\\settings.cfg"),
                     .settingsSetFiles = {},
                     .packContents = {}};
  for (const PackageList* list : kPackageLists) texts.lists[std::string(list->file)] = read(std::string(list->file));
  for (std::size_t i = 0; i < texts.settingsSetFiles.size(); ++i)
    texts.settingsSetFiles[i] = read(settingsSetFileEntry(i));
  return texts;
}

ListedBelow listedBelow(const PackageTexts& texts) {
  ListedBelow listed = listedBelow(texts.list(kFilesList), texts.list(kFoldersList));
  for (const PackRecord& pack : readPacksFile(texts.packages).records) {
    const std::string_view location = pack.packageLocation;
    if (!location.starts_with("<>") || !packLocationWellFormed(location)) continue;
    std::string_view folder = location.size() > 3 ? location.substr(3) : std::string_view();
    // not a path join: `folder.ends_with('\\')` a pack's list entry, written with its closing separator
    if (folder.ends_with('\\')) folder.remove_suffix(1);  // a folder written with its closing separator
    // Each entry of the pack lies one separator below its folder.
    const std::size_t below = folder.empty() ? 0 : folder.size() + 1;
    const ListedBelow contents = contentsOf(texts, pack.packageName);
    listed = longerOf(listed,
                      {.longestFile = contents.longestFile == 0 ? 0 : below + contents.longestFile,
                       .longestFolder = contents.longestFolder == 0 ? folder.size() : below + contents.longestFolder});
  }
  return listed;
}

namespace {

// Where the installer places the shortcuts the package offers, named after the application: the
// start menu's and the desktop's, and the quick-launch one at its longest, pinned to the taskbar.
std::optional<RefusedEntry> firstUnreachableShortcut(const InstallerSettings& s, const FolderLookup& folders) {
  // Without a main executable no shortcut is offered.
  if (s.mainExecutable.empty()) return std::nullopt;
  const std::string file = std::string(s.appName) + ".lnk";
  // A folder the machine does not name, or a name no file may have, places no shortcut to measure.
  const auto fileIn = [&](const std::optional<Path>& folder) { return folder ? folder->join(file) : std::nullopt; };
  const auto roaming = folders.specialFolderPath(FolderRole::roamingAppData);
  const auto pinned =
      roaming ? std::optional(*roaming / "Microsoft" / "Internet Explorer" / "Quick Launch" / "User Pinned" / "TaskBar")
              : std::nullopt;
  const std::pair<const std::string*, std::optional<Path>> offered[] = {
      {&s.offerStartMenuShortcut, fileIn(folders.specialFolderPath(FolderRole::commonPrograms))},
      {&s.offerDesktopShortcut, fileIn(folders.specialFolderPath(FolderRole::desktop))},
      {&s.offerQuickLaunchShortcut, fileIn(pinned)}};
  for (const auto& [offer, path] : offered)
    if (isOn(*offer) && path && path->text().size() > kMaxReachablePath)
      return RefusedEntry{std::string(kShortcutField), path->text(), InstallFolderFault::tooLong};
  return std::nullopt;
}

}  // namespace

std::optional<RefusedEntry> firstRefusedPackageText(const PackageTexts& texts, const PackageMachine& machine) {
  const InstallerSettings& s = texts.settings;
  const std::string location =
      defaultInstallPath(s.defaultInstallLocation, installTargetOf(s), machine.folders, machine.files);
  if (std::optional<RefusedEntry> refused = firstRefusedEntry(
          texts, {location, machine.folders, machine.guard, machine.sharedDataFolder, machine.probes}))
    return refused;
  // A share or device path would lose its first letters to the system drive: it names no folder.
  const std::string_view written = s.defaultInstallLocation;
  const auto separator = [](char c) { return c == '\\' || c == '/'; };
  if (written.size() >= 2 && separator(written[0]) && separator(written[1]))
    return RefusedEntry{std::string(kInstallLocationField), std::string(written), InstallFolderFault::notADrivePath};
  const InstallFolderFault fault =
      judgeInstallFolder(location, {machine.guard, machine.sharedDataFolder, listedBelow(texts),
                                    machine.folders.specialFolderPath(FolderRole::resources), machine.probes})
          .fault;
  if (fault != InstallFolderFault::none) return RefusedEntry{std::string(kInstallLocationField), location, fault};
  return firstUnreachableShortcut(s, machine.folders);
}

}  // namespace core
