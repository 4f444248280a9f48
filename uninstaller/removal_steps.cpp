#include "uninstaller/removal_steps.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "core/formats/registry_names.h"
#include "core/formats/installer_options.h"
#include "core/formats/numbers.h"
#include "core/formats/package_lists.h"
#include "core/formats/shared_entries.h"
#include "core/formats/text_lines.h"
#include "core/services/file_names.h"
#include "core/services/folder_guard.h"
#include "core/services/program_files.h"

namespace uninstaller {
namespace {

namespace names = core::registry_names;
constexpr std::size_t kFileListLines = 100001;

std::string recordFile(const RemovalContext& context, const core::FileSystem& files, core::FixedName name) {
  return files.readFile(context.appRecordFolder / name).bytes.value_or("");
}

std::vector<std::string> recordPaths(const RemovalContext& context, const core::FileSystem& files,
                                     core::FixedName list) {
  return core::readLines(recordFile(context, files, list), kFileListLines).lines;
}

core::FileChange deleteFile(core::FileSystem& files, RemovalFiles& removalFiles, const core::Path& path) {
  // One that stays read-only fails the deletion, which tells.
  (void)removalFiles.clearReadOnly(path);
  return files.deleteFile(path);
}

// True when something told to stay lies in the folder: it explains why the folder stays.
bool toldWithin(const WhatStays& stays, const core::Path& folder) {
  const auto inFolder = [&](const core::Path& path) { return path.isWithin(folder); };
  return std::any_of(stays.failed.begin(), stays.failed.end(), [&](const auto& item) { return inFolder(item.path); }) ||
         std::any_of(stays.notPlaced.begin(), stays.notPlaced.end(),
                     [&](const auto& item) { return inFolder(item.path); }) ||
         std::any_of(stays.byHand.begin(), stays.byHand.end(), inFolder);
}

// A few of the folder's names, and how many more there are.
std::string namesIn(const core::Path& folder, RemovalFiles& removalFiles) {
  constexpr std::size_t kNamed = 3;
  const std::vector<std::string> names = removalFiles.entries(folder);
  std::string text;
  for (std::size_t i = 0; i < names.size() && i < kNamed; ++i) text += (i == 0 ? "" : ", ") + names[i];
  if (names.size() > kNamed) text += " and " + std::to_string(names.size() - kNamed) + " more";
  return text;
}

// The system's description, or the bare code where it has none.
std::string reasonOf(const core::FileChange& change) {
  return change.errorText.empty() ? "error " + std::to_string(change.error) : change.errorText;
}

constexpr char kGuardRefusal[] = "the deletion guard refused it";

// Something the removal was asked to delete that stays, with why: a second run may remove it.
void stayed(RemovalOutcome& outcome, const core::Path& path, const std::string& reason) {
  outcome.leftOver = true;
  outcome.stays.addFailed(path, reason);
}

// A file deleted, or told with the system's reason.
void deleteTold(core::FileSystem& files, RemovalFiles& removalFiles, const core::Path& path, RemovalOutcome& outcome) {
  const core::FileChange deleted = deleteFile(files, removalFiles, path);
  if (!deleted) stayed(outcome, path, reasonOf(deleted));
}

// What the install placed, or a folder it created or placed something in.
bool installPlaced(const RemovalContext& context, const core::Path& path) {
  return context.placed && (context.placed->placedFile(path) || context.placed->createdFolder(path) ||
                            context.placed->holdsAnythingBelow(path));
}

// What the install placed by its list, or without the list what the record names (`named`).
bool placedByInstall(const RemovalContext& context, const core::Path& path, bool named) {
  return context.placed ? installPlaced(context, path) : named;
}

// Whatever the record says, nothing inside another application's install folder is this one's to
// remove: it stays, and is told with the registration that names that folder. What the install
// placed there, or without the list what the record names there (`named`), keeps the record, so a
// run after that application has gone removes it.
bool inOtherInstall(const RemovalContext& context, const core::Path& path, RemovalOutcome& outcome, bool named) {
  const auto other = context.guard.otherInstallFolderHolding(path);
  if (other) {
    outcome.stays.addOtherInstall(
        {*other, context.guard.registrationOf(*other), placedByInstall(context, path, named)});
  }
  return other.has_value();
}

void deleteShortcut(const RemovalContext& context, RemovalPorts ports, const core::Path& path,
                    RemovalOutcome& outcome) {
  if (!isShortcutFile(path) || !context.guard.allowsRecorded(path)) return;
  if (!ports.files.fileExists(path) || inOtherInstall(context, path, outcome, true)) return;
  // One that cannot be deleted stays, with the system's reason, for a second run.
  const core::FileChange deleted = deleteFile(ports.files, ports.removalFiles, path);
  if (deleted) {
    outcome.removed.push_back(path.text());
  } else {
    stayed(outcome, path, reasonOf(deleted));
  }
}

// The whole-folder way takes the publisher folder along when the application is all it holds.
core::Path folderToRemoveWhole(const RemovalContext& context, RemovalFiles& removalFiles) {
  const auto publisher = publisherFolderOf(context.installFolder, context.record.publisherFolderName);
  if (!publisher) return context.installFolder;
  const auto names = removalFiles.entries(*publisher);
  if (names.size() == 1 && names.front() == core::folderNameOf(context.record.appName)) return *publisher;
  return context.installFolder;
}

// True when a folder between the install folder (itself included) and the listed path is a
// link: the path then leads somewhere else, and only the link itself may go.
bool throughLink(const core::Path& installFolder, const core::Path& listed, RemovalFiles& removalFiles) {
  for (auto folder = listed.parent(); folder && folder->isWithin(installFolder); folder = folder->parent()) {
    if (removalFiles.isLink(*folder)) return true;
  }
  return false;
}

// A listed file that is a link, which the guard judges by where it leads, is judged where it lies:
// by the folder holding it, the install folder or one below it that the guard lets go. The link
// goes alone. False when it is no link the application may remove.
bool removedAsListedLink(const RemovalContext& context, const core::Path& link, RemovalFiles& removalFiles,
                         RemovalOutcome& outcome) {
  if (!removalFiles.isLink(link)) return false;
  const auto folder = link.parent();
  if (!folder ||
      (*folder != context.installFolder && !context.guard.allowsRecordedBelow(*folder, context.installFolder)))
    return false;
  if (inOtherInstall(context, *folder, outcome, true)) return true;
  if (const core::FileChange removed = removalFiles.removeLink(link); !removed)
    stayed(outcome, link, reasonOf(removed));
  return true;
}

// What the installer placed below a folder that stays: its files, then the folders it created
// there once they are empty. A file whose final path leads elsewhere is refused and stays.
RemovalOutcome removePlacedBelow(const RemovalContext& context, const core::Path& folder, core::FileSystem& files,
                                 RemovalFiles& removalFiles) {
  RemovalOutcome outcome;
  // Looked for as they are: the folder icon's desktop.ini is a hidden system file.
  for (const core::Path& file : context.placed->filesBelow(folder)) {
    if (!removalFiles.exists(file)) continue;
    if (!context.guard.allowsRecordedBelow(file, folder)) {
      ++outcome.refused;
      stayed(outcome, file, kGuardRefusal);
      continue;
    }
    if (inOtherInstall(context, file, outcome, true)) continue;
    deleteTold(files, removalFiles, file, outcome);
  }
  for (const core::Path& created : context.placed->foldersBelow(folder)) {
    if (!files.folderExists(created) || !context.guard.allowsRecordedBelow(created, folder)) continue;
    // A folder that still holds anything, the user's own files among them, stays.
    if (!inOtherInstall(context, created, outcome, true)) (void)files.removeEmptyFolder(created);
  }
  return outcome;
}

// The limit of what is read to find an image's PE header: one that names it further on cannot be
// judged, and stays.
constexpr std::size_t kProgramHeaderLimit = std::size_t{1} << 20;

// Judged by what the file is, from its first bytes; one that cannot be read cannot be judged, and stays.
bool isProgram(RemovalFiles& removalFiles, const core::Path& file) {
  std::optional<std::string> start = removalFiles.readStart(file, core::kProgramSignatureBytes);
  if (!start) return true;
  const auto needed = core::programBytesNeeded(*start, kProgramHeaderLimit);
  if (!needed) return true;
  if (*needed > start->size() && start->size() == core::kProgramSignatureBytes)
    start = removalFiles.readStart(file, *needed);
  return !start || core::isProgramContent(*start);
}

// The programs in a folder removed whole that the install did not place: each such file is kept,
// or, around it, the highest folder the install neither created nor placed anything in; with the
// names of the programs each holds. Links are not entered: they go as links.
struct UnplacedPrograms {
  const RemovalContext& context;
  RemovalFiles& removalFiles;
  std::vector<std::pair<core::Path, std::vector<std::string>>> holders{};

  void look(const core::Path& folder, const std::optional<core::Path>& unplacedAround) {
    for (const std::string& name : removalFiles.entries(folder)) {
      const auto entry = folder.join(name);
      if (!entry) continue;
      if (removalFiles.isFolder(*entry)) {
        if (removalFiles.isLink(*entry)) continue;
        const bool unplaced = !unplacedAround && !installPlaced(context, *entry);
        look(*entry, unplaced ? entry : unplacedAround);
      } else if (!(context.placed && context.placed->placedFile(*entry)) && isProgram(removalFiles, *entry)) {
        hold(unplacedAround.value_or(*entry), name);
      }
    }
  }

  void hold(const core::Path& holder, const std::string& program) {
    const auto known = std::find_if(holders.begin(), holders.end(), [&](const auto& h) { return h.first == holder; });
    if (known == holders.end()) {
      holders.push_back({holder, {program}});
    } else if (known->second.size() < kNamedPrograms) {
      known->second.push_back(program);
    }
  }

  static constexpr std::size_t kNamedPrograms = 3;
};

std::string programsText(const std::vector<std::string>& programs) {
  std::string text;
  for (const std::string& program : programs) text += (text.empty() ? "" : ", ") + program;
  return text;
}

// A folder whole, but what is not judged the application's: another application's install folder,
// and the programs the install did not place, which stay with the folders that hold them and are
// told with why. Links go without being entered; each entry that could not go is told with the
// system's reason, and a link that cannot go without what it leads to (Wine has no way) is to be
// removed by hand. While the guard knows a registered place it cannot judge, which could lie in
// any folder, no folder goes whole: what the install placed goes, and the rest stays, told.
RemovalOutcome removeFolderWhole(const core::Path& folder, const RemovalContext& context, core::FileSystem& files,
                                 RemovalFiles& removalFiles) {
  RemovalOutcome outcome;
  if (inOtherInstall(context, folder, outcome, false)) return outcome;
  if (const auto& unjudged = context.guard.unjudgedOtherInstalls(); !unjudged.empty()) {
    if (context.placed) outcome += removePlacedBelow(context, folder, files, removalFiles);
    if (context.placed && context.placed->createdFolder(folder) && files.folderExists(folder))
      (void)files.removeEmptyFolder(folder);  // one that stays is told next
    if (!context.placed && files.folderExists(folder)) {
      outcome.stays.addByHand(folder);
    } else if (files.folderExists(folder) && !removalFiles.entries(folder).empty() && outcome.stays.empty()) {
      outcome.stays.addNotPlaced(folder, "it holds files the install did not place, and " + unjudged.front() +
                                             " names a place the uninstaller cannot judge, which may lie there");
    }
    return outcome;
  }
  std::vector<core::Path> kept = context.guard.otherInstallFoldersIn(folder);
  for (const core::Path& other : kept)
    outcome.stays.addOtherInstall({other.text(), context.guard.registrationOf(other), false});
  {
    UnplacedPrograms programs{context, removalFiles};
    programs.look(folder, std::nullopt);
    for (const auto& [holder, names] : programs.holders) {
      const core::Path& held = holder;
      if (std::any_of(kept.begin(), kept.end(), [&](const core::Path& other) { return held.isWithin(other); }))
        continue;
      kept.push_back(holder);
      outcome.stays.addNotPlaced(holder,
                                 removalFiles.isFolder(holder)
                                     ? "it holds programs the install did not place (" + programsText(names) + ")"
                                     : "a program the install did not place");
    }
  }
  const core::FolderRemoval removal = files.removeFolder(folder, kept);
  for (const auto& [entry, why] : removal.stayed) {
    if (removalFiles.isLink(entry)) {
      outcome.stays.addByHand(entry);
    } else {
      stayed(outcome, entry, reasonOf(why));
    }
  }
  return outcome;
}

// With the list, a folder the installer created, which may lie in a known folder but is none
// itself; without it, a folder the guard lets go whole.
bool mayGoWhole(const RemovalContext& context, const core::Path& folder) {
  if (!context.placed) return context.guard.allows(folder);
  return context.placed->createdFolder(folder) && context.guard.allowsRecorded(folder);
}

// A user's folder that held only the application (the publisher's, or one named on the welcome
// page) goes with it, up to a folder the guard keeps, or with the list up to one the installer did
// not create; links and folders with anything in them stay.
void removeEmptyParents(const RemovalContext& context, const core::Path& removed, core::FileSystem& files,
                        RemovalFiles& removalFiles) {
  for (auto parent = removed.parent(); parent && mayGoWhole(context, *parent); parent = parent->parent()) {
    const core::Path& folder = *parent;
    if (!files.folderExists(folder)) continue;
    if (removalFiles.isLink(folder) || !removalFiles.entries(folder).empty()) return;
    (void)files.removeEmptyFolder(folder);  // one that stays ends the climb next
    if (files.folderExists(folder)) return;
  }
}

// The publisher's folder that applications shared goes with the last of them, whichever of their
// installers made it: once it is empty, right above the install folder, and the guard lets it go.
void removeEmptyPublisherFolder(const RemovalContext& context, core::FileSystem& files, RemovalFiles& removalFiles) {
  const auto publisher = publisherFolderOf(context.installFolder, context.record.publisherFolderName);
  const auto parent = context.installFolder.parent();
  if (!publisher || publisher != parent || !files.folderExists(*publisher)) return;
  if (removalFiles.isLink(*publisher) || !removalFiles.entries(*publisher).empty() ||
      !context.guard.allowsRecorded(*publisher) || context.guard.otherInstallFolderHolding(*publisher))
    return;
  (void)files.removeEmptyFolder(*publisher);
}

// A folder with everything in it, then the folders above it that held only it.
RemovalOutcome removeWholeWithEmptyParents(const RemovalContext& context, const core::Path& folder,
                                           core::FileSystem& files, RemovalFiles& removalFiles) {
  const RemovalOutcome outcome = removeFolderWhole(folder, context, files, removalFiles);
  if (!outcome.leftOver && outcome.stays.empty()) removeEmptyParents(context, folder, files, removalFiles);
  return outcome;
}

// A listed entry that would leave the install folder (absolute, or climbing out of it) names
// nothing of the application: the guard's refusal, and nothing is looked for there.
RemovalOutcome removeListedFiles(const RemovalContext& context, RemovalPorts ports) {
  RemovalOutcome outcome;
  const core::Path& installFolder = context.installFolder;
  // The application's files behind an install folder that is a link are never removed through it,
  // by this run or any other.
  const bool linkedInstallFolder = ports.removalFiles.isLink(installFolder);
  for (const std::string& path : recordPaths(context, ports.files, core::FixedName(core::kFilesList.file))) {
    ports.progress.status("Removing " + path + "...");
    ports.progress.runPendingMessages();
    const auto file = installFolder.join(path);
    if (!file) {
      ++outcome.refused;
      continue;
    }
    if (throughLink(installFolder, *file, ports.removalFiles)) {
      if (linkedInstallFolder && ports.files.anyFileExists(*file)) outcome.stays.addByHand(installFolder);
      continue;
    }
    // Hidden and system files too: the installer places them as it places any other.
    if (!ports.files.anyFileExists(*file)) continue;
    if (!context.guard.allowsRecordedBelow(*file, installFolder)) {
      if (removedAsListedLink(context, *file, ports.removalFiles, outcome)) continue;
      ++outcome.refused;
      stayed(outcome, *file, kGuardRefusal);
      continue;
    }
    if (inOtherInstall(context, *file, outcome, true)) continue;
    deleteTold(ports.files, ports.removalFiles, *file, outcome);
    ports.progress.runPendingMessages();
  }
  const auto folders = recordPaths(context, ports.files, core::FixedName(core::kFoldersList.file));
  for (auto path = folders.rbegin(); path != folders.rend(); ++path) {
    const auto folder = installFolder.join(*path);
    if (!folder) {
      ++outcome.refused;
      continue;
    }
    if (throughLink(installFolder, *folder, ports.removalFiles)) continue;
    // A listed folder that is itself a link goes as the link alone, which never touches what it
    // points to.
    const bool listedLink = ports.removalFiles.isLink(*folder);
    if (!listedLink && !ports.files.folderExists(*folder)) continue;
    if (!listedLink && !context.guard.allowsRecordedBelow(*folder, installFolder)) {
      ++outcome.refused;
    } else if (!inOtherInstall(context, *folder, outcome, true)) {
      // A link goes alone, never with an empty folder it leads to.
      (void)(listedLink ? ports.removalFiles.removeLink(*folder) : ports.files.removeEmptyFolder(*folder));
    }
    ports.progress.runPendingMessages();
  }
  if (linkedInstallFolder || !ports.files.folderExists(installFolder)) return outcome;
  // The folder's desktop.ini and whatever else the installer wrote beside the listed files.
  if (context.placed) outcome += removePlacedBelow(context, installFolder, ports.files, ports.removalFiles);
  if ((!context.placed || context.placed->createdFolder(installFolder)) &&
      !inOtherInstall(context, installFolder, outcome, false)) {
    (void)ports.files.removeEmptyFolder(installFolder);  // one that still holds anything stays, told next
    if (context.placed && ports.files.folderExists(installFolder) && !toldWithin(outcome.stays, installFolder))
      outcome.stays.addNotPlaced(installFolder, "it holds what the install did not place there (" +
                                                    namesIn(installFolder, ports.removalFiles) + ")");
  }
  const auto publisher = publisherFolderOf(installFolder, context.record.publisherFolderName);
  if (publisher && mayGoWhole(context, *publisher) && ports.files.folderExists(*publisher) &&
      !ports.removalFiles.isLink(*publisher)) {
    (void)ports.files.removeEmptyFolder(*publisher);  // one that still holds anything stays
  }
  if (!ports.files.folderExists(installFolder)) {
    removeEmptyPublisherFolder(context, ports.files, ports.removalFiles);
    removeEmptyParents(context, installFolder, ports.files, ports.removalFiles);
  }
  return outcome;
}

std::optional<KeptRegistryEntry> keptUnless(const RegistryEntry& entry, const core::FileChange& removal) {
  if (removal) return std::nullopt;
  return KeptRegistryEntry{entryText(entry), reasonOf(removal)};
}

void keepFailed(RemovalOutcome& outcome, const RegistryEntry& entry, const core::FileChange& removal) {
  if (const auto kept = keptUnless(entry, removal)) outcome.stays.addRegistryEntry(*kept);
}

// A damaged list is reported once, however many of its lines the guard refused.
RemovalOutcome reportedOnce(RemovalOutcome outcome) {
  outcome.refused = outcome.refused > 0 ? 1 : 0;
  return outcome;
}

}  // namespace

RemovalOutcome removeRegistrySettings(SettingsRemovalChoice choice, const RemovalContext& context, RemovalPorts ports) {
  RemovalOutcome outcome;
  if (choice == SettingsRemovalChoice::None) return outcome;
  // Every line is judged before any goes: a class is told to be the application's by its verbs,
  // which a line before it may name.
  const RegistryOwner owner{context.record.appName, context.installFolder};
  std::vector<std::string> keys;
  const core::FixedName keysList(core::kRegistryLocationsList.file);
  for (const std::string& key : removalListLines(recordFile(context, ports.files, keysList))) {
    if (key == core::emptyMarker) continue;
    if (isRemovableRegistryKey(key, owner, ports.registry)) {
      keys.push_back(key);
    } else {
      ++outcome.refused;
    }
  }
  std::vector<RegistryValueEntry> values;
  if (choice == SettingsRemovalChoice::GeneralSettingsOnly) {
    for (RegistryValueEntry& entry :
         registryValueEntries(recordFile(context, ports.files, core::kRegistryValuesName))) {
      if (isRemovableRegistryValue(entry.key, entry.valueName, owner, ports.registry)) {
        values.push_back(std::move(entry));
      } else {
        ++outcome.refused;
      }
    }
  }
  for (const std::string& key : keys) keepFailed(outcome, {key, {}}, ports.registry.deleteKey(key));
  for (const RegistryValueEntry& entry : values)
    keepFailed(outcome, {entry.key, entry.valueName}, ports.registry.deleteValue(entry.key, entry.valueName));
  return reportedOnce(outcome);
}

RemovalOutcome removeAppDataSettings(SettingsRemovalChoice choice, const RemovalContext& context, RemovalPorts ports) {
  RemovalOutcome outcome;
  if (choice != SettingsRemovalChoice::AllSettings) return outcome;
  const core::FixedName foldersList(core::kAppDataLocationsList.file);
  for (const std::string& line : removalListLines(recordFile(context, ports.files, foldersList))) {
    const auto folder = core::appDataFolderFor(line, context.appDataRoots);
    if (!folder) continue;
    // Judged as the installer and the front end judged the line before it was packaged; only a
    // path passes.
    const auto& path = folder->folder.path;
    if (!path ||
        core::appDataFolderFault(*folder, context.guard, context.sharedDataFolder) != core::InstallFolderFault::none) {
      ++outcome.refused;
      continue;
    }
    if (ports.files.folderExists(*path)) outcome += removeFolderWhole(*path, context, ports.files, ports.removalFiles);
    ports.progress.runPendingMessages();
  }
  return outcome;
}

namespace {

void unpinFromTaskbar(const RemovalContext& context, RemovalPorts ports) {
  const auto roaming = core::Path::from(context.appDataRoots.roaming);
  if (!roaming || !isSingleRegistryName(context.record.appName)) return;
  const core::Path pinned = *roaming / "Microsoft" / "Internet Explorer" / "Quick Launch" / "User Pinned" / "TaskBar";
  const std::string item = context.record.appName + ".lnk";
  // The application's name is the record's: a name that is no file name of the folder pins nothing there.
  const auto shortcut = pinned.join(item);
  if (!shortcut || shortcut->parent() != pinned || !ports.files.fileExists(*shortcut)) return;
  // Not told: a system in another language has no verb of that name, and a pin that stays is no failure.
  (void)ports.taskbar.unpin(pinned, item);
}

}  // namespace

RemovalOutcome removeShortcuts(const RemovalContext& context, RemovalPorts ports) {
  RemovalOutcome outcome;
  const core::SetupRecord& record = context.record;
  for (const auto& option : core::kInstallerOptions) {
    if (option.undo != core::OptionUndo::shortcut) continue;
    const std::optional<core::Path>& path = record.*std::get<core::RecordPathLine>(option.recordLine);
    // On Windows 7 the quick-launch option pinned the application: the shell takes its pin back.
    if (option.option == core::InstallerOption::quickLaunchShortcut && context.windowsVersionName == "Windows 7") {
      if (path) unpinFromTaskbar(context, ports);
      continue;
    }
    if (path) deleteShortcut(context, ports, *path, outcome);
  }
  return outcome;
}

std::vector<RegistryEntry> systemEntriesOf(const core::SetupRecord& record) {
  std::vector<RegistryEntry> entries;
  if (isSingleRegistryName(record.mainExecutable))
    entries.push_back({names::kMachineAppPathsCapitalsPrefix + record.mainExecutable, {}});
  for (const auto& option : core::kInstallerOptions) {
    if (option.undo != core::OptionUndo::runValue || record.*std::get<core::RecordTextLine>(option.recordLine) != "y" ||
        record.appName.empty())
      continue;
    const auto allUsers = core::parseNumber(record.runAtStartupAllUsers);
    if (allUsers == 1.0) entries.push_back({names::kMachineRunCapitalsPrefix, record.appName});
    if (allUsers == 0.0) entries.push_back({names::kUserRunCapitalsPrefix, record.appName});
  }
  return entries;
}

std::optional<RegistryEntry> uninstallEntryOf(const core::SetupRecord& record) {
  if (!isSingleRegistryName(record.appName)) return std::nullopt;
  return RegistryEntry{names::kMachineUninstallCapitalsPrefix + record.appName, {}};
}

bool entryPresent(const RegistryEntry& entry, RegistryReader& registry) {
  return entry.valueName ? registry.stringValue(entry.key, *entry.valueName).has_value()
                         : registry.keyExists(entry.key);
}

std::string entryText(const RegistryEntry& entry) {
  return entry.valueName ? "the value " + *entry.valueName + " of " + entry.key : entry.key;
}

namespace {

core::FileChange removeEntry(const RegistryEntry& entry, RemovalRegistry& registry) {
  return entry.valueName ? registry.deleteValue(entry.key, *entry.valueName) : registry.deleteKey(entry.key);
}

}  // namespace

RemovalOutcome removeSystemEntries(const RemovalContext& context, RemovalPorts ports) {
  RemovalOutcome outcome;
  for (const RegistryEntry& entry : systemEntriesOf(context.record)) {
    // Looked for first: deleting one that is not there succeeds, and removes nothing.
    const bool present = entryPresent(entry, ports.registry);
    const core::FileChange removal = removeEntry(entry, ports.registry);
    keepFailed(outcome, entry, removal);
    if (removal && present) outcome.removed.push_back(entryText(entry));
  }
  return outcome;
}

std::optional<KeptRegistryEntry> removeUninstallEntry(const RemovalContext& context, RemovalPorts ports) {
  const auto entry = uninstallEntryOf(context.record);
  if (!entry) return std::nullopt;
  return keptUnless(*entry, removeEntry(*entry, ports.registry));
}

RemovalOutcome removePack(const PackFolder& pack, const RemovalContext& context, core::FileSystem& files,
                          RemovalFiles& removalFiles) {
  if (pack.unresolved || !pack.folder) return {1, true};
  const core::Path& folder = *pack.folder;
  if (!context.placed) {
    if (!mayRemovePackFolder(pack, context.guard)) return {1, true};
    RemovalOutcome outcome;
    if (inOtherInstall(context, folder, outcome, true)) return outcome;
    // Nothing counts as created: the folder goes only when nothing is in it, and no run removes it otherwise.
    if (!removalFiles.isLink(folder)) (void)files.removeEmptyFolder(folder);  // looked for next
    if (files.folderExists(folder)) outcome.stays.addByHand(folder);
    return outcome;
  }
  if (mayGoWhole(context, folder)) return removeWholeWithEmptyParents(context, folder, files, removalFiles);
  if (!context.placed->holdsAnythingBelow(folder)) return {1, true};
  return reportedOnce(removePlacedBelow(context, folder, files, removalFiles));
}

ApplicationFilesResult removeApplicationFiles(const RemovalContext& context, RemovalPorts ports) {
  const core::Path& installFolder = context.installFolder;
  if (core::numericValue(context.record.cleanItAll) != 1.0) {
    // File by file, the install folder may lie in a known folder: only what the record lists goes.
    if (!context.guard.allowsRecorded(installFolder)) return {true, installFolder, {}};
    return {false, installFolder, reportedOnce(removeListedFiles(context, ports))};
  }
  if (context.placed) {
    // The install folder may lie in a known folder that the installer made it in, never be one.
    if (!context.guard.allowsRecorded(installFolder)) return {true, installFolder, {}};
    core::Path folder = folderToRemoveWhole(context, ports.removalFiles);
    if (!mayGoWhole(context, folder)) folder = installFolder;
    ports.progress.runPendingMessages();
    if (!ports.files.folderExists(folder)) return {false, folder, {}};
    if (ports.removalFiles.isLink(folder)) {
      // Nothing goes through it, and the link stays as the way to the files that must be removed by hand.
      RemovalOutcome outcome;
      outcome.stays.addByHand(folder);
      return {false, folder, outcome};
    }
    if (!mayGoWhole(context, folder)) {
      return {false, folder, reportedOnce(removePlacedBelow(context, folder, ports.files, ports.removalFiles))};
    }
    const RemovalOutcome outcome = removeWholeWithEmptyParents(context, folder, ports.files, ports.removalFiles);
    if (!ports.files.folderExists(installFolder)) removeEmptyPublisherFolder(context, ports.files, ports.removalFiles);
    return {false, folder, outcome};
  }
  // A whole folder asked for: judged as one. Without the list nothing counts as created, so what
  // the record lists goes, then the folders left empty; an install folder that stays never goes,
  // and is told to be emptied by hand.
  if (!context.guard.allows(installFolder)) return {true, installFolder, {}};
  ports.progress.runPendingMessages();
  RemovalOutcome outcome = reportedOnce(removeListedFiles(context, ports));
  if (ports.files.folderExists(installFolder) && !inOtherInstall(context, installFolder, outcome, false)) {
    outcome.stays.addByHand(installFolder);
  }
  return {false, installFolder, outcome};
}

}  // namespace uninstaller
