// The window's creation and load: the settings read, then the start-up sequence
// that takes the installer from its package to the welcome page.
#include <windows.h>

#include "core/formats/numbers.h"
#include "core/formats/settings_file.h"
#include "core/formats/shared_entries.h"
#include "core/formats/text_lines.h"
#include "core/services/install_location.h"
#include "core/services/locale_text.h"
#include "core/services/path.h"
#include "core/services/system_folder_guard.h"
#include "core/services/window_helpers.h"
#include "core/services/windows_version.h"
#include "forms/program.h"
#include "imaging/control/form_picture.h"
#include "installer/engine_commands.h"
#include "installer/folder_security.h"
#include "installer/install_location.h"
#include "installer/installer_start.h"
#include "installer/main.h"
#include "installer/payload_links.h"
#include "installer/protection_system.h"
#include "installer/refused_name_text.h"
#include "installer/size_text.h"
#include "installer/windows_machine.h"
#include "installer/wizard_rules.h"
#include "wizardui/welcome_dressing.h"

namespace installer {

namespace {

constexpr const char* k64BitOnly = "This package is for 64bit Windows systems only! The installer will now exit.";

}  // namespace

void main::Form_Initialize() { readSettings(); }

void main::readSettings() {
  if (settingsRead_) return;
  settingsRead_ = true;
  state_ = initializeInstaller(state_.packageRoot, machine_.files);
  forms::setAppTitle(kInstallerTitle);
}

// COM starts with the page's content, after the frame has shown: its start costs more than the
// frame. It stays for the program's life, as the engine's shell objects and the pictures do.
void main::Form_Load() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  starts_the_installer();
}

bool main::Windows_version() {
  if (systemRecentEnough(settings(), core::WindowsVersionName())) return true;
  refuse();
  return false;
}

void main::refuse() {
  session_.facts().refused = true;
  forms::End();
}

std::string main::readPackageText(const std::string& name) const {
  const auto file = state_.packageRoot.join(name);
  return file ? machine_.files.readFile(*file).bytes.value_or("") : std::string();
}

std::optional<core::Path> main::machineSharedDataFolder() const {
  return core::sharedDataFolderIn(machine_.folders.specialFolderPath(core::FolderRole::commonAppData));
}

const core::FolderGuard& main::guard() {
  if (!guard_) {
    guard_.emplace(core::systemFolderGuard(machineSharedDataFolder()));
  }
  return *guard_;
}

// The folder judged on this machine as the package will fill it: its listed files and whether the
// folder is a link now.
core::InstallFolderFault main::installFolderFault(const std::string& path) {
  return core::judgeInstallFolder(path,
                                  {guard(), machineSharedDataFolder(), core::listedBelow(packageTexts()),
                                   machine_.folders.specialFolderPath(core::FolderRole::resources), folderProbes()})
      .fault;
}

// What this machine tells of a folder now: whether it is a link, and whether it is there already
// without being the one this application registered.
core::InstallFolderProbes main::folderProbes() {
  return {.isLink = [](const core::Path& folder) { return isFolderLink(folder.text()); },
          .isSomeoneElses =
              [this](const core::Path& folder) {
                if (!machine_.files.folderExists(folder)) return false;
                const UninstallEntry own = machine_.installed.uninstallEntry(settings().appName);
                // A registered location that is no path is no folder this one could be.
                const auto ownFolder = own.installLocationExists ? core::Path::from(own.installLocation) : std::nullopt;
                return !ownFolder || !(guard().within(folder, *ownFolder) && guard().within(*ownFolder, folder));
              }};
}

// Where the user may install: a folder the installation may take that keeps clear of other
// applications' folders. A refused one is told, in the drive test's words where they fit.
bool main::installFolderTaken(const std::string& path) {
  const core::InstallFolderFault fault = installFolderFault(path);
  using enum core::InstallFolderFault;
  // A folder the rule takes is a path.
  const std::optional<core::Path> folder = fault == none ? core::Path::from(path) : std::nullopt;
  if (folder) {
    const std::optional<std::string> other = otherInstallNestedWith(
        *folder, machine_.installed.otherInstallFolders(settings().appName, settings().mainExecutable), guard());
    if (!other) return true;
    forms::MsgBox(nestedInstallText(path, *other, settings().appName), MB_ICONEXCLAMATION | MB_OK);
    return false;
  }
  const bool invalidPath = fault == none || fault == notADrivePath || fault == protectedPlace;
  forms::MsgBox(invalidPath ? std::string(kInvalidPath) : unusableFolderText(path, fault), MB_ICONEXCLAMATION | MB_OK);
  return false;
}

core::PackageTexts main::packageTexts() const {
  core::PackageTexts texts =
      core::packageTextsFrom(settings(), [this](const std::string& name) { return readPackageText(name); });
  core::measurePackContents(texts, machine_.files, state_.packageRoot / "packages");
  return texts;
}

// A package that names more than it may, in its settings or its lists, or whose install location
// is a root or a protected folder, is refused as damaged before anything is written or run.
// What the integrity check opens (the files its settings and its executables list name) is
// judged before the window shows, with that check.
bool main::packageNamesAccepted() {
  // A name broken over two lines would be read as another name, and the settings after it from
  // the wrong lines: the front end refuses such a name, so no package of its has one.
  if (core::settingsLinesBroken(readPackageText("mainsettings.cfg")))
    return packageRefused("mainsettings.cfg: more than " + std::to_string(core::kSettingsLineCount) +
                          " lines, a setting broken over two");
  core::PackageTexts opened;
  opened.settings = settings();
  const std::string executables(core::kExecutablesList.file);
  opened.lists[executables] = readPackageText(executables);
  const std::optional<core::RefusedEntry> refused = core::firstRefusedName(opened);
  return !refused || entryRefused(*refused);
}

// Every entry, and where the package places things, is judged with the page's content, after the
// window's frame has shown: the protected folders take longer to look up and resolve than the
// window takes to make.
bool main::packagePlacesAccepted() {
  const std::optional<core::Path> shared = machineSharedDataFolder();
  const std::optional<core::RefusedEntry> refused = core::firstRefusedPackageText(
      packageTexts(), {machine_.folders, machine_.files, guard(), shared, folderProbes()});
  if (!refused) return true;
  if (refused->fault != core::InstallFolderFault::none) return placeRefused(*refused);
  return entryRefused(*refused);
}

// Always false: a folder the package would write in may not be taken on this machine, which is no
// sign of a changed package, so it is told as what it is.
bool main::placeRefused(const core::RefusedEntry& refused) {
  if (hwnd()) Hide();
  forms::MsgBox(refusedPlaceText(refused) + " The installer will now close.", MB_ICONSTOP | MB_OK);
  return false;
}

// A package as the front end builds it holds its payload folder, and no link in it.
bool main::payloadAccepted() {
  const core::InstallerSettings& s = settings();
  const std::optional<core::Path> folder = payloadFolder(state_.packageRoot, s);
  const std::string name = payloadFolderName(s);
  if (!liesInsidePackage(folder, state_.packageRoot)) return packageRefused("payload folder: " + name);
  if (core::isOn(s.versionedPayload) && !machine_.files.folderExists(*folder))
    return packageRefused("payload folder: " + name + " is missing");
  PayloadJudgement judged = judgePayloadFolder(*folder);
  if (const std::optional<std::string>& link = judged.link) {
    // not a path join: `name + "\\" + *link` the entry as shown, below the package
    return packageRefused("payload folder: " + (link->empty() ? name : name + "\\" + *link) + " is a link");
  }
  if (!Visible()) state_.payloadJudgedUnseen = std::move(judged.entries);
  return true;
}

// Always false: a name Windows reserves is told as such; any other entry as a changed package.
bool main::entryRefused(const core::RefusedEntry& refused) {
  const std::optional<std::string> reserved = reservedNameText(refused);
  if (!reserved) return packageRefused(refused.field + ": " + refused.entry);
  if (hwnd()) Hide();
  forms::MsgBox(*reserved, MB_ICONSTOP | MB_OK);
  return false;
}

// Always false: the package is refused with the field and entry named.
bool main::packageRefused(const std::string& named) {
  if (hwnd()) Hide();
  forms::MsgBox(std::string(kPackageRefused) + "\r\n\r\n" + named, MB_ICONSTOP | MB_OK);
  return false;
}

bool main::passesStartupChecks() {
  if (startupChecked_) return *startupChecked_;
  startupChecked_ = false;
  readSettings();
  const core::InstallerSettings& s = settings();
  // Names first: the integrity check opens the files the settings and the executables list
  // name, and a device name there would stall it.
  if (!packageNamesAccepted() || !packageAccepted({state_.packageRoot, s, hwnd(), forms::appTitle()})) {
    refuse();
    return false;
  }
  if (core::isOn(s.app64bit) && !core::isOn(s.app32bit) && !core::isWindows64(machine_.folders, machine_.files)) {
    forms::MsgBox(k64BitOnly, MB_ICONSTOP | MB_OK);
    refuse();
    return false;
  }
  if (!Windows_version()) return false;
  startupChecked_ = true;
  return true;
}

bool main::waitsOnTheWelcomePage() const {
  const core::InstallerSettings& s = settings();
  return !quiet() && !core::isOn(s.instantInstall) && s.updateMode != "i" &&
         !machine_.processes.IsProcessRunning(core::kUpdateServiceProgram);
}

// The frame shows before the steps run, and messages run inside them (a refusal's box among them):
// a press of Install that reaches the window meanwhile finds no page ready, and is no press.
void main::starts_the_installer() {
  startingUp_ = true;
  Command1->setEnabled(false);
  startUp();
  startingUp_ = false;
}

void main::startUp() {
  if (!passesStartupChecks()) return;
  if (!packagePlacesAccepted() || !payloadAccepted()) {
    refuse();
    return;
  }
  const core::InstallerSettings& s = settings();

  state_.sharedDataFolder = machineSharedDataFolder();
  // ProgramData lets every user add files: the folder gets its own protected list.
  if (const std::optional<core::Path>& shared = state_.sharedDataFolder) {
    const bool sharedDataFolderExisted = machine_.files.folderExists(*shared);
    madeSharedDataFolder_ = makeFolderWithAccess(*shared, kSharedDataFolderAccess) && !sharedDataFolderExisted;
  }

  if (core::isOn(s.offerUpdateService)) {
    for (forms::Control* control : std::initializer_list<forms::Control*>{
             &*zuvologo, &settingsetBlank[5], &settingsetBlank[6], &Label22[5], &Label22[6], &*Label24, &*Line1})
      control->setVisible(true);
    showTicked(settingsetokay[5], true);
    if (core::isOn(s.askBeforeUpdatingDefault)) showTicked(settingsetokay[6], true);
  }

  // The update service marks the application it is updating.
  if (state_.sharedDataFolder && machine_.processes.IsProcessRunning(core::kUpdateServiceProgram)) {
    const std::optional<std::string> marker = machine_.files.readFile(*state_.sharedDataFolder / "updating").bytes;
    if (marker && !core::readLines(*marker, 1).lines.empty() && core::readLines(*marker, 1).lines[0] == s.appName) {
      state_.installerSettings.runAppWhenFinished = std::string("0");
      state_.installerSettings.updateMode = std::string("i");
      state_.installerSettings.silentUpdate = std::string("1");
    }
  }

  // A window that waits on its welcome page shows it: its pictures come now. An instant install
  // or an update may end before its window is ever shown, and then decodes none.
  if (!core::isOn(s.instantInstall) && s.updateMode != "i" && !quiet()) showPictures();
  core::SetWindowIcons(hwnd(), "AAA", true);
  wizardui::dressWelcomePage(*this, s, {});

  if (core::numericValue(s.showInstalledSize) == 0) Label19->setVisible(false);
  if (core::numericValue(s.showDiskSpace) == 0) Label10->setVisible(false);
  countdown = 8;
  currentPage = 0;
  licenseSkipped = 0;

  fillWelcomePage();
  Text1->setText(default_install_path(s.defaultInstallLocation, s, machine_.folders, machine_.files));
  offerShortcuts();
  read_packages();
  if (quiet()) return installQuietly();

  if (diskspace()) {
    Timer8->setEnabled(true);
    const bool nothingBlocks = GetProcesses(settings(), machine_.processes, machine_.installed, *this);
    // The check closes the window or ends the installer for an unattended update
    // that is blocked or changes nothing, and an instant install ends it when done:
    // nothing of the start-up may run after that.
    if (forms::programEnded()) return;
    // A held-back instant install is not started later: its window stays on the welcome page,
    // whose Install button the check enables once nothing blocks.
    if (nothingBlocks && core::isOn(settings().instantInstall)) startInstallingAtOnce();
    if (forms::programEnded()) return;
  }
  if (core::isOn(settings().lockInstallPath)) {
    Text1->setLocked(true);
    isButton1->setEnabled(false);
  }
}

// Once shown, the window may wait on its welcome page while the payload is its user's to
// change: the installation judges it again.
void main::Form_Resize() {
  if (!Visible()) return;
  shownOnce_ = true;
  state_.payloadJudgedUnseen.reset();
  showPictures();
}

void main::showPictures() {
  if (picturesShown_) return;
  picturesShown_ = true;
  loadOptionImages();
  wizardui::showBackground(*this, imaging::LoadFormPicture(state_.packageRoot / core::kBackgroundPictureName));
  icone->LoadImage_FromFile(state_.packageRoot / core::kLogoName);
  if (tipsReached_) loadPreview();
}

// Each picture is decoded once for all the boxes and ticks that show it.
void main::loadOptionImages() {
  const OptionPictures pictures = loadOptionPictures(state_.packageRoot / "check.png", state_.packageRoot / "ok.png");
  for (int i = 0; i < settingsetBlank.count(); ++i) {
    if (pictures.box) settingsetBlank[i].LoadImage_FromImage(*pictures.box);
    if (pictures.tick) settingsetokay[i].LoadImage_FromImage(*pictures.tick);
  }
}

void main::fillWelcomePage() {
  const core::InstallerSettings& s = settings();
  Label23->setCaption("");
  setInstruction("Select your desired options then run " + s.appName + " or just exit.");
  if (s.editionName != "No editions" && core::isOn(s.showEditionName)) Label23->setCaption(s.editionName);
  Label9->setCaption("Version " + s.appVersion);
  setWelcomeText("Welcome to " + s.appName +
                 " installation program !\r\nSelect your preferred settings and when ready, click install.");

  const std::vector<std::string> intro = core::readLines(readPackageText("intro.cfg"), kPageTextLineCount).lines;
  std::copy(intro.begin(), intro.end(), state_.pageTextLines.begin());
  Label6->setCaption(core::writeLines(intro));
}

void main::offerShortcuts() { showShortcutOffers(settings(), core::WindowsVersionName() == "Windows 7"); }

void main::read_packages() {
  state_.packList = core::readPacksFile(readPackageText("packages.cfg")).records;
  state_.packsToInstall = 0;
  for (core::PackRecord& pack : state_.packList) {
    if (settings().updateMode == "i") {
      // An unattended update only updates the packs already on the system.
      const std::optional<core::Path> target =
          resolve_pack_location(pack.packageLocation, core::Path::from(Text1->Text()), machine_.folders);
      if (!target || !machine_.files.folderExists(*target)) pack.packageInstallByDefault = "0";
    } else if (core::packChosen(pack)) {
      state_.packsToInstall += 1;
    }
  }
  state_.packCount = static_cast<int>(state_.packList.size());
  setInstalledSizeLine();
  const bool anyPacks = state_.packCount > 0;
  Label21->setVisible(anyPacks);
  Command6->setVisible(anyPacks);
  if (anyPacks) Label21->setCaption(packsLine(state_.packsToInstall, state_.packCount));
}

void main::setInstalledSizeLine() {
  state_.installedSizeBytes = installedSizeBytes(settings().appSize, state_.packList);
  state_.installedSizeMB = installedSizeMB(state_.installedSizeBytes);
  Label19->setCaption(installedSizeLine(state_.installedSizeMB, core::UserDecimalSeparator()));
}

}  // namespace installer
