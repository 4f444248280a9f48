/*
 * Builds and loads the installer preview window. The constructor gives WizardPages this window's
 * control names, captions and layout, then binds the handlers. Form_Load reads the open project's
 * folder, mainsettings.cfg and packages.cfg through the main window's files, fills the welcome
 * page, the pack count line and the install path, and unloads the window when the settings are
 * short or packages.cfg is missing, or when the Windows version is refused. The Windows version,
 * decimal separator, free space, special folders and ending the program are asked of
 * PreviewSystem, which machinePreviewSystem answers from the real machine. diskspace derives the
 * notice that the free-space line and the uninstall link follow.
 */
#include "frontend/preview/installPreview.h"

#include <windows.h>

#include <commctrl.h>

#include "core/formats/numbers.h"
#include "core/formats/packs_file.h"
#include "core/formats/registry_names.h"
#include "core/formats/text_lines.h"
#include "core/services/dir_recurse.h"
#include "core/services/install_location.h"
#include "core/services/locale_text.h"
#include "core/services/path.h"
#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "core/services/window_helpers.h"
#include "core/services/windows_version.h"
#include "forms/program.h"
#include "frontend/mainwindow/main_window_project.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/preview/installPackages.h"
#include "frontend/windows/shared_packs.h"
#include "imaging/control/form_picture.h"
#include "wizardui/welcome_dressing.h"

namespace frontend {
namespace {

// A mainsettings.cfg with fewer lines than this makes readSettings report failure.
constexpr std::size_t kSettingsLinesRead = 29;
// The application name is appended to this prefix to form the uninstall key of the application.
constexpr const char* kUninstallKey = core::registry_names::kMachineUninstallPrefix;

// The preview's answers as the location rules ask for them.
class PreviewFolders final : public core::FolderLookup {
 public:
  // Holds only a reference to the system, so it is built as a temporary in the expression that
  // uses it.
  explicit PreviewFolders(const PreviewSystem& system) : system_(system) {}
  std::optional<core::Path> specialFolderPath(core::FolderRole role) const override {
    return core::Path::from(system_.specialFolder(role));
  }

 private:
  const PreviewSystem& system_;
};

}  // namespace

PreviewSystem machinePreviewSystem() {
  return {.windowsVersionName = [] { return core::WindowsVersionName(); },
          .decimalSeparator = core::UserDecimalSeparator,
          .driveFreeSpace = [](const std::string& letter) { return core::DriveFreeSpace(letter); },
          .specialFolder = [](core::FolderRole role) { return core::GetSpecialFolder(role); },
          .endProgram = [] { forms::End(); }};
}

// The design names tie WizardPages' shared controls to this window's own control names, such as
// Label22 for the version line.
installPreview::installPreview(mainfrm& owner, SharedPacks& packs, PreviewSystem system)
    : WizardPages({.startMenuBoxName = "Check1",
                   .desktopBoxName = "Check2",
                   .runAtStartupBoxName = "Check3",
                   .versionLineName = "Label22",
                   .titleHeight = 28,
                   .welcomeTextTop = 36,
                   .welcomeTextHeight = 46,
                   .wrapsLongTexts = true,
                   .optionRowsTop = 84,
                   .startMenuCaption = "Create start menu shortcuts",
                   .quickLaunchCaption = "Create a quicklauch icon",
                   .captionsToggle = false,
                   .rowsNeedMainExecutable = false,
                   .noticeColour = RGB(255, 0, 0),
                   .stageLineTop = 182,
                   .stageCaption = "Copying files...",
                   .spinnerShown = true,
                   .instructionWidth = 440,
                   .separatorTop = 194,
                   .separatorShown = true,
                   .freeSpaceLineLeft = 272,
                   .emptyRowTop = wizardui::kEditionRowTop}),
      main_(owner),
      packs_(packs),
      system_(std::move(system)) {
  bindHandlers();
}

installPreview::~installPreview() = default;

void installPreview::bindHandlers() {
  bind(this, {
                 FORM_HANDLER(Form_Initialize), FORM_HANDLER(Form_Load),         FORM_HANDLER(Form_Activate),
                 FORM_HANDLER(Command1_Click),  FORM_HANDLER(Command2_Click),    FORM_HANDLER(isButton1_Click),
                 FORM_HANDLER(isButton2_Click), FORM_HANDLER(Command4_Click),    FORM_HANDLER(Command6_Click),
                 FORM_HANDLER(Text1_Change),    FORM_HANDLER(Label10_Click),     FORM_HANDLER(Label10_MouseMove),
                 FORM_HANDLER(Label16_Click),   FORM_HANDLER(Label16_MouseMove), FORM_HANDLER(Timer1_Timer),
                 FORM_HANDLER(Timer2_Timer),    FORM_HANDLER(Timer3_Timer),      FORM_HANDLER(Timer4_Timer),
                 FORM_HANDLER(Timer5_Timer),
             });
}

forms::ControlDesign installPreview::strip() {
  forms::ControlDesign design = wizardui::on(2, 8, 200, 496, 5);
  design.scaleMode = forms::ScaleMode::Pixels;
  design.border = false;
  design.backColor = RGB(220, 228, 238);
  return design;
}

forms::ControlDesign installPreview::stripMark() {
  // Placed in Picture1 at its left edge; the_installation moves it right along the strip.
  return {.container = "Picture1",
          .left = 0,
          .top = 0,
          .width = 60,
          .height = 5,
          .foreColor = RGB(47, 109, 181),
          .fillColor = RGB(47, 109, 181)};
}

std::optional<core::Path> installPreview::projectFile(std::string_view entry) const {
  return projectFolder_ ? projectFolder_->join(entry) : std::nullopt;
}

// Set-up.

void installPreview::Form_Initialize() {
  // Registers the common control classes, the progress bar class among them, for the controls of
  // the window.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
}

bool installPreview::readSettings() {
  if (!projectFolder_) return false;
  const std::optional<std::string> bytes = main_.files().readFile(*projectFolder_ / "mainsettings.cfg").bytes;
  if (!bytes) return false;
  // settings_ is filled before the length check, so a short file still leaves its parsed values in
  // settings_.
  settings_ = core::readInstallerSettings(*bytes);
  // A file cut short before the lines the preview reads is no saved project.
  if (core::readLines(*bytes, kSettingsLinesRead).lines.size() < kSettingsLinesRead) return false;
  // Which shortcut offers show depends only on whether the version name is exactly "Windows 7".
  showShortcutOffers(settings_, system_.windowsVersionName() == "Windows 7");
  return true;
}

void installPreview::Form_Load() {
  // Page state is reset so each load starts on the welcome page.
  page_ = PreviewPage::welcome;
  currentPage = 0;
  pageStep = 0;
  project_ = projectOf(main_);
  projectFolder_ = project_.projectFolder;

  // The folder is created when missing, and a failure to create it is ignored.
  sharedDataFolder_ =
      core::sharedDataFolderIn(PreviewFolders(system_).specialFolderPath(core::FolderRole::commonAppData));
  // The preview's pages show without it.
  if (sharedDataFolder_ && !main_.files().folderExists(*sharedDataFolder_))
    (void)main_.files().createFolder(*sharedDataFolder_);
  finishCountdown = kFinishCountdownStart;

  const FrontEndValues& values = main_.values();
  const std::optional<core::Path> box = values.picture("check.png");
  const std::optional<core::Path> tick = values.picture("ok.png");
  if (box && tick) loadOptionPictures(*box, *tick);
  if (const std::optional<core::Path> file = values.picture("spinner.png")) installing->LoadImage_FromFile(*file);
  installing->setRotateEnabled(true);
  if (const std::optional<core::Path> file = values.picture("installpreview.png")) preview->LoadImage_FromFile(*file);

  // A project the saver did not write whole cannot be shown; the window goes.
  if (!readSettings() || !main_.files().fileExists(*projectFolder_ / "packages.cfg")) {
    setupFailed_ = true;
    forms::MsgBox("The project's settings could not be read. Save the project, then simulate again.",
                  MB_OK | MB_ICONEXCLAMATION, "", this);
    // Returning right after Unload keeps the rest of the set-up from touching the unloaded window.
    Unload();
    return;
  }

  setInstruction("Choose your desired options then run " + settings_.appName + " or just exit.");
  Label22->setCaption("Version: " + settings_.appVersion);
  if (core::numericValue(settings_.offerRunAtStartup) == 0) {
    Label18->setVisible(false);
    Line1->setVisible(false);
  }
  // The shared packs are refilled on every load, so earlier ticks in the chooser are replaced by
  // the file's defaults.
  read_packages();
  const SharedPacks& packs = packs_;
  const bool anyPacks = packs.packageCount > 0;
  Label21->setVisible(anyPacks);
  Command6->setVisible(anyPacks);
  if (anyPacks) Label21->setCaption(packsToInstallLine(packs.packagesToInstall, packs.packageCount));
  Label7->setCaption(settings_.licenseTitle);
  const core::Path file = *projectFolder_ / "1.jpg";
  // Without 1.jpg the wizard is dressed on an empty picture.
  showBackground(main_.files().fileExists(file) ? imaging::LoadFormPicture(file) : forms::Picture());
  Label6->setCaption(project_.texts["intro.cfg"]);
  Label12->setCaption(project_.texts["tips.cfg"]);
  setWelcomeText("Welcome to " + settings_.appName +
                 " installation program !\r\nChoose your preferred settings and when " +
                 "you\x92re ready, click install.");
  Label19->setCaption(installedSizeText(settings_.appSize, system_.decimalSeparator()));
  icone->LoadImage_FromFile(*projectFolder_ / "logo.png");
  // This default path stands until showInstalledCopy replaces it with a registered install
  // location.
  Text1->setText(core::defaultInstallPath(settings_.defaultInstallLocation,
                                          {.appName = settings_.appName,
                                           .publisherName = settings_.publisherName,
                                           .publisherFolder = core::numericValue(settings_.createPublisherFolder) == 1},
                                          PreviewFolders(system_), main_.files()));
  Label14->setCaption("Run " + settings_.appName + " at Windows startup");
  // Order matters: showInstalledCopy sets installedCopy_ before Command4_Click runs diskspace,
  // which chooses the notice from it.
  showInstalledCopy();
  Command4_Click();

  if (!windowsAccepted(settings_.minWindowsVersion, system_.windowsVersionName())) {
    forms::MsgBox(windowsRefusal(settings_.appName, settings_.minWindowsVersion), MB_OK, "", this);
    Unload();
    return;
  }
  // An instant install jumps to the second page and presses the main button; Timer1_Timer then
  // unloads the window once the simulation completes.
  if (core::numericValue(settings_.instantInstall) == 1) {
    mainzone[0].setVisible(false);
    mainzone[1].setVisible(true);
    Command1_Click();
  }
}

void installPreview::showBackground(const forms::Picture& background) {
  wizardui::dressWelcomePage(*this, settings_, background);
}

void installPreview::showInstalledCopy() {
  const std::string entry = kUninstallKey + settings_.appName;
  // An installed copy is recognised only by an InstallLocation value under the application's
  // uninstall key.
  installedCopy_ = core::RegistryValueExists(entry, "InstallLocation");
  if (!installedCopy_) return;
  setNotice(kAlreadyInstalled);
  Label17->setVisible(true);
  // The path box shows the registered location and is locked, with the folder button disabled.
  Text1->setText(core::GetRegistryString(entry, "InstallLocation", ""));
  Command1->setCaption("Reinstall");
  isButton1->setEnabled(false);
  Text1->setLocked(true);
  setWelcomeText("Welcome to " + settings_.appName + " installation program !\r\nIt seems that " + settings_.appName +
                 " is already installed on your system ! ");
}

void installPreview::read_packages() {
  SharedPacks& packs = packs_;
  // A missing project folder or file gives empty bytes, so no packs and both counts zero.
  const std::string bytes =
      projectFolder_ ? main_.files().readFile(*projectFolder_ / "packages.cfg").bytes.value_or("") : std::string();
  packs.packs = core::readPacksFile(bytes).records;
  packs.packageCount = packs.packs.size();
  packs.packagesToInstall = 0;
  // Only packs whose flag reads as 1 count toward packagesToInstall.
  for (const core::PackRecord& pack : packs.packs)
    if (core::numericValue(pack.packageInstallByDefault) == 1) packs.packagesToInstall += 1;
}

// Free space and the uninstall link.

void installPreview::diskspace() {
  // The drive is the path's first character; an empty path asks about an empty letter.
  const std::string path = Text1->Text();
  // Free space minus the application size, in whatever unit the two share: 500 free and 120 needed
  // leave 380, so space remains.
  const double free =
      core::numericValue(system_.driveFreeSpace(path.substr(0, 1))) - core::numericValue(settings_.appSize);
  // previewNotice chooses the notice from the installed copy and whether any space remains.
  notice_ = previewNotice(installedCopy_, free > 0);
  if (notice_ == PreviewNotice::noDiskSpace) {
    setNotice(kNoDiskSpace);
    Label17->setVisible(true);
    Command1->setEnabled(false);
  } else {
    Label17->setVisible(false);
    Command1->setEnabled(true);
    Label10->setCaption(freeSpaceText(path, free, system_.decimalSeparator()));
  }
  // For an installed copy the free-space line is replaced by the uninstall link that Label10_Click
  // acts on.
  if (notice_ == PreviewNotice::alreadyInstalled) {
    setNotice(kAlreadyInstalled);
    Label17->setVisible(true);
    Label10->setCaption(uninstallLink());
  }
}

void installPreview::Label10_MouseMove(int, int, float, float) {
  if (notice_ == PreviewNotice::alreadyInstalled) core::SetHandCursor();
}

void installPreview::Label10_Click() {
  if (notice_ != PreviewNotice::alreadyInstalled) return;
  // The front end ends below: the project is saved first, as closing the main window does.
  main_.closingSaveStep();
  const std::string command = core::GetRegistryString(kUninstallKey + settings_.appName, "UninstallString", "");
  // The program ends below whether or not an uninstall command could be formed and started.
  if (const std::optional<ShellCommand> started = uninstallCommand(command, settings_.appName, sharedDataFolder_))
    main_.shellOpen(started->file, started->parameters);
  system_.endProgram();
}

}  // namespace frontend
