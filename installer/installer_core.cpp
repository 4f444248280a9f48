#include "installer/installer_core.h"

#include <algorithm>
#include <set>
#include <variant>

#include "core/dialogs/prompts.h"
#include "core/formats/numbers.h"
#include "core/formats/packs_file.h"
#include "core/services/folder_text.h"
#include "core/services/path.h"
#include "installer/engine_commands.h"
#include "installer/engine_lists.h"
#include "installer/install_location.h"

namespace installer {

namespace {

core::PlacedList onlyFile(const core::Path& file) {
  core::PlacedList placed;
  placed.addFile(file);
  return placed;
}

constexpr int kWindowNormal = 1;
constexpr int kWindowMinimized = 2;  // minimized with the focus
constexpr unsigned kIconWarning = 0x30;
constexpr std::size_t kProblemsShown = 20;
constexpr std::uint64_t kRefreshMilliseconds = 50;
// Moves made side by side between two refreshes of the window.
constexpr std::size_t kMovesAtOnce = 256;
// The log of an MSI package named as no file may be: msiexec was given a name Windows refuses.
const core::FileRead kNoLogOfThatName{std::nullopt, core::kInvalidName, core::kInvalidNameText};

// True when a folder above `path` is one of `folders` (a set of folders, or a map keyed by them).
template <class Folders>
bool liesInOneOf(const core::Path& path, const Folders& folders) {
  for (auto folder = path.parent(); folder && !folder->isRoot(); folder = folder->parent())
    if (folders.contains(*folder)) return true;
  return false;
}

}  // namespace

std::string installerCore::readList(const std::string& name) const {
  const auto list = state_.packageRoot.join(name);
  return list ? ports_.files.readFile(*list).bytes.value_or(std::string()) : std::string();
}

// Judged before the first stage takes anything from it: the start-up refused a link already,
// but the payload lies in a folder its user can change while the welcome page waits. When no
// window has shown since, the start-up's walk stands: it listed what the payload holds.
void installerCore::judgePayload() {
  const std::optional<core::Path> folder = payloadFolder(state_.packageRoot, state_.installerSettings);
  if (!liesInsidePackage(folder, state_.packageRoot)) {
    problem("payload folder: it lies outside the package, and no file was installed");
    return;
  }
  if (state_.payloadJudgedUnseen) {
    run_.payloadEntries = std::move(*state_.payloadJudgedUnseen);
    state_.payloadJudgedUnseen.reset();
  } else {
    PayloadJudgement judged = ports_.engineFiles.judgePayload(*folder);
    if (const std::optional<std::string>& link = judged.link) {
      // The walk names the link relative to the folder it walked, the folder itself by "".
      problem("payload folder: " + folder->join(*link).value_or(*folder).text() +
              " is a link, and no file was installed");
      return;
    }
    run_.payloadEntries = std::move(judged.entries);
  }
  for (const PayloadEntry& entry : run_.payloadEntries)
    if (entry.file) run_.payloadFiles.insert(entry.relative);
  run_.payload = folder;
}

// The rename places the whole payload folder, while the per-file road places what the lists
// name: one road or the other gives the same tree only when the payload holds nothing else.
bool installerCore::payloadIsWhatTheListsName() const {
  const core::FolderList folderList = core::readFolderList(readList(core::kFoldersList));
  const core::ListRead<std::string> fileList = core::readFileList(readList(core::kFilesList));
  const std::set<std::string> listedFolders(folderList.list.entries.begin(), folderList.list.entries.end());
  const std::set<std::string> listedFiles(fileList.entries.begin(), fileList.entries.end());
  for (const PayloadEntry& entry : run_.payloadEntries) {
    const std::string& item = entry.relative;
    // not a path join: `item.back() == '\\'` the walk's mark of a folder
    const bool isFolder = !item.empty() && item.back() == '\\';
    if (entry.file && !payloadHolds(item)) continue;  // moved out since, by the dependency stage
    if (isFolder ? listedFolders.count(item.substr(0, item.size() - 1)) == 0
                 : listedFiles.count(item) == 0 || !entry.file)
      return false;
  }
  return true;
}

void installerCore::advanceProgress(int step) {
  ports_.window.setProgressValue(ports_.window.progressValue() + step);
  reportTaskbar(ports_.window.progressValue());
}

void installerCore::reportTaskbar(int completed) {
  if (taskbarProgress_) taskbarProgress_->SetProgressValue(completed, taskbarTotal());
}

std::string installerCore::readList(const core::PackageList& list) const { return readList(std::string(list.file)); }

void installerCore::noteCut(const core::PackageList& list, std::size_t cut) {
  noteCut(std::string(list.file), cut, list.installerLines);
}

void installerCore::noteCut(const std::string& list, std::size_t cut, std::size_t limit) {
  if (cut == 0) return;
  problem(list + ": " + std::to_string(cut) + " entries beyond the limit of " + std::to_string(limit) +
          " were left out");
}

void installerCore::start_installation() {
  EngineWindow& window = ports_.window;
  const core::InstallerSettings& s = state_.installerSettings;
  if (ports_.windowsVersionName() == "Windows 7" && ports_.makeTaskbar) taskbarProgress_ = ports_.makeTaskbar();
  if (core::isOn(s.showCopiedFileNames)) window.showItemCaption();
  window.hideWizardButtons();
  window.showWelcomeFrame();
  install_.run();
  if (install_.stopped()) return;
  // The window catches up with the steps run so far, or with the MSI stage it now waits on.
  window.runPendingMessages();
  window.runPendingMessages();
}

void installerCore::msitimer_Timer() { install_.run(); }

void installerCore::problem(std::string line) { install_.failed(std::move(line)); }

void installerCore::closingProblem(std::string line) { closing_.failed(std::move(line)); }

namespace {

std::vector<std::string> failuresOf(const core::StepList& steps) {
  std::vector<std::string> lines;
  for (const core::StepOutcome& outcome : steps.outcomes())
    lines.insert(lines.end(), outcome.why.begin(), outcome.why.end());
  return lines;
}

}  // namespace

std::vector<std::string> installerCore::problems() const { return failuresOf(install_); }

std::vector<std::string> installerCore::closingProblems() const { return failuresOf(closing_); }

void installerCore::create_restore_point() {
  if (!core::isOn(state_.installerSettings.createRestorePoint)) return install_.skipped();
  ports_.window.setStageCaption("Creating a restore point...");
  if (ports_.processes.createRestorePoint("Automatic Restore Point") != 0)
    core::prompts().messageBox({.text = "Fail to create restore point", .caption = kInstallerTitle});
}

void installerCore::install_dependencies() {
  EngineWindow& window = ports_.window;
  const core::ListRead<Dependency> list = readDependencies(readList(std::string(core::kDependenciesFile)));
  noteCut(std::string(core::kDependenciesFile), list.cut, kMaxDependencies);
  window.runPendingMessages();
  window.setStageCaption("Copying and registering dependencies...");
  window.runPendingMessages();
  const std::optional<core::Path> system = ports_.folders.specialFolderPath(core::FolderRole::systemX86);
  // A refused payload was told once, as the payload folder's problem.
  const std::vector<Dependency> dependencies = run_.payload ? list.entries : std::vector<Dependency>();
  for (const Dependency& d : dependencies) {
    if (!d.systemDependency) {
      // Registered once the file stage has put this version's file in place.
      run_.installFolderDependencies.push_back(d.dependencyFile);
      continue;
    }
    const std::optional<core::Path> source = run_.payload->join(d.dependencyFile);
    if (!liesInsidePackage(source, state_.packageRoot)) {
      problem("dependency " + d.dependencyFile + ": it lies outside the package and was not installed");
      continue;
    }
    const std::optional<core::Path> target = system ? system->join(d.dependencyFile) : std::nullopt;
    if (!target || !target->isBelow(*system)) {
      problem("dependency " + d.dependencyFile + ": it lies outside the system folder and was not installed");
      continue;
    }
    if (!ports_.files.fileExists(*target)) {
      if (ports_.files.copyFile(*source, *target)) {
        (void)ports_.files.deleteFile(*source);  // a payload copy left behind goes with the unpacked package
        run_.payloadFiles.erase(d.dependencyFile);
      } else {
        problem("dependency " + d.dependencyFile + ": not copied into " + core::closedFolderText(system->text()));
      }
    }
    registerDependency(*target);
  }
  window.runPendingMessages();
  window.runPendingMessages();
  advanceProgress(5);
}

void installerCore::registerDependency(const core::Path& path) {
  if (!ports_.systemFolder || !ports_.processes.start(regsvr32Command(*ports_.systemFolder, path), kWindowMinimized))
    problem("dependency " + path.text() + ": not registered");
}

void installerCore::install_fonts() {
  EngineWindow& window = ports_.window;
  const core::FontList list = core::readFontList(readList(core::kFontsList));
  if (list.skipped) {
    install_.skipped();
  } else {
    noteCut(core::kFontsList, list.list.cut);
    window.setStageCaption("Installing fonts...");
    window.runPendingMessages();
    const std::optional<core::Path> fontsFolder = ports_.folders.specialFolderPath(core::FolderRole::fonts);
    for (const std::string& font : list.list.entries) {
      const std::optional<core::Path> installed = fontsFolder ? fontsFolder->join(font) : std::nullopt;
      if (installed && ports_.files.fileExists(*installed)) continue;
      const auto source = (state_.packageRoot / "fonts").join(font);
      if (!source || !ports_.fonts.CopyHere(*source)) problem("font " + font + ": not installed");
      window.runPendingMessages();
    }
  }
  advanceProgress(5);
}

void installerCore::register_install_folder_dependencies() {
  const std::optional<core::Path> installFolder = ports_.window.installFolder();
  if (run_.installFolderDependencies.empty()) install_.skipped();
  for (const std::string& file : run_.installFolderDependencies) {
    if (const auto dependency = installFolder ? installFolder->join(file) : std::nullopt)
      registerDependency(*dependency);
    else
      problem("dependency " + file + ": it lies outside the install folder and was not registered");
  }
  ports_.window.runPendingMessages();
}

void installerCore::create_install_path() {
  const std::optional<core::Path> installFolder = ports_.window.installFolder();
  run_.installFolderIsNew = !installFolder || !ports_.files.folderExists(*installFolder);
  const std::vector<core::Path> levels = installPathLevels(installFolder);
  for (const core::Path& level : levels) {
    if (ports_.files.folderExists(level)) continue;
    // A fresh install on the unpack folder's volume takes the whole payload in one rename; the
    // last level is the install folder itself.
    const bool whole = &level == &levels.back() && run_.payload && payloadIsWhatTheListsName();
    const auto ahead = [&](InstallJournal& journal) {
      journal.noteFolder(level);
      if (whole) notePayloadBelow(journal, *installFolder);
    };
    const auto make = [&] {
      core::PlacedList made;
      if (whole && ports_.files.renameFolder(*run_.payload, *installFolder)) {
        run_.payloadPlacedWhole = true;
        made.addFolder(level);
      } else if (ports_.files.createFolder(level)) {
        made.addFolder(level);
      } else {
        problem("folder " + level.text() + ": not created");
      }
      return made;
    };
    if (!placeJournaled(ahead, make)) return;
  }
}

bool installerCore::placeJournaled(const std::function<void(InstallJournal&)>& ahead,
                                   const std::function<core::PlacedList()>& make) {
  ahead(journal_);
  if (!journalAhead()) return false;
  run_.placed.add(make());
  return true;
}

// What the payload holds, as it will lie in the folder it is renamed to.
void installerCore::notePayloadBelow(InstallJournal& journal, const core::Path& folder) {
  for (const PayloadEntry& entry : run_.payloadEntries) {
    // The walk names only what lies below the folder it walked.
    const auto path = folder.join(entry.relative);
    if (!path) continue;
    if (entry.file)
      journal.noteFile(*path);
    else
      journal.noteFolder(*path);
  }
}

void installerCore::create_folders() {
  EngineWindow& window = ports_.window;
  window.setStageCaption("Creating folders...");
  window.runPendingMessages();
  window.setStageCaption("Creating folders...");
  create_install_path();
  const core::FolderList list = core::readFolderList(readList(core::kFoldersList));
  run_.lastListIndex = static_cast<int>(list.linesRead + list.list.cut) - 1;
  noteCut(core::kFoldersList, list.list.cut);
  const std::vector<std::optional<core::Path>> folders = listedFolders(list.list.entries);
  const std::vector<core::Path> missing = foldersToCreate(folders, list.list.entries);
  const auto createListed = [&](bool journaled) {
    core::PlacedList made;
    for (std::size_t i = 0; i < folders.size(); ++i) {
      if (!folders[i]) {
        problem("folder " + list.list.entries[i] + ": it is no folder inside the install folder and was not created");
        continue;
      }
      const core::Path& folder = *folders[i];
      if (!journaled) continue;
      if (const auto planned = run_.foldersToRename.find(folder); planned != run_.foldersToRename.end()) {
        const core::Path from = planned->second;
        run_.foldersToRename.erase(planned);
        if (ports_.files.renameFolder(from, folder)) {
          run_.renamedFolders.insert(folder);
          made.addFolder(folder);
          continue;
        }
        // Another volume: the rest are made and filled file by file.
        run_.foldersToRename.clear();
      }
      // What a renamed folder brought is placed; one that existed is not this install's; one listed
      // twice was made the first time.
      if (ports_.files.folderExists(folder)) {
        if (liesInOneOf(folder, run_.renamedFolders)) made.addFolder(folder);
        continue;
      }
      if (ports_.files.createFolder(folder)) {
        made.addFolder(folder);
        carryPayloadFolderAttributes(list.list.entries[i], folder);
      } else {
        problem("folder " + folder.text() + ": not created");
      }
    }
    return made;
  };
  // The missing folders are journaled in one write before any is made, as a batch of moves is, and
  // with them what a renamed folder brings.
  const auto ahead = [&](InstallJournal& journal) {
    for (const core::Path& folder : missing) journal.noteFolder(folder);
    const std::set<core::Path> noted(missing.begin(), missing.end());
    const std::optional<core::Path> installFolder = ports_.window.installFolder();
    for (const PayloadEntry& entry : run_.payloadEntries) {
      const auto path =
          installFolder && !run_.foldersToRename.empty() ? installFolder->join(entry.relative) : std::nullopt;
      if (!path || noted.contains(*path) || !liesInOneOf(*path, run_.foldersToRename)) continue;
      if (entry.file)
        journal.noteFile(*path);
      else
        journal.noteFolder(*path);
    }
  };
  if (!placeJournaled(ahead, [&] { return createListed(true); })) createListed(false);
  window.runPendingMessages();
  advanceProgress(5);
}

// A listed folder made new is hidden or system where the payload's folder of its name is.
void installerCore::carryPayloadFolderAttributes(const std::string& entry, const core::Path& folder) {
  const std::optional<core::Path> from = run_.payload ? run_.payload->join(entry) : std::nullopt;
  if (from && !ports_.engineFiles.carryFolderAttributes(*from, folder))
    problem("folder " + folder.text() + ": made without its hidden or system attribute");
}

// Each entry of the folder list joined below the install folder; nothing for one that would leave it.
std::vector<std::optional<core::Path>> installerCore::listedFolders(const std::vector<std::string>& entries) const {
  const std::optional<core::Path> installFolder = ports_.window.installFolder();
  std::vector<std::optional<core::Path>> folders;
  folders.reserve(entries.size());
  for (const std::string& entry : entries) {
    auto below = installFolder ? installFolder->join(entry) : std::nullopt;
    folders.push_back(below && below->isBelow(*installFolder) ? std::move(below) : std::nullopt);
  }
  return folders;
}

// The folders of the list that do not exist yet, each once. Those that exist are the rename's (into
// an install folder that did not exist), placed by it, or not this install's. In an install folder
// that existed, a new folder takes the payload's folder of that name in one rename, as a new install
// folder takes the whole payload.
std::vector<core::Path> installerCore::foldersToCreate(const std::vector<std::optional<core::Path>>& folders,
                                                       const std::vector<std::string>& entries) {
  const bool renaming = !run_.installFolderIsNew && run_.payload && payloadIsWhatTheListsName();
  std::set<core::Path> payloadFolders;
  for (const PayloadEntry& entry : run_.payloadEntries)
    if (const auto path = renaming && !entry.file ? run_.payload->join(entry.relative) : std::nullopt)
      payloadFolders.insert(*path);
  std::set<core::Path> noted;
  std::vector<core::Path> missing;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    const std::optional<core::Path>& folder = folders[i];
    if (!folder || noted.contains(*folder)) continue;
    if (!ports_.files.folderExists(*folder)) {
      missing.push_back(*folder);
      noted.insert(*folder);
      const auto from = renaming ? run_.payload->join(entries[i]) : std::nullopt;
      if (from && payloadFolders.contains(*from) && !liesInOneOf(*folder, run_.foldersToRename))
        run_.foldersToRename.emplace(*folder, *from);
    } else if (run_.payloadPlacedWhole) {
      run_.placed.addFolder(*folder);
    }
  }
  return missing;
}

void installerCore::copy_files() {
  EngineWindow& window = ports_.window;
  window.setStageCaption("Reading files-to-copy index...");
  window.runPendingMessages();
  const core::ListRead<std::string> list = core::readFileList(readList(core::kFilesList));
  noteCut(core::kFilesList, list.cut);
  const int count = static_cast<int>(list.entries.size());
  run_.lastListIndex = count - 1;
  reportTaskbar(0);
  window.setProgressMax(count + 20);
  window.setStageCaption("Copying files...");
  window.runPendingMessages();
  const std::optional<core::Path> target = window.installFolder();
  const std::vector<std::optional<FileMove>> placements = entryPlacements(list.entries, target);
  // The entries a rename brought: the whole payload's, or a renamed folder's.
  std::vector<bool> arrived(placements.size(), run_.payloadPlacedWhole);
  for (std::size_t k = 0; k < placements.size() && !run_.renamedFolders.empty(); ++k)
    arrived[k] = placements[k] && liesInOneOf(placements[k]->to, run_.renamedFolders);
  const int before = window.progressValue();
  // Thousands of small files: refreshing the window for each would cost more than
  // the moves, so the caption, the bar and the taskbar move on one clock; the
  // first and the last file are always shown.
  std::uint64_t lastRefresh = 0;
  std::vector<std::optional<core::FileChange>> moved;  // the current batch's moves
  for (int i = 0; i < count; ++i) {
    const std::string& entry = list.entries[i];
    if (!run_.payloadPlacedWhole && run_.payload && i % kMovesAtOnce == 0) {
      // The batch is journaled before any of it moves.
      const std::size_t first = static_cast<std::size_t>(i);
      const std::size_t end = std::min(placements.size(), first + kMovesAtOnce);
      const auto ahead = [&](InstallJournal& journal) {
        for (std::size_t k = first; k < end; ++k)
          if (placements[k] && !arrived[k]) journal.noteFile(placements[k]->to);
      };
      const auto make = [&] {
        moved = moveBatch(list.entries, placements, arrived, first);
        core::PlacedList made;
        for (std::size_t k = first; k < end; ++k)
          if (const auto& move = moved[k - first]; move && *move) made.addFile(placements[k]->to);
        return made;
      };
      if (!placeJournaled(ahead, make)) moved = std::vector<std::optional<core::FileChange>>(kMovesAtOnce);
    }
    const std::uint64_t now = ports_.milliseconds();
    const bool shown = i == 0 || i == count - 1 || now - lastRefresh >= kRefreshMilliseconds;
    if (shown) {
      window.setItemCaption(itemCaption(entry));
      window.runPendingMessages();
      lastRefresh = now;
    }
    const std::optional<FileMove>& placement = placements[i];
    if ((run_.payloadPlacedWhole || run_.payload) && !placement) {
      problem("file " + entry + ": it is no file inside the install folder and was not installed");
    } else if (arrived[i]) {
      // The rename moved it, as the move of its own would have.
      if (payloadHolds(entry) || ports_.files.anyFileExists(placement->to)) run_.placed.addFile(placement->to);
    } else if (run_.payload) {
      placeFile(*placement, entry, moved[i % kMovesAtOnce]);
    }
    if (shown) {
      window.setProgressValue(before + i + 1);
      reportTaskbar(before + i + 1);
    }
  }
  // A new install folder holds only what was placed: one reset covers it all.
  if (run_.installFolderIsNew && target && !ports_.engineFiles.inheritPermissions(*target))
    problem("install folder " + target->text() + ": its permissions were not reset");
  // So does a renamed folder in one that existed.
  for (const core::Path& folder : run_.renamedFolders)
    if (!ports_.engineFiles.inheritPermissions(folder))
      problem("folder " + folder.text() + ": its permissions were not reset");
  window.runPendingMessages();
}

// Where each entry of the file list moves from and to, joined below the payload and the install
// folder; nothing for an entry that would leave either: it is no file of this installation, however
// the list came to name it since the package was judged.
std::vector<std::optional<FileMove>> installerCore::entryPlacements(
    const std::vector<std::string>& entries, const std::optional<core::Path>& installFolder) const {
  std::vector<std::optional<FileMove>> placements;
  placements.reserve(entries.size());
  for (const std::string& entry : entries) {
    const auto to = installFolder ? installFolder->join(entry) : std::nullopt;
    const auto from = run_.payload ? run_.payload->join(entry) : std::nullopt;
    const bool inside = to && to->isBelow(*installFolder) && from && from->isBelow(*run_.payload);
    placements.push_back(inside ? std::optional<FileMove>(FileMove{*from, *to}) : std::nullopt);
  }
  return placements;
}

// The moves of a batch of the file list's entries from `first`: the files the payload was seen to
// hold move side by side; any other entry (one not seen, or a file listed again) is asked of the
// disk after them, as a move at a time would find it. Nothing for an entry without its file, without
// a placement, or that a rename brought.
std::vector<std::optional<core::FileChange>> installerCore::moveBatch(
    const std::vector<std::string>& entries, const std::vector<std::optional<FileMove>>& placements,
    const std::vector<bool>& arrived, std::size_t first) {
  const std::size_t end = std::min(entries.size(), first + kMovesAtOnce);
  std::vector<std::optional<core::FileChange>> outcomes(end - first);
  std::vector<FileMove> together;
  std::vector<std::size_t> movedTogether, later;
  for (std::size_t i = first; i < end; ++i) {
    if (!placements[i] || arrived[i]) continue;
    if (run_.payloadFiles.erase(entries[i]) != 0) {
      movedTogether.push_back(i - first);
      together.push_back(*placements[i]);
    } else {
      later.push_back(i - first);
    }
  }
  const std::vector<core::FileChange> done = ports_.engineFiles.moveFiles(together);
  for (std::size_t k = 0; k < movedTogether.size() && k < done.size(); ++k) outcomes[movedTogether[k]] = done[k];
  for (const std::size_t k : later) {
    const FileMove& move = *placements[first + k];
    if (ports_.files.anyFileExists(move.from)) outcomes[k] = ports_.files.moveFile(move.from, move.to);
  }
  return outcomes;
}

// A moved file keeps the permissions the unpacking gave it. In a folder that existed
// before it is reset, unless that folder gives new files what the unpack folder gave:
// then the reset changes nothing (a file changed since is its owner's, who can change
// it again after any reset).
void installerCore::placeFile(const FileMove& placement, const std::string& entry,
                              const std::optional<core::FileChange>& move) {
  if (!move) return;
  // A failed move leaves the source where it was: nothing is lost.
  if (!*move) {
    problem("file " + entry + ": not copied");
    return;
  }
  if (!run_.installFolderIsNew && !ports_.engineFiles.sameFolderPermissions(placement.from, placement.to) &&
      !ports_.engineFiles.inheritPermissions(placement.to))
    problem("file " + entry + ": its permissions were not reset");
}

core::StepEnd installerCore::install_msi_packages() {
  EngineWindow& window = ports_.window;
  const core::ListRead<std::string> list = core::readMsiList(readList(core::kMsiList));
  noteCut(core::kMsiList, list.cut);
  run_.msiPackageNames = list.entries;
  run_.productCodes.assign(run_.msiPackageNames.size(), std::string());
  window.setStageCaption("Copying files...");
  window.runPendingMessages();
  for (const std::string& name : run_.msiPackageNames) {
    window.setItemCaption(itemCaption(name));
    window.runPendingMessages();
    if (!ports_.systemFolder) {
      problem("MSI package " + name + ": msiexec could not be started");
      continue;
    }
    const std::optional<std::string> command = msiexecCommand(*ports_.systemFolder, state_.packageRoot, name);
    if (!command)
      problem("MSI package " + name + ": it lies outside the package's msi folder and was not installed");
    else if (!ports_.processes.runAndWait(*command, kWindowNormal))
      problem("MSI package " + name + ": msiexec could not be started");
  }
  window.runPendingMessages();
  if (run_.msiPackageNames.empty()) {
    install_.skipped();
    return core::StepEnd::next;
  }
  window.setStageCaption("Gathering settings...");
  window.runPendingMessages();
  // The logs are read when msitimer fires, which resumes the steps.
  window.enableMsiTimer();
  return core::StepEnd::wait;
}

void installerCore::read_msi_logs() {
  EngineWindow& window = ports_.window;
  if (run_.msiPackageNames.empty()) return install_.skipped();
  window.disableMsiTimer();
  for (std::size_t i = 0; i < run_.msiPackageNames.size(); ++i) {
    // A package that was never run (its name leaves the msi folder) has no log and no product code.
    const std::optional<std::string> log = msiLogPath(state_.packageRoot, run_.msiPackageNames[i]);
    if (!log) continue;
    const std::optional<core::Path> logFile = core::Path::from(*log);
    const core::FileRead read = logFile ? ports_.files.readFile(*logFile) : kNoLogOfThatName;
    if (read.bytes)
      run_.productCodes[i] = productCodeFromLog(*read.bytes);
    else
      unreadableMsiLog(*log, read);
    window.runPendingMessages();
  }
  window.runPendingMessages();
}

// An unreadable log leaves the product code empty and the installation goes on.
// Nobody watches an unattended update, so its end summary names the log instead.
void installerCore::unreadableMsiLog(const std::string& log, const core::FileRead& read) {
  if (state_.installerSettings.updateMode == "i") {
    problem("MSI log " + log + ": could not be read (" + read.errorText + ")");
    return;
  }
  core::prompts().messageBox({.text = std::to_string(read.error) + read.errorText, .caption = kInstallerTitle});
  core::prompts().messageBox({.text = log, .caption = kInstallerTitle});
}

void installerCore::install_packages() {
  EngineWindow& window = ports_.window;
  window.setStageCaption("Installing packages...");
  window.runPendingMessages();
  const core::Path& root = state_.packageRoot;
  const int count = std::min<int>(state_.packCount, static_cast<int>(state_.packList.size()));
  if (std::none_of(state_.packList.begin(), state_.packList.begin() + count, core::packChosen)) install_.skipped();
  for (int i = 0; i < count; ++i) {
    const core::PackRecord& pack = state_.packList[i];
    if (!core::packChosen(pack)) continue;
    const std::optional<core::Path> installFolder = window.installFolder();
    const std::optional<core::Path> target = resolve_pack_location(pack.packageLocation, installFolder, ports_.folders);
    if (!target) {
      problem("pack " + pack.packageName + ": it has no target folder and was not installed");
      continue;
    }
    const std::optional<core::Path> packFolderPath = packFolder(root, pack.packageName);
    if (!packFolderPath) {
      problem("pack " + pack.packageName + ": it lies outside the package's packages folder and was not installed");
      continue;
    }
    window.setItemCaption(itemCaption(pack.packageName));
    window.runPendingMessages();
    const std::vector<std::string> tree = ports_.engineFiles.treeBelow(*packFolderPath);
    // Judged before the copy: only what did not exist yet is the pack's own.
    const core::PlacedList placement = packPlacement(tree, *target);
    (void)placeJournaled([&](InstallJournal& journal) { journal.note(placement); },
                         [&] {
                           copyPack(pack.packageName, *packFolderPath, *target, tree);
                           return placement;
                         });
  }
  window.setItemCaption("");
}

// The copy makes the target folder with the folders above it, then the pack's tree inside.
core::PlacedList installerCore::packPlacement(const std::vector<std::string>& tree, const core::Path& target) const {
  core::PlacedList placement;
  for (const core::Path& level : installPathLevels(target)) {
    if (!ports_.files.folderExists(level)) placement.addFolder(level);
  }
  for (const std::string& entry : tree) {
    const auto path = target.join(entry);
    if (!path) continue;
    // not a path join: `entry.back() != '\\'` the tree's mark of a folder
    if (entry.back() != '\\') {
      placement.addFile(*path);
    } else if (!ports_.files.folderExists(*path)) {
      placement.addFolder(*path);
    }
  }
  return placement;
}

// The pack copied by the installer itself, as "xcopy /h /y /i /e" copies a folder: the target
// with the folders above it, every folder of the pack (empty ones too) and every file, hidden and
// system ones too and with those attributes, over what is there. No batch file carries the paths, so no name meets
// cmd's code page or its "%" expansion, and each copy that fails is told.
void installerCore::copyPack(const std::string& packName, const core::Path& packFolder, const core::Path& target,
                             const std::vector<std::string>& tree) {
  // Each folder to make, with the pack's folder it stands for (the levels above the target stand
  // for none).
  std::vector<std::pair<core::Path, std::optional<core::Path>>> folders;
  for (const core::Path& level : installPathLevels(target)) folders.emplace_back(level, std::nullopt);
  std::vector<std::pair<core::Path, core::Path>> files;
  for (const std::string& entry : tree) {
    const auto from = packFolder.join(entry);
    const auto to = target.join(entry);
    if (!from || !to) continue;
    // not a path join: `entry.back() != '\\'` the tree's mark of a folder
    if (entry.back() != '\\')
      files.emplace_back(*from, *to);
    else
      folders.emplace_back(*to, *from);
  }
  // A folder is made after the one that holds it, whatever order the tree was listed in.
  std::stable_sort(folders.begin(), folders.end(),
                   [](const auto& a, const auto& b) { return a.first.text().size() < b.first.text().size(); });
  for (const auto& [folder, from] : folders) {
    if (ports_.files.folderExists(folder)) continue;
    if (const core::FileChange made = ports_.files.createFolder(folder); !made)
      problem("pack " + packName + ": folder " + folder.text() + " not created (" + made.errorText + ")");
    else if (from && !ports_.engineFiles.carryFolderAttributes(*from, folder))
      problem("pack " + packName + ": folder " + folder.text() + " made without its hidden or system attribute");
  }
  for (const auto& [from, to] : files) {
    if (const core::FileChange copied = ports_.engineFiles.copyPackFile(from, to); !copied)
      problem("pack " + packName + ": " + to.text() + " not copied (" + copied.errorText + ")");
  }
}

void installerCore::create_shortcuts() {
  EngineWindow& window = ports_.window;
  const core::InstallerSettings& s = state_.installerSettings;
  window.setStageCaption("Creating shortcuts...");
  window.runPendingMessages();
  Shortcuts& shortcuts = ports_.shortcuts;
  const std::optional<core::Path> desktop = core::Path::from(shortcuts.SpecialFolders("Desktop"));
  const std::optional<core::Path> programs = core::Path::from(shortcuts.SpecialFolders("AllUsersPrograms"));
  const std::optional<core::Path> installFolder = window.installFolder();
  const std::optional<core::Path> program = installFolder ? installFolder->join(s.mainExecutable) : std::nullopt;
  const std::string name = trimmedName(s.appName);
  auto save = [&](const core::Path& path) {
    if (program) {
      const Shortcut shortcut{.path = path,
                              .targetPath = *program,
                              .description = s.shortcutTooltip,
                              .arguments = s.shortcutArguments,
                              .workingDirectory = *installFolder};
      if (shortcuts.save(shortcut)) return true;
    }
    problem("shortcut " + path.text() + ": not created");
    return false;
  };
  // The record names each shortcut, and the journal lists it, before it is made.
  auto named = [&](core::InstallerOption option, const core::Path& path) {
    std::optional<core::Path>& left =
        run_.optionsLeft.*std::get<core::RecordPathLine>(core::installerOption(option).recordLine);
    left = path;
    if (recordAhead("shortcut " + path.text())) return true;
    left.reset();
    return false;
  };
  auto place = [&](core::InstallerOption option, const core::Path& path) {
    if (!named(option, path)) return;
    (void)placeJournaled([&](InstallJournal& journal) { journal.noteFile(path); },
                         [&] { return save(path) ? onlyFile(path) : core::PlacedList(); });
  };
  // A folder the system does not name, or a name that would leave it, gets no shortcut.
  auto below = [&](const std::optional<core::Path>& folder, const std::string& entry) {
    std::optional<core::Path> path = folder ? folder->join(entry) : std::nullopt;
    if (!path) problem("shortcut " + entry + ": it has no folder to be made in and was not created");
    return path;
  };
  using enum core::InstallerOption;
  if (!window.optionTicked(startMenuShortcut) && !window.optionTicked(desktopShortcut) &&
      !window.optionTicked(quickLaunchShortcut))
    install_.skipped();
  if (window.optionTicked(startMenuShortcut))
    if (const auto path = below(programs, name + ".lnk")) place(startMenuShortcut, *path);
  if (window.optionTicked(desktopShortcut))
    if (const auto path = below(desktop, s.appName + ".lnk")) place(desktopShortcut, *path);
  if (!window.optionTicked(quickLaunchShortcut)) return;
  const std::optional<core::Path> roaming = ports_.folders.specialFolderPath(core::FolderRole::roamingAppData);
  const std::optional<core::Path> quickLaunch =
      roaming ? std::optional(*roaming / "Microsoft" / "Internet Explorer" / "Quick Launch") : std::nullopt;
  if (ports_.windowsVersionName() != "Windows 7") {
    if (const auto path = below(quickLaunch, name + ".lnk")) place(quickLaunchShortcut, *path);
    return;
  }
  // The shell's pin leaves its own copy of the shortcut among the pinned ones, which the uninstaller
  // takes back through the shell.
  const std::optional<core::Path> pinned =
      quickLaunch ? std::optional(*quickLaunch / "User Pinned" / "TaskBar") : std::nullopt;
  const std::optional<core::Path> pinnedShortcut = below(pinned, name + ".lnk");
  if (!pinnedShortcut || !named(quickLaunchShortcut, *pinnedShortcut)) return;
  std::string temp = ports_.environment("tmp");
  if (temp.empty()) temp = ports_.environment("temp");
  const std::optional<core::Path> tempFolder = core::Path::from(temp);
  const std::optional<core::Path> tempShortcut = below(tempFolder, name + ".lnk");
  if (!tempShortcut || !save(*tempShortcut)) return;
  // The pin is the shell's own verb; a system without it simply gets no pin.
  (void)shortcuts.pinToTaskbar(*tempShortcut);
  (void)ports_.files.deleteFile(*tempShortcut);  // a shortcut left in the temporary folder starts nothing
}

void installerCore::run_executables() {
  const core::ExecutableList list = core::readExecutableList(readList(core::kExecutablesList));
  if (list.skipped) return install_.skipped();
  noteCut(core::kExecutablesList, list.list.cut);
  ports_.window.showInstallingAnimation();
  ports_.window.setStageCaption("Running executables...");
  for (const std::string& program : list.list.entries) {
    if (const auto file = (state_.packageRoot / "executables").join(program))
      ports_.processes.startHidden(*file);
    else
      problem("executable " + program + ": it lies outside the package's executables folder and was not run");
    ports_.window.runPendingMessages();
  }
}

namespace {

void showProblems(const std::string& heading, const std::vector<std::string>& problems) {
  if (problems.empty()) return;
  std::string text = heading + "\r\n";
  for (std::size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) text += "\r\n" + problems[i];
  if (problems.size() > kProblemsShown)
    text += "\r\n... and " + std::to_string(problems.size() - kProblemsShown) + " more";
  core::prompts().messageBox({.text = text, .caption = kInstallerTitle, .style = kIconWarning});
}

}  // namespace

void installerCore::reportProblems() {
  showProblems("The installation finished, but some items could not be installed:", problems());
}

void installerCore::reportClosingProblems() {
  showProblems("The installation finished, but some of its last steps could not be done:", closingProblems());
}

}  // namespace installer
