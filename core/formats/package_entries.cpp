#include "core/formats/package_entries.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "core/formats/numbers.h"
#include "core/formats/package_lists.h"
#include "core/formats/packs_file.h"
#include "core/formats/project_files.h"
#include "core/formats/setting_names.h"
#include "core/formats/text_lines.h"
#include "core/services/file_names.h"
#include "core/services/install_location.h"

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
    finder.check("settingsset\\" + std::to_string(i) + ".cfg", name, name.empty() || isPlainName(name));
  }
}

void checkList(Finder& finder, const PackageList& list, std::string_view bytes) {
  const std::string field(list.file);
  switch (list.check) {
    case LineCheck::none:
      return;
    case LineCheck::appDataFolder:
      for (const std::string& line : readLines(bytes, kEveryLine).lines)
        finder.check(field, line, appDataLineSound(line));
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

bool packLocationAccepted(std::string_view location, const PackPlaces& places) {
  if (!packLocationWellFormed(location)) return false;
  if (location.starts_with("<>")) return true;
  // The shared data folder holds every application's record, which the uninstaller trusts.
  const auto amongRecords = [&](const std::string& folder) {
    return places.guard.within(folder, places.sharedDataFolder);
  };
  if (const RootToken* token = rootTokenOf(location)) {
    const std::string_view rest = location.substr(token->text.size());
    const std::string root = places.folders.specialFolder(token->role);
    const auto folder = Path::from(root + std::string(rest));
    return !root.empty() && folder && !folder->isShare() && !places.guard.isProtectedFolderOrAbove(folder->text()) &&
           !amongRecords(folder->text());
  }
  const auto folder = Path::from(packLocationPath(location, places.installFolder, places.folders));
  return folder && !folder->isShare() && !folder->isRoot() && !places.guard.isProtectedPlace(folder->text()) &&
         !amongRecords(folder->text());
}

namespace {

std::optional<RefusedEntry> firstRefused(const PackageTexts& texts,
                                         const std::function<bool(std::string_view)>& packLocationSound) {
  Finder finder;
  if (const std::optional<RefusedSetting> refused = firstRefusedSetting(texts.settings))
    finder.check(refused->field, refused->text, false);
  checkSettingsSets(finder, texts);
  for (const PackRecord& pack : readPacksFile(texts.packages).records) {
    finder.check("packages.cfg", pack.packageName, isPackName(pack.packageName));
    finder.check("packages.cfg", pack.packageLocation, packLocationSound(pack.packageLocation));
  }
  for (const Dependency& dependency : readDependencies(texts.dependencies, kInstallerDependencyPairs).dependencies)
    finder.check(std::string(kDependenciesFile), dependency.dependencyFile, isEntryInside(dependency.dependencyFile));
  for (const PackageList* list : kPackageLists) checkList(finder, *list, texts.list(*list));
  return finder.found;
}

}  // namespace

std::optional<RefusedEntry> firstRefusedEntry(const PackageTexts& texts, const PackPlaces& places) {
  return firstRefused(texts, [&](std::string_view location) { return packLocationAccepted(location, places); });
}

std::optional<RefusedEntry> firstRefusedName(const PackageTexts& texts) {
  return firstRefused(texts, packLocationWellFormed);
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
                     .settingsSetFiles = {}};
  for (const PackageList* list : kPackageLists) texts.lists[std::string(list->file)] = read(std::string(list->file));
  for (std::size_t i = 0; i < texts.settingsSetFiles.size(); ++i)
    texts.settingsSetFiles[i] = read("settingsset\\" + std::to_string(i) + ".cfg");
  return texts;
}

ListedBelow listedBelow(const PackageTexts& texts) {
  return listedBelow(texts.list(kFilesList), texts.list(kFoldersList));
}

std::optional<RefusedEntry> firstRefusedPackageText(const PackageTexts& texts, const PackageMachine& machine) {
  const InstallerSettings& s = texts.settings;
  const std::string location =
      defaultInstallPath(s.defaultInstallLocation, installTargetOf(s), machine.folders, machine.files);
  if (std::optional<RefusedEntry> refused =
          firstRefusedEntry(texts, {location, machine.folders, machine.guard, machine.sharedDataFolder}))
    return refused;
  // A share or device path would lose its first letters to the system drive: it names no folder.
  const std::string_view written = s.defaultInstallLocation;
  const auto separator = [](char c) { return c == '\\' || c == '/'; };
  if (written.size() >= 2 && separator(written[0]) && separator(written[1]))
    return RefusedEntry{std::string(kInstallLocationField), std::string(written), InstallFolderFault::notADrivePath};
  const InstallFolderFault fault =
      installFolderFault(location, {machine.guard, machine.sharedDataFolder, listedBelow(texts),
                                    machine.folders.specialFolder(FolderRole::resources), machine.probes});
  if (fault == InstallFolderFault::none) return std::nullopt;
  return RefusedEntry{std::string(kInstallLocationField), location, fault};
}

}  // namespace core
