// The finishing stage: shortcuts, the install folder's icon, the uninstall entry
// with the shared uninstaller, the record folder, the executables, the end of the
// progress and the end buttons, or the automatic finish.
#include <algorithm>
#include <iterator>

#include "core/formats/numbers.h"
#include "core/formats/setting_names.h"
#include "core/formats/shared_entries.h"
#include "core/formats/setup_record_file.h"
#include "core/formats/text_lines.h"
#include "core/services/path.h"
#include "installer/installer_core.h"
#include "installer/setup_record.h"
#include "installer/update_service.h"
#include "installer/wizard_rules.h"

namespace installer {

std::string installerCore::recordFolder() const {
  return core::appRecordFolder(state_.sharedDataFolder, state_.installerSettings.appName);
}

void installerCore::finish_installation() {
  EngineWindow& window = ports_.window;
  const core::InstallerSettings& s = state_.installerSettings;
  create_shortcuts();
  window.runPendingMessages();
  installFolderIcon();
  if (core::numericValue(s.noUninstaller) == 0 && recordFolderUsable()) {
    window.setStageCaption("Registering uninstaller...");
    window.runPendingMessages();
    const bool registered = register_uninstaller();
    window.runPendingMessages();
    if (registered) fillRecordFolder();
  }
  run_executables();
  window.runPendingMessages();
  window.setProgressValue(window.progressMax());
  if (taskbarProgress_) taskbarProgress_->SetProgressValue(taskbarTotal(), taskbarTotal());
  window.setStageCaption(problems_.empty() ? "Complete!" : "Completed with errors");
  installComplete_ = true;
  window.setInstallComplete();
  const std::vector<std::string> sets = core::readLines(readList("settingsset\\settings.cfg"), 1).lines;
  settingsSetsFirstLine_ = sets.empty() ? std::string() : sets.front();
  reportProblems();
  window.show_end_buttons(endPageHasOptions(s, settingsSetsFirstLine_));
  if (!automaticFinish()) return;
  write_setup_settings();
  window.runPendingMessages();
  reportClosingProblems();
  // Started in its own folder: the package's folder is removed once the installer ends.
  if (core::isOn(s.runAppWhenFinished))
    window.openFile(window.installFolder() + "\\" + s.mainExecutable, window.installFolder());
  window.endInstaller();
}

// A record folder that a standard user made before the install could steer what the
// elevated uninstaller later removes: it is not taken over, and nothing is registered.
bool installerCore::recordFolderUsable() {
  const std::string record = recordFolder();
  if (!ports_.files.folderExists(record) || ports_.engineFiles.madeByAdministrators(record)) return true;
  recordRefused_ = true;
  problem("record folder " + record + ": made by someone else before the install, so " +
          state_.installerSettings.appName + " was not registered for removal");
  return false;
}

// A refused record folder or a registration that went again was reported when it happened.
bool installerCore::keepsRecord() const {
  return core::numericValue(state_.installerSettings.noUninstaller) == 0 && !recordRefused_ && !unregistered_;
}

bool installerCore::automaticFinish() const {
  const core::InstallerSettings& s = state_.installerSettings;
  return core::isOn(s.instantInstall) || (s.updateMode == "i" && ports_.window.noticeCaption() == kUpdateNotice);
}

void installerCore::installFolderIcon() {
  const core::InstallerSettings& s = state_.installerSettings;
  if (!core::isOn(s.appIconOnRootFolder)) return;
  const std::string folder = ports_.window.installFolder();
  const std::string ini = folder + "\\desktop.ini";
  if (ports_.files.fileExists(ini)) return;
  if (!ports_.files.writeFile(ini, desktopIni(folder, s.mainExecutable))) return;
  placed_.addFile(ini);
  // The attributes only dress the folder: an install folder without them is whole.
  (void)ports_.engineFiles.hideAsSystemFile(ini);
  ports_.window.runPendingMessages();
  // The read-only attribute is what makes the shell read the folder's desktop.ini; set
  // here, it needs no attrib process and its console, whose result was never read.
  (void)ports_.engineFiles.markReadOnly(folder);
  ports_.window.runPendingMessages();
}

bool installerCore::register_uninstaller() {
  const core::InstallerSettings& s = state_.installerSettings;
  ports_.window.setStageCaption("Registering uninstaller...");
  ports_.window.runPendingMessages();
  const std::string entry = kUninstallRoot + s.appName;
  entryExisted_ = ports_.registry.keyExists(entry);
  appPathsExisted_ = !s.mainExecutable.empty() && ports_.registry.keyExists(kAppPathsRoot + s.mainExecutable);
  if (!registerUninstallEntry()) {
    // An update cannot put back the earlier values it replaced; the earlier entry still leads
    // the uninstaller to the record, so the registration goes on.
    if (entryExisted_) {
      problem("uninstall entry " + entry +
              ": not written whole; the values of the earlier installation that this update did not replace stay");
    } else {
      // A half-written entry of a fresh install would name an application nothing can remove.
      unregistered_ = true;
      problem("uninstall entry " + entry + ": not written, so " + s.appName + " was not registered for removal" +
              couldNotBeTakenBack(takeBackEntry()));
      return false;
    }
  }
  registerSharedUninstaller();
  return true;
}

bool installerCore::registerUninstallEntry() {
  const core::InstallerSettings& s = state_.installerSettings;
  EngineRegistry& r = ports_.registry;
  const std::string key = kUninstallRoot + s.appName;
  const std::string folder = ports_.window.installFolder();
  const std::string program = folder + "\\" + s.mainExecutable;
  if (!r.createKey(key) || !r.setString(key, "InstallLocation", folder)) return false;
  // Without a main executable there is no program to register: the key would be
  // App Paths itself.
  if (!s.mainExecutable.empty()) {
    const std::string appPaths = kAppPathsRoot + s.mainExecutable;
    if (!r.createKey(appPaths) || !r.setString(appPaths, "", program) || !r.setString(appPaths, "Path", folder))
      return false;
  }
  if (!r.setString(key, "DisplayIcon", program) || !r.setString(key, "DisplayName", s.appName) ||
      !r.setString(key, "UninstallString", uninstallString(state_.sharedDataFolder, s.appName)) ||
      !r.setString(key, "Publisher", s.publisherName) || !r.setString(key, "DisplayVersion", s.appVersion))
    return false;
  if (!s.editionNumber.empty() && (!r.setString(key, "EditionInstalled", s.editionNumber) ||
                                   !r.setString(key, "EditionInstalledName", s.editionName)))
    return false;

  // What follows only describes the entry: a failed write is skipped.
  if (const auto major = versionPart(s.appVersion, 0)) (void)r.setDword(key, "VersionMajor", *major);
  if (const auto minor = versionPart(s.appVersion, 1)) (void)r.setDword(key, "VersionMinor", *minor);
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

void installerCore::registerSharedUninstaller() {
  if (const auto failed = refreshSharedProgram(core::kSharedUninstallerKey, core::kSharedUninstallerDisplayName,
                                               state_.builtInUninstallerVersion,
                                               {{"uninstall.exe", sharedUninstaller(state_.sharedDataFolder)}}))
    problem("shared uninstaller " + *failed);
}

// A program shared by every installed application: its files and entry are replaced only by a
// version that is not older. The entry names a version only once its files are copied, so it never
// claims one the folder does not hold.
std::optional<std::string> installerCore::refreshSharedProgram(
    const std::string& key, const std::string& displayName, const std::string& builtIn,
    const std::vector<std::pair<std::string, std::string>>& copies) {
  EngineRegistry& r = ports_.registry;
  const bool registered = r.keyExists(key);
  if (registered && !builtInNotOlder(builtIn, r.getString(key, "DisplayVersion"))) return std::nullopt;
  // A folder that cannot be made is told by the copies into it.
  (void)ports_.engineFiles.makeFolderWithAccess(state_.sharedDataFolder, kSharedDataFolderAccess);
  for (const auto& [name, target] : copies) {
    if (!ports_.files.copyFile(state_.packageRoot + "\\" + name, target))
      return target + ": not copied, so its entry " + key + " was left as it was";
  }
  if (!registered && !(r.createKey(key) && r.setString(key, "DisplayName", displayName)))
    return "entry " + key + ": not written";
  if (!r.setString(key, "DisplayVersion", builtIn)) return "entry " + key + ": its version was not written";
  return std::nullopt;
}

void installerCore::fillRecordFolder() {
  const core::InstallerSettings& s = state_.installerSettings;
  core::FileSystem& files = ports_.files;
  const std::string record = recordFolder();
  // The record folder takes the shared data folder's protected list.
  recordFolderMade_ = !files.folderExists(record);
  if (!ports_.engineFiles.makeFolderWithAccess(state_.sharedDataFolder, kSharedDataFolderAccess) ||
      !(!recordFolderMade_ || files.createFolder(record))) {
    problem("record folder " + record + ": not created");
    return;
  }
  if (files.fileExists(state_.packageRoot + "\\logo.png")) copyIntoRecord("logo.png");
  const std::string manifest = state_.sharedDataFolder + "\\uninstall.exe.manifest";
  // A package without the manifest has none to give; one it has that cannot be copied is told.
  const std::string packagedManifest = state_.packageRoot + "\\install.exe.manifest";
  if (!files.fileExists(manifest) && files.fileExists(packagedManifest) && !files.copyFile(packagedManifest, manifest))
    problem("shared uninstaller's manifest " + manifest + ": not copied");
  for (const char* name : {"registryvalues.cfg", "uninstallIntro.cfg", "uninstallEnd.cfg", "1.jpg"})
    copyIntoRecord(name);
  writeIntoRecord(record + "\\packages.cfg", chosenPacksText(state_.packList, state_.packCount));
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
  ports_.window.runPendingMessages();
  const std::string productCodes = record + "\\" + std::string(core::kMsiList.file);
  writeIntoRecord(productCodes, productCodes_.empty() ? std::string() : core::writeLines(productCodes_));
  writePlacedList();
}

// An update adds to what the earlier installation placed: the folders it created stay its own.
void installerCore::writePlacedList() {
  const std::string path = recordFolder() + "\\" + core::kPlacedListName;
  core::PlacedList all = core::PlacedList::read(ports_.files.readFile(path).bytes.value_or(""));
  all.add(placed_);
  writeIntoRecord(path, all.text());
}

// What this run wrote into the record folder is noted: a fresh install that is taken back removes it.
void installerCore::writeIntoRecord(const std::string& path, const std::string& bytes) {
  if (ports_.files.writeFile(path, bytes))
    recordFiles_.push_back(path);
  else
    problem("record " + path + ": not written");
}

// A file the package lacks is skipped; one it has must reach the record, which the
// uninstaller reads.
void installerCore::copyIntoRecord(const std::string& name) {
  const std::string source = state_.packageRoot + "\\" + name;
  if (!ports_.files.fileExists(source)) return;
  const std::string target = recordFolder() + "\\" + name;
  if (ports_.files.copyFile(source, target))
    recordFiles_.push_back(target);
  else
    problem("record " + target + ": not copied");
}

std::string installerCore::optionLeft(core::InstallerOption option) const {
  const auto left = optionsLeft_.find(option);
  return left != optionsLeft_.end() ? left->second : std::string(core::installerOption(option).recordedWhenNotChosen);
}

void installerCore::write_setup_settings() {
  using S = core::InstallerSettings;
  const S& s = state_.installerSettings;
  if (!keepsRecord()) return;
  // An automatic finish tries no Run value: the tick keeps one an earlier install registered,
  // for the uninstaller to remove.
  if (!runValueTried_ && ports_.window.optionTicked(core::InstallerOption::runAtStartup))
    optionsLeft_[core::InstallerOption::runAtStartup] = "y";
  // The option lines come from the options' table, so they are filled after the others.
  core::SetupRecord record;
  record.appName = s.appName;
  record.publisherFolderName = core::isOn(s.createPublisherFolder) ? s.publisherName : "<>";
  record.mainExecutable = s.mainExecutable;
  record.uninstallSettingsOption = s.uninstallSettingsOption;
  record.cleanItAll = s.cleanItAll;
  record.anyFileName = s.anyFileName;
  record.runAtStartupAllUsers = s.runAtStartupAllUsers;
  for (const auto& option : core::kInstallerOptions) record.*option.recordLine = optionLeft(option.option);
  const std::string path = recordFolder() + "\\" + core::kSetupRecordName;
  if (ports_.files.writeFile(path, core::formatSetupRecord(record))) return;
  // Read back, not assumed: a write that failed may have left the earlier record whole or cut it.
  if (entryExisted_) {
    const core::SetupRecordRead earlier = core::readSetupRecord(ports_.files.readFile(path).bytes.value_or(""));
    if (earlier.whole) {
      keepEarlierRecord(path, earlier.record);
      return;
    }
  }
  std::string told = "uninstall record " + path + ": not written, so " + s.appName +
                     " cannot be removed by its uninstaller; its files stay in " + ports_.window.installFolder();
  std::vector<std::string> kept = takeBackRegistration();
  if (!entryExisted_) std::ranges::move(takeBackRecordFiles(), std::back_inserter(kept));
  if (kept.empty()) told += ", and nothing registers it for removal";
  closingProblem(told + couldNotBeTakenBack(kept));
}

// The earlier record still leads the uninstaller, through the entry that stays; only a Run value
// this run wrote and that record does not name goes again, as nothing would remove it.
void installerCore::keepEarlierRecord(const std::string& path, const core::SetupRecord& earlier) {
  const core::InstallerSettings& s = state_.installerSettings;
  std::vector<std::string> kept;
  const bool runValueNamed = earlier.runAtStartupRegistered == "y" &&
                             startupRunKey(earlier.runAtStartupAllUsers) == startupRunKey(s.runAtStartupAllUsers);
  if (!runValueNamed)
    if (const auto stays = takeBackRunValue()) kept.push_back(*stays);
  closingProblem("uninstall record " + path + ": not written, so the earlier record stays and " + s.appName +
                 "'s uninstaller follows it: what this update chose that it does not name stays when " + s.appName +
                 " is removed" + couldNotBeTakenBack(kept));
}

std::string installerCore::couldNotBeTakenBack(const std::vector<std::string>& kept) {
  std::string told;
  for (std::size_t i = 0; i < kept.size(); ++i) told += (i == 0 ? "; " : ", ") + kept[i];
  return kept.empty() ? told : told + " could not be taken back";
}

// An entry whose uninstaller cannot read its record removes nothing: the registration this run made
// for the record goes again, the uninstall entry, App Paths and the Run value, so none outlives it.
std::vector<std::string> installerCore::takeBackRegistration() {
  unregistered_ = true;
  std::vector<std::string> kept = takeBackEntry();
  if (const auto stays = takeBackRunValue()) kept.push_back(*stays);
  return kept;
}

// App Paths that another application registered before a fresh install stays its own.
std::vector<std::string> installerCore::takeBackEntry() {
  const core::InstallerSettings& s = state_.installerSettings;
  EngineRegistry& r = ports_.registry;
  std::vector<std::string> kept;
  const std::string entry = kUninstallRoot + s.appName;
  if (!r.deleteKey(entry)) kept.push_back("the uninstall entry " + entry);
  const std::string appPaths = kAppPathsRoot + s.mainExecutable;
  if (!s.mainExecutable.empty() && (entryExisted_ || !appPathsExisted_) && !r.deleteKey(appPaths))
    kept.push_back("the key " + appPaths);
  return kept;
}

// What stays, or nothing when the value this run wrote is gone or none was written.
std::optional<std::string> installerCore::takeBackRunValue() {
  const core::InstallerSettings& s = state_.installerSettings;
  if (!runValueTried_ || optionLeft(core::InstallerOption::runAtStartup) != "y") return std::nullopt;
  const std::string key = startupRunKey(s.runAtStartupAllUsers);
  if (!ports_.registry.deleteValue(key, s.appName)) return "the value " + s.appName + " in " + key;
  optionsLeft_.erase(core::InstallerOption::runAtStartup);
  return std::nullopt;
}

// A fresh install's record files go with its registration, and the folder when this run made it:
// a record folder left behind would keep the shared data folder in use.
std::vector<std::string> installerCore::takeBackRecordFiles() {
  std::vector<std::string> kept;
  std::vector<std::string> written = recordFiles_;
  // A record file of its own that a failed write cut is this run's too.
  if (recordFolderMade_) written.push_back(core::joinedPathText(recordFolder(), core::kSetupRecordName));
  for (const std::string& file : written)
    if (!ports_.files.deleteFile(file)) kept.push_back("the record file " + file);
  recordFiles_.clear();
  if (recordFolderMade_ && kept.empty() && !ports_.files.removeEmptyFolder(recordFolder()))
    kept.push_back("the record folder " + recordFolder());
  return kept;
}

}  // namespace installer
