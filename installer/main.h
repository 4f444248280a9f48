// The installer's one window: four page frames (welcome, license, progress, end)
// with the option ticks, the path box and its Browse button, the three buttons
// below the pages, and the timers of the countdowns, the spinner and the roll.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "forms/controls.h"
#include "forms/form.h"
#include "imaging/control/alpha_picture.h"
#include "installer/blocking_processes.h"
#include "installer/folder_lookup.h"
#include "installer/install_location.h"
#include "installer/folder_picker.h"
#include "installer/install_engine.h"
#include "installer/install_kind.h"
#include "installer/installer_state.h"
#include "installer/system_requirements.h"
#include "installer/welcome_page.h"

namespace installer {

class packages;
class ITaskBarList3;

// The machine as the window's decisions ask it.
struct Machine {
  const FolderLookup& folders;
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

  using AlphaImage = forms::Ctl<imaging::alphaPicture>;
  using AlphaImages = forms::CtlArray<imaging::alphaPicture>;
  using LabelCtl = forms::Ctl<forms::Label>;

  // Page frames, stacked by number: a higher element covers a lower one.
  forms::CtlArray<forms::PictureBox> mainzone{
      this, "mainzone", {frame(true), frame(false), frame(false), frame(false)}};

  // Welcome page.
  LabelCtl Label1{this, "Label1", on(0, 16, 8, 353, 33, "", titleFont())};
  AlphaImage icone{this, "icone", on(0, 384, 8, 120, 110)};
  LabelCtl Label3{this, "Label3", on(0, 24, 40, 361, 41)};
  AlphaImage check1{this, "check1", on(0, 16, 80, 17, 17)};
  AlphaImage okay{this, "okay", on(0, 16, 80, 26, 16)};
  LabelCtl Label4{this, "Label4", on(0, 40, 80, 160, 17, "Create start menu shortcut")};
  AlphaImage alphaPicture2{this, "alphaPicture2", hidden(on(0, 208, 80, 17, 17))};
  AlphaImage okay4{this, "okay4", hidden(on(0, 208, 80, 26, 16))};
  LabelCtl Label20{this, "Label20", hidden(on(0, 232, 80, 180, 17, "Create quick launch shortcut"))};
  AlphaImage check2{this, "check2", on(0, 16, 104, 17, 17)};
  AlphaImage okay2{this, "okay2", hidden(on(0, 16, 104, 26, 16))};
  LabelCtl Label5{this, "Label5", on(0, 40, 104, 150, 17, "Create desktop shortcut")};
  LabelCtl Label21{this, "Label21", hidden(on(0, 200, 104, 145, 17))};
  forms::Ctl<forms::CommandButton> Command6{this, "Command6", hidden(on(0, 352, 104, 17, 17, ">"))};
  LabelCtl Label17{this, "Label17", hidden(on(0, 200, 120, 305, 17))};
  LabelCtl Label6{this, "Label6", on(0, 8, 136, 489, 73)};
  LabelCtl Label2{this, "Label2", on(0, 0, 216, 81, 17, "installation path")};
  forms::Ctl<forms::TextBox> Text1{this, "Text1", on(0, 85, 213, 395, 18)};
  forms::Ctl<forms::CommandButton> isButton1{this, "isButton1", on(0, 482, 212, 25, 19, "...")};

  // License page.
  LabelCtl Label7{this, "Label7", on(1, 16, 8, 497, 27, "", titleFont())};
  forms::Ctl<forms::TextBox> Label8{this, "Label8", licenseBox()};

  // Progress page.
  LabelCtl Label12{this, "Label12", on(2, 8, 40, 233, 145)};
  AlphaImage preview{this, "preview", on(2, 248, 8, 248, 181)};
  LabelCtl Label13{this, "Label13", on(2, 8, 190, 193, 15)};
  AlphaImage installing{this, "installing", hidden(on(2, 424, 120, 71, 71))};
  forms::Ctl<forms::ProgressBar> pb{this, "pb", on(2, 8, 208, 496, 17)};

  // End page.
  AlphaImage check3{this, "check3", hidden(on(3, 40, 40, 17, 17))};
  AlphaImage okay3{this, "okay3", hidden(on(3, 40, 40, 26, 16))};
  LabelCtl Label14{this, "Label14", hidden(on(3, 64, 40, 400, 17))};
  // Rows 0 to 4 the settings sets, 5 "Enable auto updates", 6 "Always ask before updating".
  AlphaImages settingsetBlank{
      this,
      "settingsetBlank",
      {hidden(on(3, 40, 64, 17, 17)), hidden(on(3, 40, 88, 17, 17)), hidden(on(3, 40, 112, 17, 17)),
       hidden(on(3, 40, 136, 17, 17)), hidden(on(3, 40, 160, 17, 17)), hidden(on(3, 56, 192, 17, 17)),
       hidden(on(3, 224, 192, 17, 17))}};
  AlphaImages settingsetokay{
      this,
      "settingsetokay",
      {hidden(on(3, 40, 64, 26, 16)), hidden(on(3, 40, 88, 26, 16)), hidden(on(3, 40, 112, 26, 16)),
       hidden(on(3, 40, 136, 26, 16)), hidden(on(3, 40, 160, 26, 16)), hidden(on(3, 56, 192, 26, 16)),
       hidden(on(3, 224, 192, 26, 16))}};
  forms::CtlArray<forms::Label> Label22{
      this,
      "Label22",
      {hidden(on(3, 64, 64, 400, 17, "Option number 1")), hidden(on(3, 64, 88, 400, 17, "Option number 2")),
       hidden(on(3, 64, 112, 400, 17, "Option number 3")), hidden(on(3, 64, 136, 400, 17, "Option number 4")),
       hidden(on(3, 64, 160, 400, 17, "Option number 5")), hidden(on(3, 80, 192, 140, 17, "Enable auto updates")),
       hidden(on(3, 248, 192, 150, 17, "Always ask before updating"))}};
  LabelCtl Label18{this, "Label18", on(3, 40, 176, 401, 17)};
  forms::Ctl<forms::Line> Line1{this, "Line1", separator()};
  AlphaImage zuvologo{this, "zuvologo", hidden(on(3, 32, 192, 16, 16))};
  LabelCtl Label24{this, "Label24", hidden(on(3, 400, 192, 73, 17, "What is this?"))};
  LabelCtl Label15{this, "Label15", on(3, 8, 216, 497, 17)};

  // Page titles: element 0 on the end page, 1 on the progress page.
  forms::CtlArray<forms::Label> Label11{
      this,
      "Label11",
      {on(3, 16, 8, 300, 27, "Finished!", titleFont()), on(2, 16, 8, 300, 27, "Installing", titleFont())}};

  // Below the pages.
  LabelCtl Label23{this, "Label23", at(8, 312, 321, 17)};
  LabelCtl Label9{this, "Label9", at(8, 328, 321, 17)};
  LabelCtl Label19{this, "Label19", at(456, 328, 137, 17)};
  LabelCtl Label16{this, "Label16", at(8, 344, 297, 17)};
  LabelCtl Label10{this, "Label10", at(312, 344, 281, 17)};
  LabelCtl filecopier{this, "filecopier", hidden(at(176, 370, 417, 25))};
  forms::Ctl<forms::CommandButton> isButton2{this, "isButton2", disabled(at(232, 370, 49, 25, "<"))};
  forms::Ctl<forms::CommandButton> Command2{this, "Command2", at(288, 370, 113, 25, "Exit")};
  forms::Ctl<forms::CommandButton> Command1{this, "Command1", at(408, 370, 185, 25, "Install")};

  forms::Ctl<forms::Timer> Timer1{this, "Timer1", {.enabled = false, .interval = 1000}};
  forms::Ctl<forms::Timer> Timer2{this, "Timer2", {.enabled = false, .interval = 1000}};
  forms::Ctl<forms::Timer> Timer3{this, "Timer3", {.enabled = false, .interval = 50}};
  forms::Ctl<forms::Timer> Timer4{this, "Timer4", {.enabled = false, .interval = 1}};
  forms::Ctl<forms::Timer> Timer5{this, "Timer5", {.enabled = false, .interval = 1}};
  forms::Ctl<forms::Timer> Timer8{this, "Timer8", {.enabled = false, .interval = 4000}};
  forms::Ctl<forms::Timer> msitimer{this, "msitimer", {.enabled = false, .interval = 2000}};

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
  void setEngine(std::unique_ptr<InstallEngine> engine) { engine_ = std::move(engine); }
  // Opens files, folders and web addresses; tests record instead.
  std::function<void(const std::string& file, const std::string& parameters)> shellOpen;
  // True when start-up refused the package or the system and ended the program.
  bool refused() const { return refused_; }
  packages* chooser() const { return chooser_.get(); }
  void chooserClosed();

  // Start-up (Form_Load runs it).
  void starts_the_installer();
  void read_packages();
  bool diskspace();

  // The page flow.
  void install_actuator();
  void screen_license();
  void screen_tips();
  void screen_end();

  // What the engine shows: the page while installing, the full progress, and the
  // end buttons with their countdown.
  void beginInstallationDisplay();
  void completeProgress(ITaskBarList3* taskbar);
  void show_end_buttons();
  bool endPageHasOptions() const;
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
  bool driveTest();
  void startInstallation();
  void rollFrom(int from);
  void closingSteps();
  void refuse();
  std::string readPackageText(const std::string& name) const;

  InstallerState state_;
  Machine machine_;
  std::unique_ptr<InstallEngine> engine_;
  std::unique_ptr<packages> chooser_;
  bool refused_ = false;
};

}  // namespace installer
