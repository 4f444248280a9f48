// The installer's one window: four page frames (welcome, license, progress, end)
// with the option ticks, the path box and its Browse button, the three buttons
// below the pages, and the timers of the countdowns, the spinner and the roll.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/services/folder_roles.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "imaging/control/alpha_picture.h"
#include "installer/blocking_processes.h"
#include "installer/install_location.h"
#include "installer/folder_picker.h"
#include "installer/install_engine.h"
#include "installer/install_kind.h"
#include "installer/installer_state.h"
#include "installer/system_requirements.h"
#include "installer/welcome_page.h"

namespace installer {

class packages;

// The machine as the window's decisions ask it.
struct Machine {
  const core::FolderLookup& folders;
  const FreeSpace& disks;
  const ProcessProbe& processes;
  const InstalledCopy& installed;
};

inline constexpr int kPageHeight = 233;
inline constexpr std::size_t kLicenseLineCount = 51;

class main : public forms::Form, public WelcomePage {
 public:
  main(std::string packageRoot, Machine machine);
  ~main() override;

  // Page frames, stacked by number: a higher element covers a lower one.
  FORM_CONTROL_ARRAY(forms::PictureBox, mainzone, {frame(true), frame(false), frame(false), frame(false)});

  // Welcome page.
  FORM_CONTROL(forms::Label, Label1, on(0, 16, 8, 353, 33, "", titleFont()));
  FORM_CONTROL(imaging::alphaPicture, icone, on(0, 384, 8, 120, 110));
  FORM_CONTROL(forms::Label, Label3, on(0, 24, 40, 361, 41));
  FORM_CONTROL(imaging::alphaPicture, check1, on(0, 16, 80, 17, 17));
  FORM_CONTROL(imaging::alphaPicture, okay, on(0, 16, 80, 26, 16));
  FORM_CONTROL(forms::Label, Label4, on(0, 40, 80, 160, 17, "Create start menu shortcut"));
  FORM_CONTROL(imaging::alphaPicture, alphaPicture2, hidden(on(0, 208, 80, 17, 17)));
  FORM_CONTROL(imaging::alphaPicture, okay4, hidden(on(0, 208, 80, 26, 16)));
  FORM_CONTROL(forms::Label, Label20, hidden(on(0, 232, 80, 180, 17, "Create quick launch shortcut")));
  FORM_CONTROL(imaging::alphaPicture, check2, on(0, 16, 104, 17, 17));
  FORM_CONTROL(imaging::alphaPicture, okay2, hidden(on(0, 16, 104, 26, 16)));
  FORM_CONTROL(forms::Label, Label5, on(0, 40, 104, 150, 17, "Create desktop shortcut"));
  FORM_CONTROL(forms::Label, Label21, hidden(on(0, 200, 104, 145, 17)));
  FORM_CONTROL(forms::CommandButton, Command6, hidden(on(0, 352, 104, 17, 17, ">")));
  FORM_CONTROL(forms::Label, Label17, hidden(on(0, 200, 120, 305, 17)));
  FORM_CONTROL(forms::Label, Label6, on(0, 8, 136, 489, 73));
  FORM_CONTROL(forms::Label, Label2, on(0, 0, 216, 94, 17, "installation path"));
  FORM_CONTROL(forms::TextBox, Text1, on(0, 96, 213, 384, 18));
  FORM_CONTROL(forms::CommandButton, isButton1, on(0, 482, 212, 25, 19, "..."));

  // License page.
  FORM_CONTROL(forms::Label, Label7, on(1, 16, 8, 497, 27, "", titleFont()));
  FORM_CONTROL(forms::TextBox, Label8, licenseBox());

  // Progress page.
  FORM_CONTROL(forms::Label, Label12, on(2, 8, 40, 233, 145));
  FORM_CONTROL(imaging::alphaPicture, preview, on(2, 248, 8, 248, 181));
  FORM_CONTROL(forms::Label, Label13, on(2, 8, 190, 193, 15));
  FORM_CONTROL(imaging::alphaPicture, installing, hidden(on(2, 424, 120, 71, 71)));
  FORM_CONTROL(forms::ProgressBar, pb, on(2, 8, 208, 496, 17));

  // End page.
  FORM_CONTROL(imaging::alphaPicture, check3, hidden(on(3, 40, 40, 17, 17)));
  FORM_CONTROL(imaging::alphaPicture, okay3, hidden(on(3, 40, 40, 26, 16)));
  FORM_CONTROL(forms::Label, Label14, hidden(on(3, 64, 40, 400, 17)));
  // Rows 0 to 4 the settings sets, 5 "Enable auto updates", 6 "Always ask before updating".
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
  FORM_CONTROL(forms::Label, Label18, on(3, 40, 176, 465, 17));
  FORM_CONTROL(forms::Line, Line1, separator());
  FORM_CONTROL(imaging::alphaPicture, zuvologo, hidden(on(3, 32, 192, 16, 16)));
  // Wider than on Windows: the substitute font of other systems needs the room.
  FORM_CONTROL(forms::Label, Label24, hidden(on(3, 420, 192, 73, 17, "What is this?")));
  FORM_CONTROL(forms::Label, Label15, on(3, 8, 216, 497, 17));

  // Page titles: element 0 on the end page, 1 on the progress page.
  FORM_CONTROL_ARRAY(forms::Label, Label11,
                     {on(3, 16, 8, 300, 27, "Finished!", titleFont()),
                      on(2, 16, 8, 300, 27, "Installing", titleFont())});

  // Below the pages.
  FORM_CONTROL(forms::Label, Label23, at(8, 312, 321, 17));
  FORM_CONTROL(forms::Label, Label9, at(8, 328, 321, 17));
  FORM_CONTROL(forms::Label, Label19, at(456, 328, 137, 17));
  FORM_CONTROL(forms::Label, Label16, at(8, 344, 297, 17));
  FORM_CONTROL(forms::Label, Label10, at(312, 344, 281, 17));
  FORM_CONTROL(forms::Label, filecopier, hidden(at(176, 370, 417, 25)));
  FORM_CONTROL(forms::CommandButton, isButton2, disabled(at(232, 370, 49, 25, "<")));
  FORM_CONTROL(forms::CommandButton, Command2, at(288, 370, 113, 25, "Exit"));
  FORM_CONTROL(forms::CommandButton, Command1, at(408, 370, 185, 25, "Install"));

  FORM_CONTROL(forms::Timer, Timer1, {.enabled = false, .interval = 1000});
  FORM_CONTROL(forms::Timer, Timer2, {.enabled = false, .interval = 1000});
  FORM_CONTROL(forms::Timer, Timer3, {.enabled = false, .interval = 50});
  FORM_CONTROL(forms::Timer, Timer4, {.enabled = false, .interval = 1});
  FORM_CONTROL(forms::Timer, Timer5, {.enabled = false, .interval = 1});
  FORM_CONTROL(forms::Timer, Timer8, {.enabled = false, .interval = 4000});
  FORM_CONTROL(forms::Timer, msitimer, {.enabled = false, .interval = 2000});

  // Values the window keeps.
  int currentPage = 0;
  int licenseSkipped = 0;
  int countdown = 8;
  std::array<std::string, kLicenseLineCount> licenseLines;
  std::unique_ptr<cBrowseForFolder> m_oBrowse;
  bool installRequested = false;
  bool installComplete = false;

  InstallerState& state() { return state_; }
  const core::InstallerSettings& settings() const { return state_.installerSettings; }
  // Set before the window loads: an instant install starts the engine during the load.
  void setEngine(std::unique_ptr<InstallEngine> engine) { engine_ = std::move(engine); }
  // Opens files, folders and web addresses, started in `folder` (the installer's
  // own when empty); tests record instead.
  std::function<void(const std::string& file, const std::string& parameters, const std::string& folder)> shellOpen;
  // True when start-up refused the package or the system and ended the program.
  bool refused() const { return refused_; }
  packages* chooser() const { return chooser_.get(); }
  void chooserClosed();

  // Start-up (Form_Load runs it).
  void starts_the_installer();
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

  // An option counts as ticked while its tick is visible.
  static bool ticked(const imaging::alphaPicture& tick) { return tick.Visible(); }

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
  void setTicked(OptionTick tick, bool ticked) override;
  void stopProcessCheck() override;
  void hideWindow() override;
  void startInstallingAtOnce() override;
  void closeWindow() override;
  void endInstaller() override;

  // Handlers.
  void Form_Initialize();
  void Form_Load();
  void Command1_Click();
  void Command2_Click();
  void isButton1_Click();
  void isButton2_Click();
  void Command6_Click();
  void Label21_Click() { Command6_Click(); }
  void Text1_Change() { diskspace(); }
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

  void check1_Click() { showTick(*okay); }
  void check2_Click() { showTick(*okay2); }
  void alphaPicture2_Click() { showTick(*okay4); }
  void check3_Click() { showTick(*okay3); }
  void settingsetBlank_Click(int Index);
  void okay_Click() { hideTick(*okay); }
  void okay2_Click() { hideTick(*okay2); }
  void okay4_Click() { hideTick(*okay4); }
  void okay3_Click();
  void settingsetokay_Click(int Index);
  void Label4_Click() { toggleTick(*okay); }
  void Label5_Click() { toggleTick(*okay2); }
  void Label20_Click() { toggleTick(*okay4); }
  void Label14_Click();
  void Label22_Click(int Index);

 private:
  static forms::ControlSpec frame(bool visible);
  static forms::ControlSpec on(int page, double left, double top, double width, double height, std::string caption = {},
                               std::optional<forms::Font> font = {});
  static forms::ControlSpec at(double left, double top, double width, double height, std::string caption = {});
  static forms::ControlSpec hidden(forms::ControlSpec spec);
  static forms::ControlSpec disabled(forms::ControlSpec spec);
  static forms::ControlSpec licenseBox();
  static forms::ControlSpec separator();
  static forms::Font titleFont();

  void bindHandlers();
  imaging::alphaPicture& tickOf(OptionTick tick);
  void showTick(imaging::alphaPicture& tick);
  void hideTick(imaging::alphaPicture& tick);
  void setTickedOn(imaging::alphaPicture& tick);
  void toggleTick(imaging::alphaPicture& tick);
  void showUpdateAskOption(bool shown);
  void loadOptionImages();
  void fillWelcomePage();
  void offerShortcuts();
  void transition(int from, int to);
  bool driveTest();
  void countdownTick(forms::Timer& timer, bool finishing);
  void startInstallation();
  void rollFrom(int from);
  void closingSteps();
  void refuse();
  bool packagePathsAccepted();
  std::string readPackageText(const std::string& name) const;

  InstallerState state_;
  Machine machine_;
  std::unique_ptr<InstallEngine> engine_;
  std::unique_ptr<packages> chooser_;
  bool refused_ = false;
  bool madeSharedDataFolder_ = false;
  bool installationStarted_ = false;
};

}  // namespace installer
