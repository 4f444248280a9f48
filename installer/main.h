// The installer's one window: the wizard's pages (wizardui) with what only the installer
// shows: the license box, the settings sets and the update service on the end page, the
// edition line, the copied item's name, and the timers of the process check and the MSI step.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/formats/exit_codes.h"
#include "core/services/folder_guard.h"
#include "core/services/folder_roles.h"
#include "core/services/path.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "imaging/control/alpha_picture.h"
#include "installer/blocking_processes.h"
#include "installer/install_location.h"
#include "installer/folder_picker.h"
#include "installer/install_engine.h"
#include "installer/install_kind.h"
#include "installer/install_session.h"
#include "installer/install_switches.h"
#include "installer/installer_state.h"
#include "core/formats/package_entries.h"
#include "installer/system_requirements.h"
#include "installer/welcome_page.h"
#include "wizardui/wizard_pages.h"

namespace installer {

class packages;

// install.exe's code when it ended without installing, its package not refused: a blocked or
// unchanged unattended update, a window that could not be made, pages left before installing.
inline constexpr int kEndedWithoutInstallingExitCode = core::exit_codes::kNothingDone;
// install.exe's code when the installation stopped before placing anything: its record folder or
// uninstall entry could not be made.
inline constexpr int kInstallStoppedExitCode = core::exit_codes::kStepFailed;

// The machine as the window's decisions ask it; its files take back the shared data folder
// an installer made and did not use.
struct Machine {
  const core::FolderLookup& folders;
  core::FileSystem& files;
  const FreeSpace& disks;
  const ProcessProbe& processes;
  const InstalledCopy& installed;
};

using wizardui::kLicenseLineCount;
using wizardui::kPageHeight;

class main : public wizardui::WizardPages, public WelcomePage {
 public:
  // The window shows `session`, the run it belongs to; without one it keeps a run of its own that
  // reports nothing.
  main(core::Path packageRoot, Machine machine, InstallSession* session = nullptr);
  ~main() override;

  // This window's names of the shared option boxes and version line.
  forms::Ctl<imaging::alphaPicture>& check1 = startMenuBox;
  forms::Ctl<imaging::alphaPicture>& check2 = desktopBox;
  forms::Ctl<imaging::alphaPicture>& check3 = runAtStartupBox;
  forms::Ctl<forms::Label>& Label9 = versionLine;

  // License page.
  FORM_CONTROL(forms::TextBox, Label8, licenseBox());

  // End page: rows 0 to 4 the settings sets, 5 "Enable auto updates", 6 "Always ask before updating".
  FORM_CONTROL_ARRAY(imaging::alphaPicture, settingsetBlank,
                     {hidden(on(3, 40, 64, 17, 17)), hidden(on(3, 40, 88, 17, 17)), hidden(on(3, 40, 112, 17, 17)),
                      hidden(on(3, 40, 136, 17, 17)), hidden(on(3, 40, 160, 17, 17)), hidden(on(3, 56, 192, 17, 17)),
                      hidden(on(3, 224, 192, 17, 17))});
  FORM_CONTROL_ARRAY(imaging::alphaPicture, settingsetokay,
                     {hidden(on(3, 40, 64, 26, 16)), hidden(on(3, 40, 88, 26, 16)), hidden(on(3, 40, 112, 26, 16)),
                      hidden(on(3, 40, 136, 26, 16)), hidden(on(3, 40, 160, 26, 16)), hidden(on(3, 56, 192, 26, 16)),
                      hidden(on(3, 224, 192, 26, 16))});
  FORM_CONTROL_ARRAY(
      forms::Label, Label22,
      {hidden(on(3, 64, 64, 400, 17, "Option number 1")), hidden(on(3, 64, 88, 400, 17, "Option number 2")),
       hidden(on(3, 64, 112, 400, 17, "Option number 3")), hidden(on(3, 64, 136, 400, 17, "Option number 4")),
       hidden(on(3, 64, 160, 400, 17, "Option number 5")), hidden(on(3, 80, 192, 140, 17, "Enable auto updates")),
       hidden(on(3, 248, 192, 166, 17, "Always ask before updating"))});
  FORM_CONTROL(imaging::alphaPicture, zuvologo, hidden(on(3, 32, 192, 16, 16)));
  // Wider than on Windows: the substitute font of other systems needs the room.
  FORM_CONTROL(forms::Label, Label24, hidden(on(3, 420, 192, 73, 17, "What is this?")));

  // Below the pages.
  FORM_CONTROL(forms::Label, Label23,
               wizardui::belowPages(wizardui::kLinesLeft, wizardui::kEditionRowTop, 321, wizardui::kLineHeight));
  FORM_CONTROL(forms::Label, filecopier, hidden(wizardui::belowPages(176, 370, 417, 25)));

  FORM_CONTROL(forms::Timer, Timer8, {.enabled = false, .interval = 4000});
  FORM_CONTROL(forms::Timer, msitimer, {.enabled = false, .interval = 2000});

  // Values the window keeps.
  int currentPage = 0;
  int licenseSkipped = 0;
  int countdown = 8;
  std::array<std::string, kLicenseLineCount> licenseLines;
  std::unique_ptr<cBrowseForFolder> m_oBrowse;
  bool installRequested = false;

  InstallerState& state() { return state_; }
  const core::InstallerSettings& settings() const { return state_.installerSettings; }
  // Set before the window loads: an instant install starts the engine during the load.
  void setEngine(std::unique_ptr<InstallEngine> engine) { engine_ = std::move(engine); }
  // Opens files, folders and web addresses, started in `folder` (the installer's
  // own when there is none); tests record instead.
  std::function<void(const std::string& target, const std::string& parameters, const std::optional<core::Path>& folder)>
      shellOpen;
  // Takes the machine's one install-or-removal lock as the install starts (a quiet run: at its
  // first check), held to the end of the program; false while another run holds it. install.exe
  // takes the real lock; a window in a test takes none.
  std::function<bool()> takeRunLock = [] { return true; };
  InstallSession& session() { return session_; }
  const InstallSession& session() const { return session_; }
  // True when start-up refused the package or the system and ended the program.
  bool refused() const { return session_.facts().refused; }
  // The window has been shown at least once.
  bool shownOnce() const { return shownOnce_; }
  // A run without a person (the session's switches answer the welcome page), and one of them that
  // shows the install's progress page, and nothing before it.
  bool quiet() const { return session_.unattended(); }
  bool passive() const { return session_.passive(); }
  // A completed installation: whether anything could not be done, and the report's lines of what
  // was placed and registered.
  bool completedWithProblems() const { return engine_->completedWithProblems(); }
  // The run's ending as the session computes it from what the steps told.
  RunEnding ending() const;
  void reportInstalled(core::RunReport& report) const { engine_->reportInstalled(report); }
  std::vector<core::StepOutcome> stepOutcomes() const { return engine_->stepOutcomes(); }
  packages* chooser() const { return chooser_.get(); }
  // The path box's text and the notice line as the run holds them, kept as they change: what the
  // install and the quiet road read, never the controls.
  const WelcomeChoices& choices() const { return choices_; }
  // This run made the shared data folder (the record folders' and the shared programs' own).
  bool madeSharedDataFolder() const { return madeSharedDataFolder_; }

  // Start-up (Form_Load runs it).
  void starts_the_installer();
  // The start-up's checks that can end the program before its window shows (the package's names
  // and integrity, a 64-bit package, the Windows version), run once: before the window exists
  // when install.exe runs them first, else by the start-up. False when the program has ended.
  bool passesStartupChecks();
  // True when the run shows its welcome page and waits there: no instant install, no
  // update the update service may have started.
  bool waitsOnTheWelcomePage() const;
  void read_packages();
  // False when the system is older than the package allows; the installer has then ended.
  bool Windows_version();
  bool diskspace();

  // The page flow.
  void install_actuator();
  void screen_license();
  void screen_tips();
  void screen_end();

  // What the engine shows: the end buttons with their countdown.
  void show_end_buttons(bool endPageHasOptions);
  // A settings-set row of the end page; a locked row's tick cannot be removed.
  void showSettingsSetRow(int index, const std::string& caption, bool ticked, bool locked);
  // installedSizeBytes and installedSizeMB from the chosen packs, and the line showing them.
  void setInstalledSizeLine();

  // WelcomePage
  std::string installPath() const override;
  void setInstallPath(const std::string& path) override;
  void setInstallPathEnabled(bool enabled) override;
  void lockInstallPath() override;
  void setBrowseEnabled(bool enabled) override;
  void setNoticeCaption(const std::string& caption) override;
  void setNoticeColour(Rgb colour) override;
  void setNoticeVisible(bool visible) override;
  void setActionCaption(const std::string& caption) override;
  void setActionEnabled(bool enabled) override;
  void setWelcomeText(const std::string& text) override;
  void setVersionLine(const std::string& text) override;
  void setEditionLine(const std::string& text) override;
  void setSpaceLine(const std::string& text) override;
  void setTicked(core::InstallerOption option, bool ticked) override;
  void stopProcessCheck() override;
  void hideWindow() override;
  void startInstallingAtOnce() override;
  void closeWindow() override;
  void endInstaller() override;

  // Handlers.
  void Form_Initialize();
  void readSettings();
  void Form_Load();
  void Form_Resize();
  void Form_QueryUnload(int& Cancel, int UnloadMode);
  void Command1_Click();
  void Command2_Click();
  void isButton1_Click();
  void isButton2_Click();
  void Command6_Click();
  void Label21_Click() { Command6_Click(); }
  void Text1_Change();
  void Text1_LostFocus();
  void Label2_Click();
  void Label16_Click();
  void Label10_Click();
  void Label24_Click();
  void Label2_MouseMove(int, int, float, float);
  void Label24_MouseMove(int, int, float, float);
  void Label10_MouseMove(int, int, float, float);
  void Label16_MouseMove(int, int, float, float);
  void Timer1_Timer();
  void Timer2_Timer();
  void Timer3_Timer();
  void Timer4_Timer();
  void Timer5_Timer();
  void Timer8_Timer();
  void msitimer_Timer() { engine_->msitimer_Timer(); }

  void settingsetBlank_Click(int Index);
  void settingsetokay_Click(int Index);
  void Label22_Click(int Index);

 private:
  static forms::ControlDesign on(int page, double left, double top, double width, double height,
                                 std::string caption = {}) {
    return wizardui::on(page, left, top, width, height, std::move(caption));
  }
  static forms::ControlDesign hidden(forms::ControlDesign design) { return forms::hidden(std::move(design)); }
  static forms::ControlDesign licenseBox();

  void bindHandlers();
  void showTick(imaging::alphaPicture& tick);
  void hideTick(imaging::alphaPicture& tick);
  void toggleTick(imaging::alphaPicture& tick);
  void showUpdateAskOption(bool shown);
  void showPictures();
  void loadPreview();
  void loadOptionImages();
  void fillWelcomePage();
  void offerShortcuts();
  void transition(int from, int to);
  void rollAtOnce();
  bool driveTest();
  void countdownTick(forms::Timer& timer, bool finishing);
  void startInstallation();
  void startEngine();
  void startUp();
  bool beginEnding();
  bool closeOffered();
  void closingSteps();
  void refuse();
  core::PackageTexts packageTexts() const;
  bool packageNamesAccepted();
  bool packagePlacesAccepted();
  bool payloadAccepted();
  bool packageRefused(const std::string& named);
  bool entryRefused(const core::RefusedEntry& refused);
  std::string readPackageText(const std::string& name) const;
  std::optional<core::Path> machineSharedDataFolder() const;
  const core::FolderGuard& guard();
  core::InstallFolderFault installFolderFault(const std::string& path);
  core::InstallFolderProbes folderProbes();
  bool installFolderTaken(const std::string& path);
  bool placeRefused(const core::RefusedEntry& refused);

  bool hasLicense() const;
  // What the machine's uninstall entry makes of this package now.
  InstallKind installKind() const;
  void installQuietly();
  // Takes the machine's one install-or-removal lock; false, with the run ended and told why, when
  // another run holds it.
  bool runLockTaken();
  // False when the switches were refused and the run has ended.
  bool folderSwitchTaken(bool pathFixed);
  bool optionSwitchTaken();
  bool packSwitchTaken();
  bool quietFolderTaken();
  void endQuietly(int code, const std::string& why);

  std::unique_ptr<InstallSession> ownSession_;
  InstallSession& session_;
  WelcomeChoices choices_;
  InstallerState state_;
  Machine machine_;
  std::unique_ptr<InstallEngine> engine_;
  std::unique_ptr<packages> chooser_;
  std::optional<core::FolderGuard> guard_;  // built once: it looks up and resolves every protected folder
  bool settingsRead_ = false;
  bool picturesShown_ = false;
  bool tipsReached_ = false;
  std::optional<bool> startupChecked_;
  bool madeSharedDataFolder_ = false;
  bool installationStarted_ = false;
  // The start-up steps run: the page is not ready for a press of Install.
  bool startingUp_ = false;
  bool shownOnce_ = false;
  // One of Close, Run, the countdown or the close box has begun to end the end page.
  bool pageEnding_ = false;
};

}  // namespace installer
