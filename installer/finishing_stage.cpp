// The journal that the first stages open before they place anything (the record folder, the
// uninstall entry with the shared uninstaller), and the finishing stage: shortcuts, the install
// folder's icon, the executables, the record completed, the end of the progress and the end
// buttons, or the automatic finish.
#include <algorithm>
#include <iterator>
#include <variant>

#include "core/dialogs/prompts.h"
#include "core/formats/numbers.h"
#include "core/formats/record_files.h"
#include "core/formats/setting_names.h"
#include "core/formats/setup_record_file.h"
#include "core/formats/shared_entries.h"
#include "core/formats/text_lines.h"
#include "core/services/path.h"
#include "installer/installer_core.h"
#include "installer/setup_record.h"
#include "installer/stopped_records.h"
#include "installer/update_service.h"
#include "installer/wizard_rules.h"

namespace installer {

std::optional<core::Path> installerCore::recordFolder() const {
  if (!state_.sharedDataFolder) return std::nullopt;
  return core::appRecordFolderIn(*state_.sharedDataFolder, state_.installerSettings.appName);
}

namespace {

constexpr unsigned kIconError = 0x10;

}  // namespace

// Before the first placement: the record folder, a journal there that says the install is
// incomplete, what the uninstaller reads, and the uninstall entry that leads to it. The journal is
// written before the entry, so no entry ever leads to a record folder without one. Where any of
// them cannot be made nothing is placed: an install stopped later must stay removable.
bool installerCore::openJournal() {
  const core::InstallerSettings& s = state_.installerSettings;
  if (core::numericValue(s.noUninstaller) != 0) {
    install_.skipped();
    return true;
  }
  EngineWindow& window = ports_.window;
  window.setStageCaption("Registering uninstaller...");
  window.runPendingMessages();
  // No shared data folder, or an application name that would not stay one folder name in it.
  const std::optional<core::Path> recordIn = recordFolder();
  if (!recordIn) return stopInstallation("it has no record folder in the shared data folder");
  const core::Path& record = *recordIn;
  if (!recordFolderUsable())
    return stopInstallation("its record folder " + record.text() + " was made by someone else before the install");
  // An install stopped between its record folder and its entry left a folder nothing leads to, and
  // a removal stopped before its clean-up what that clean-up was to remove.
  clearUnreachableRecords(ports_.files, ports_.registry, ports_.isLink, *state_.sharedDataFolder, tempFolder());
  run_.recordFolderMade = !ports_.files.folderExists(record);
  // The record folder takes the shared data folder's protected list.
  if (!ports_.engineFiles.makeFolderWithAccess(*state_.sharedDataFolder, kSharedDataFolderAccess) ||
      (run_.recordFolderMade && !ports_.files.createFolder(record))) {
    run_.recordFolderMade = run_.recordFolderMade && ports_.files.folderExists(record);
    return stopInstallation("its record folder " + record.text() + " could not be created");
  }
  const core::Path recordFile = record / core::kSetupRecordName;
  const core::SetupRecordRead earlier = core::readSetupRecord(ports_.files.readFile(recordFile).bytes.value_or(""));
  if (earlier.whole) run_.earlierRecord = earlier.record;
  if (const core::FileChange opened = journal_.open(record, currentRecord(false)); !opened)
    return stopInstallation("its record " + recordFile.text() + " could not be written (" + opened.errorText + ")");
  // The record is this install's now: no mark of an earlier removal stays in it to be judged by.
  (void)ports_.files.deleteFile(record / core::kRemovalMarkName);
  if (run_.recordFolderMade) run_.madeBeside.folders.push_back(record);
  madeFileBeside(*journal_.recordPath());
  madeFileBeside(*journal_.placedPath());
  fillRecordFolder();
  window.runPendingMessages();
  // The entry's uninstaller is in place before the entry names it.
  registerSharedUninstaller();
  const bool registered = register_uninstaller();
  window.runPendingMessages();
  return registered;
}

// Where a removal's clean-up batch lies when the same user removed, as the uninstaller finds it.
std::optional<core::Path> installerCore::tempFolder() const {
  if (!ports_.environment) return std::nullopt;
  const std::optional<core::Path> tmp = core::Path::from(ports_.environment("TMP"));
  return tmp ? tmp : core::Path::from(ports_.environment("TEMP"));
}

bool installerCore::stopInstallation(const std::string& reason) {
  const core::InstallerSettings& s = state_.installerSettings;
  install_.failed(s.appName + " was not installed: " + reason);
  takeBackRecordFolder();
  run_.installStopped = true;
  core::prompts().messageBox({.text = s.appName + " was not installed: " + reason + ". Nothing was placed.",
                              .caption = kInstallerTitle,
                              .style = kIconError});
  ports_.window.stopInstaller();
  return false;
}

bool installerCore::journalAhead() {
  if (run_.journalFailed) return false;
  if (journal_.write()) return true;
  run_.journalFailed = true;
  problem("record " + journal_.placedPath()->text() +
          ": what was to be placed could not be written to it, so nothing more was installed");
  return false;
}

bool installerCore::recordAhead(const std::string& what) {
  if (run_.journalFailed) return false;
  if (journal_.writeRecord(currentRecord(journal_.completed()))) return true;
  problem(what + ": not made, as the record " + journal_.recordPath()->text() + " that names it could not be written");
  return false;
}

void installerCore::writeProductCodes() {
  const std::optional<core::Path> record = recordFolder();
  if (!journal_.isOpen() || !record) return install_.skipped();
  const core::Path productCodes = *record / core::FixedName(core::kMsiList.file);
  writeIntoRecord(productCodes, run_.productCodes.empty() ? std::string() : core::writeLines(run_.productCodes));
}

void installerCore::finish_installation() {
  EngineWindow& window = ports_.window;
  const core::InstallerSettings& s = state_.installerSettings;
  window.setProgressValue(window.progressMax());
  if (taskbarProgress_) taskbarProgress_->SetProgressValue(taskbarTotal(), taskbarTotal());
  window.setStageCaption(install_.anyFailed() ? "Completed with errors" : "Complete!");
  run_.installComplete = true;
  window.setInstallComplete();
  const std::vector<std::string> sets = core::readLines(readList("settingsset\\settings.cfg"), 1).lines;
  run_.settingsSetsFirstLine = sets.empty() ? std::string() : sets.front();
  reportProblems();
  window.show_end_buttons(endPageHasOptions(s, run_.settingsSetsFirstLine));
  if (!automaticFinish()) return;
  window.runPendingMessages();
  // Closing steps that ran with the end buttons (a quiet run's) have told their problems already.
  if (!run_.closingStepsRun) reportClosingProblems();
  // Started in its own folder: the package's folder is removed once the installer ends.
  const std::optional<core::Path> installFolder = window.installFolder();
  const std::optional<core::Path> program = installFolder ? installFolder->join(s.mainExecutable) : std::nullopt;
  if (core::isOn(s.runAppWhenFinished) && program) window.openFile(*program, installFolder);
  window.endInstaller();
}

// A record folder that a standard user made before the install could steer what the
// elevated uninstaller later removes: it is not taken over.
bool installerCore::recordFolderUsable() {
  const std::optional<core::Path> record = recordFolder();
  return record && (!ports_.files.folderExists(*record) || ports_.engineFiles.madeByAdministrators(*record));
}

bool installerCore::automaticFinish() const {
  const core::InstallerSettings& s = state_.installerSettings;
  return core::isOn(s.instantInstall) || (s.updateMode == "i" && ports_.window.installsAnUpdate());
}

void installerCore::installFolderIcon() {
  const core::InstallerSettings& s = state_.installerSettings;
  if (!core::isOn(s.appIconOnRootFolder)) return install_.skipped();
  const std::optional<core::Path> folder = ports_.window.installFolder();
  if (!folder) return install_.skipped();
  const core::Path ini = *folder / "desktop.ini";
  const std::optional<std::string> iniText = desktopIni(*folder, s.mainExecutable);
  if (ports_.files.fileExists(ini) || !iniText) return install_.skipped();
  bool written = false;
  const auto make = [&] {
    written = static_cast<bool>(ports_.files.writeFile(ini, *iniText));
    core::PlacedList made;
    if (written) made.addFile(ini);
    return made;
  };
  if (!placeJournaled([&](InstallJournal& journal) { journal.noteFile(ini); }, make) || !written) return;
  // The attributes only dress the folder: an install folder without them is whole.
  (void)ports_.engineFiles.hideAsSystemFile(ini);
  ports_.window.runPendingMessages();
  // The read-only attribute is what makes the shell read the folder's desktop.ini; set
  // here, it needs no attrib process and its console, whose result was never read.
  (void)ports_.engineFiles.markReadOnly(*folder);
  ports_.window.runPendingMessages();
}

bool installerCore::register_uninstaller() {
  const core::InstallerSettings& s = state_.installerSettings;
  ports_.window.setStageCaption("Registering uninstaller...");
  ports_.window.runPendingMessages();
  const std::string entry = kUninstallRoot + s.appName;
  run_.entryExisted = ports_.registry.keyExists(entry);
  run_.appPathsExisted = !s.mainExecutable.empty() && ports_.registry.keyExists(kAppPathsRoot + s.mainExecutable);
  if (!registerUninstallEntry()) {
    // An update cannot put back the earlier values it replaced; the earlier entry still leads
    // the uninstaller to the record, so the registration goes on.
    if (!run_.entryExisted) {
      // A half-written entry of a fresh install would name an application nothing can remove.
      run_.unregistered = true;
      return stopInstallation("its uninstall entry " + entry + " could not be written" +
                              couldNotBeTakenBack(takeBackEntry()));
    }
    problem("uninstall entry " + entry +
            ": not written whole; the values of the earlier installation that this update did not replace stay");
  }
  return true;
}

bool installerCore::registerUninstallEntry() {
  const core::InstallerSettings& s = state_.installerSettings;
  EngineRegistry& r = ports_.registry;
  const std::string key = kUninstallRoot + s.appName;
  const std::optional<core::Path> installFolder = ports_.window.installFolder();
  const std::optional<core::Path> programPath = installFolder ? installFolder->join(s.mainExecutable) : std::nullopt;
  if (!programPath) return false;
  const std::string& folder = installFolder->text();
  const std::string& program = programPath->text();
  if (!r.createKey(key) || !r.setString(key, "InstallLocation", folder)) return false;
  registeredKey(key);
  // Without a main executable there is no program to register: the key would be
  // App Paths itself.
  if (!s.mainExecutable.empty()) {
    const std::string appPaths = kAppPathsRoot + s.mainExecutable;
    if (!r.createKey(appPaths) || !r.setString(appPaths, "", program) || !r.setString(appPaths, "Path", folder))
      return false;
    registeredKey(appPaths);
  }
  if (!r.setString(key, "DisplayIcon", program) || !r.setString(key, "DisplayName", s.appName) ||
      !r.setString(key, "UninstallString", uninstallString(*state_.sharedDataFolder, s.appName)) ||
      !r.setString(key, "QuietUninstallString", quietUninstallString(*state_.sharedDataFolder, s.appName)) ||
      !r.setString(key, "Publisher", s.publisherName))
    return false;

  // What follows only describes the entry: a failed write is skipped.
  // The programs list opens the web site as the welcome page's link would: a web address or nothing.
  const std::string about = !s.supportLink.empty()             ? s.supportLink
                            : core::isWebAddress(s.appWebsite) ? s.appWebsite
                                                               : "";
  if (!about.empty()) (void)r.setString(key, "URLInfoAbout", about);
  if (!s.helpLink.empty()) (void)r.setString(key, "HelpLink", s.helpLink);
  if (!s.updateInfoLink.empty()) (void)r.setString(key, "URLUpdateInfo", s.updateInfoLink);
  (void)r.setDword(key, "NoRepair", dwordOf(s.noRepair));
  (void)r.setDword(key, "NoModify", dwordOf(s.noModify));
  (void)r.setDword(key, "EstimatedSize", estimatedSizeKilobytes(state_.installedSizeBytes));
  return true;
}

// The version and edition the entry names are those installed whole: written only as an install
// completes with nothing left undone. Until then an update's entry names the earlier version and a
// fresh install's none, so the same package run again is an update that repairs what is missing,
// not "the same version" that changes nothing.
void installerCore::nameInstalledVersion() {
  const core::InstallerSettings& s = state_.installerSettings;
  if (core::numericValue(s.noUninstaller) != 0 || run_.unregistered || install_.anyFailed()) return install_.skipped();
  EngineRegistry& r = ports_.registry;
  const std::string key = kUninstallRoot + s.appName;
  const bool named = r.setString(key, "DisplayVersion", s.appVersion) &&
                     (s.editionNumber.empty() || (r.setString(key, "EditionInstalled", s.editionNumber) &&
                                                  r.setString(key, "EditionInstalledName", s.editionName)));
  if (!named) {
    problem("uninstall entry " + key + ": the version installed was not written to it; running the package again " +
            "completes it");
    return;
  }
  // These only describe the entry: a failed write is skipped.
  if (const auto major = versionPart(s.appVersion, 0)) (void)r.setDword(key, "VersionMajor", *major);
  if (const auto minor = versionPart(s.appVersion, 1)) (void)r.setDword(key, "VersionMinor", *minor);
}

// Called once the record folder stands, below the shared data folder.
void installerCore::registerSharedUninstaller() {
  const core::Path& shared = *state_.sharedDataFolder;
  if (const auto failed = refreshSharedProgram(core::kSharedUninstallerKey, core::kSharedUninstallerDisplayName,
                                               state_.builtInUninstallerVersion, shared,
                                               {{"uninstall.exe", sharedUninstaller(shared)}}))
    problem("shared uninstaller " + *failed);
}

// A program shared by every installed application: its files and entry are replaced only by a
// version that is not older. The entry names a version only once its files are copied, so it never
// claims one the folder does not hold.
std::optional<std::string> installerCore::refreshSharedProgram(const std::string& key, const std::string& displayName,
                                                               const std::string& builtIn, const core::Path& folder,
                                                               const std::vector<SharedCopy>& copies) {
  EngineRegistry& r = ports_.registry;
  const bool registered = r.keyExists(key);
  if (registered && !builtInNotOlder(builtIn, r.getString(key, "DisplayVersion"))) return std::nullopt;
  // A folder that cannot be made is told by the copies into it.
  (void)ports_.engineFiles.makeFolderWithAccess(folder, kSharedDataFolderAccess);
  for (const auto& [name, target] : copies) {
    if (!ports_.files.copyFile(state_.packageRoot / name, target))
      return target.text() + ": not copied, so its entry " + key + " was left as it was";
    madeFileBeside(target);
  }
  if (!registered && !(r.createKey(key) && r.setString(key, "DisplayName", displayName)))
    return "entry " + key + ": not written";
  if (!r.setString(key, "DisplayVersion", builtIn)) return "entry " + key + ": its version was not written";
  registeredKey(key);
  return std::nullopt;
}

void installerCore::fillRecordFolder() {
  const core::InstallerSettings& s = state_.installerSettings;
  core::FileSystem& files = ports_.files;
  const core::Path record = *recordFolder();
  if (files.fileExists(state_.packageRoot / core::kLogoName)) copyIntoRecord(core::kLogoName);
  const core::Path manifest = *state_.sharedDataFolder / "uninstall.exe.manifest";
  // A package without the manifest has none to give; one it has that cannot be copied is told.
  const core::Path packagedManifest = state_.packageRoot / "install.exe.manifest";
  if (!files.fileExists(manifest) && files.fileExists(packagedManifest)) {
    if (files.copyFile(packagedManifest, manifest))
      madeFileBeside(manifest);
    else
      problem("shared uninstaller's manifest " + manifest.text() + ": not copied");
  }
  for (const char* name :
       {core::kRegistryValuesName, core::kUninstallIntroName, core::kUninstallEndName, core::kBackgroundPictureName})
    copyIntoRecord(name);
  writeIntoRecord(record / core::kChosenPacksName, chosenPacksText(state_.packList, state_.packCount));
  if (!s.anyFileName.empty()) copyIntoRecord(s.anyFileName);
  // What the uninstaller reads to take the lists back; without files and folders when it removes
  // the whole install folder.
  const bool wholeFolderGoes = core::numericValue(s.cleanItAll) != 0;
  for (const core::PackageList* list : core::kPackageLists) {
    const core::TakenBack taken = list->takenBack;
    if (taken == core::TakenBack::recordCopy ||
        (taken == core::TakenBack::recordCopyUnlessCleanItAll && !wholeFolderGoes))
      copyIntoRecord(std::string(list->file));
  }
}

// What this run wrote into the record folder is noted: a fresh install that is taken back removes it.
void installerCore::writeIntoRecord(const core::Path& path, const std::string& bytes) {
  if (ports_.files.writeFile(path, bytes)) {
    run_.recordFiles.push_back(path);
    madeFileBeside(path);
  } else {
    problem("record " + path.text() + ": not written");
  }
}

// A file the package lacks is skipped; one it has must reach the record, which the
// uninstaller reads.
void installerCore::copyIntoRecord(const std::string& name) {
  const auto source = state_.packageRoot.join(name);
  const std::optional<core::Path> record = recordFolder();
  const std::optional<core::Path> target = record ? record->join(name) : std::nullopt;
  if (!source || !target) {
    problem("record " + name + ": it would lie outside the package or the record folder and was not copied");
    return;
  }
  if (!ports_.files.fileExists(*source)) return;
  if (ports_.files.copyFile(*source, *target)) {
    run_.recordFiles.push_back(*target);
    madeFileBeside(*target);
  } else {
    problem("record " + target->text() + ": not copied");
  }
}

void installerCore::madeFileBeside(const core::Path& file) {
  std::vector<core::Path>& files = run_.madeBeside.files;
  if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
}

void installerCore::registeredKey(const std::string& key) {
  std::vector<std::string>& keys = run_.madeBeside.registryKeys;
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

std::string installerCore::optionLeft(core::InstallerOption option) const {
  return core::lineText(run_.optionsLeft, core::installerOption(option).recordLine);
}

core::SetupRecord installerCore::currentRecord(bool complete) const {
  const core::InstallerSettings& s = state_.installerSettings;
  core::SetupRecord record;
  record.appName = s.appName;
  record.publisherFolderName = core::isOn(s.createPublisherFolder) ? s.publisherName : "<>";
  record.mainExecutable = s.mainExecutable;
  record.uninstallSettingsOption = s.uninstallSettingsOption;
  record.cleanItAll = s.cleanItAll;
  record.anyFileName = s.anyFileName;
  record.runAtStartupAllUsers = s.runAtStartupAllUsers;
  // The option lines come from the options' table, so they are filled after the others.
  for (const auto& option : core::kInstallerOptions) {
    const bool decided = core::chosenInRecord(option, run_.optionsLeft);
    const core::SetupRecord& from =
        !decided && !complete && run_.earlierRecord ? *run_.earlierRecord : run_.optionsLeft;
    std::visit([&](auto line) { record.*line = from.*line; }, option.recordLine);
  }
  return record;
}

// An update adds to what the earlier installation placed: the folders it created stay its own.
// Written whole or not at all: a record that cannot be completed leaves the journal, which its
// uninstaller follows.
void installerCore::write_setup_settings() {
  if (!journal_.isOpen()) return install_.skipped();
  // The Run value is written when the end page is left, or, in an automatic finish, not at all: the
  // tick keeps one an earlier install registered, for the uninstaller to remove.
  if (!run_.runValueTried && ports_.window.optionTicked(core::InstallerOption::runAtStartup))
    run_.optionsLeft.runAtStartupRegistered = "y";
  const core::FileChange completed = journal_.complete(run_.placed, currentRecord(true));
  if (completed) return;
  const core::InstallerSettings& s = state_.installerSettings;
  problem("uninstall record " + journal_.recordPath()->text() + ": not completed (" + completed.errorText + "), so " +
          s.appName + " stays registered as an installation that did not complete; its uninstaller removes what " +
          "was placed");
}

std::string installerCore::couldNotBeTakenBack(const std::vector<std::string>& kept) {
  std::string told;
  for (std::size_t i = 0; i < kept.size(); ++i) told += (i == 0 ? "; " : ", ") + kept[i];
  return kept.empty() ? told : told + " could not be taken back";
}

// App Paths that another application registered before a fresh install stays its own.
std::vector<std::string> installerCore::takeBackEntry() {
  const core::InstallerSettings& s = state_.installerSettings;
  EngineRegistry& r = ports_.registry;
  std::vector<std::string> kept;
  const std::string entry = kUninstallRoot + s.appName;
  if (!r.deleteKey(entry)) kept.push_back("the uninstall entry " + entry);
  const std::string appPaths = kAppPathsRoot + s.mainExecutable;
  if (!s.mainExecutable.empty() && (run_.entryExisted || !run_.appPathsExisted) && !r.deleteKey(appPaths))
    kept.push_back("the key " + appPaths);
  return kept;
}

// A fresh install's record files go with the folder it made: a record folder left behind would
// keep the shared data folder in use.
void installerCore::takeBackRecordFolder() {
  const std::optional<core::Path> record = recordFolder();
  if (!run_.recordFolderMade || !record) return;
  std::vector<core::Path> written = run_.recordFiles;
  written.push_back(*record / core::kSetupRecordName);
  written.push_back(*record / core::kPlacedListName);
  for (const core::Path& file : written) (void)ports_.files.deleteFile(file);
  run_.recordFiles.clear();
  // One that still holds anything stays: it is not this run's alone.
  (void)ports_.files.removeEmptyFolder(*record);
}

}  // namespace installer
