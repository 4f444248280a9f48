// The installer preview: the installer's wizard played on the open project with
// its texts, pictures and options; it walks through the pages and simulates the
// installation, copying, registering and writing nothing of the application.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/services/folder_roles.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "frontend/preview/preview_rules.h"
#include "imaging/control/alpha_picture.h"

namespace frontend {

class mainfrm;
class installPackages;

// What the preview asks of the machine; tests replace single answers.
struct PreviewSystem {
  std::function<std::string()> windowsVersionName;
  std::function<std::string()> decimalSeparator;
  std::function<std::string(const std::string& driveLetter)> driveFreeSpace;
  std::function<std::string(core::FolderRole role)> specialFolder;
  // Ends the front end after the uninstall link started its command.
  std::function<void()> endProgram;
};
PreviewSystem machinePreviewSystem();

inline constexpr int kPreviewPageHeight = 233;
inline constexpr std::size_t kPreviewLicenseLines = 51;

class installPreview : public forms::Form {
 public:
  installPreview(mainfrm& owner, PreviewSystem system = machinePreviewSystem());
  ~installPreview() override;

  // Page frames: 0 welcome, 1 license, 2 progress, 3 end; a higher one covers a lower one.
  FORM_CONTROL_ARRAY(forms::PictureBox, mainzone, {page(true), page(false), page(false), page(false)});

  // Welcome page.
  FORM_CONTROL(forms::Label, Label1, on(0, 16, 8, 353, 28, "", titleFont()));
  FORM_CONTROL(imaging::alphaPicture, icone, on(0, 384, 8, 120, 110));
  FORM_CONTROL(forms::Label, Label3, wrapped(on(0, 24, 36, 361, 46)));
  FORM_CONTROL(imaging::alphaPicture, Check1, on(0, 16, 84, 17, 17));
  FORM_CONTROL(imaging::alphaPicture, okay, on(0, 16, 84, 26, 16));
  FORM_CONTROL(forms::Label, Label4, on(0, 40, 84, 160, 17, "Create start menu shortcuts"));
  FORM_CONTROL(imaging::alphaPicture, alphaPicture2, on(0, 208, 84, 17, 17));
  FORM_CONTROL(imaging::alphaPicture, okay4, forms::hidden(on(0, 208, 84, 26, 16)));
  FORM_CONTROL(forms::Label, Label20, forms::hidden(on(0, 232, 84, 180, 17, "Create a quicklauch icon")));
  FORM_CONTROL(imaging::alphaPicture, Check2, on(0, 16, 108, 17, 17));
  FORM_CONTROL(imaging::alphaPicture, okay2, on(0, 16, 108, 26, 16));
  FORM_CONTROL(forms::Label, Label5, on(0, 40, 108, 150, 17, "Create desktop shortcut"));
  FORM_CONTROL(forms::Label, Label21, forms::hidden(on(0, 200, 108, 145, 17)));
  FORM_CONTROL(forms::CommandButton, Command6, forms::hidden(on(0, 352, 108, 17, 17, ">")));
  FORM_CONTROL(forms::Label, Label17, forms::hidden(red(on(0, 200, 124, 305, 17))));
  FORM_CONTROL(forms::Label, Label6, on(0, 8, 140, 489, 69));
  FORM_CONTROL(forms::Label, Label2, on(0, 0, 216, 94, 17, "installation path"));
  FORM_CONTROL(forms::TextBox, Text1, on(0, 96, 213, 384, 18));
  FORM_CONTROL(forms::CommandButton, isButton1, on(0, 482, 212, 25, 19, "..."));

  // License page.
  FORM_CONTROL(forms::Label, Label7, on(1, 16, 8, 497, 27, "", titleFont()));
  FORM_CONTROL(forms::Label, Label8, wrapped(on(1, 8, 40, 496, 185)));

  // Progress page.
  FORM_CONTROL(forms::Label, Label12, wrapped(on(2, 8, 40, 233, 145)));
  FORM_CONTROL(imaging::alphaPicture, preview, on(2, 248, 8, 248, 181));
  FORM_CONTROL(forms::Label, Label13, on(2, 8, 182, 193, 15, "Copying files..."));
  FORM_CONTROL(imaging::alphaPicture, installing, on(2, 424, 120, 71, 71));
  FORM_CONTROL(forms::PictureBox, Picture1, strip());
  FORM_CONTROL(forms::Shape, Image1, stripMark());
  FORM_CONTROL(forms::ProgressBar, pb, on(2, 8, 208, 496, 17));

  // End page.
  FORM_CONTROL(imaging::alphaPicture, Check3, forms::hidden(on(3, 40, 40, 17, 17)));
  FORM_CONTROL(imaging::alphaPicture, okay3, forms::hidden(on(3, 40, 40, 26, 16)));
  FORM_CONTROL(forms::Label, Label14, forms::hidden(on(3, 64, 40, 400, 17)));
  FORM_CONTROL(forms::Label, Label18, on(3, 40, 176, 440, 17));
  FORM_CONTROL(forms::Line, Line1, separator());
  FORM_CONTROL(forms::Label, Label15, on(3, 8, 216, 497, 17));

  // Page titles: element 0 on the end page, 1 on the progress page.
  FORM_CONTROL_ARRAY(forms::Label, Label11,
                     {on(3, 16, 8, 300, 27, "Finished!", titleFont()),
                      on(2, 16, 8, 300, 27, "Installing", titleFont())});

  // Below the pages.
  FORM_CONTROL(forms::Label, Label22, below(8, 328, 321, 17));
  FORM_CONTROL(forms::Label, Label19, below(456, 328, 137, 17));
  FORM_CONTROL(forms::Label, Label16, below(8, 344, 257, 17));
  FORM_CONTROL(forms::Label, Label10, below(272, 344, 321, 17));
  FORM_CONTROL(forms::CommandButton, Command4, forms::hidden(below(8, 370, 120, 25, "check available space")));
  FORM_CONTROL(forms::CommandButton, isButton2, forms::disabled(below(232, 370, 49, 25, "<")));
  FORM_CONTROL(forms::CommandButton, Command2, below(288, 370, 113, 25, "Exit"));
  FORM_CONTROL(forms::CommandButton, Command1, below(408, 370, 185, 25, "Install"));

  FORM_CONTROL(forms::Timer, Timer1, {.enabled = false, .interval = 1000});
  FORM_CONTROL(forms::Timer, Timer2, {.enabled = false, .interval = 1000});
  FORM_CONTROL(forms::Timer, Timer3, {.enabled = false, .interval = 50});
  FORM_CONTROL(forms::Timer, Timer4, {.enabled = false, .interval = 1});
  FORM_CONTROL(forms::Timer, Timer5, {.enabled = false, .interval = 1});

  // Public members the set-up fills from "mainsettings.cfg".
  std::string oneClickInstall;
  std::string author;
  std::string authorpath;
  std::string myuninstallpath;
  std::string webSite;
  std::string estimatedSize;
  std::string programTitle;
  std::string shotcutTip;
  std::string licensePath;
  int i = 0;
  std::string mainexecutable;
  std::string norepair, noModify;
  std::string appVersion;
  std::string desktop;
  std::string startmenu;
  std::string startupAvailable;
  std::string startupChecked;
  std::string quicklaunchAvailable, quicklaunchChecked;
  std::string fullLicensecaption;
  std::string licenseCaption;
  std::string windowsCompatibility;

  // Refills the front end's pack arrays from the project's "packages.cfg".
  void read_packages();
  void diskspace();
  void the_installation();

  // True when the set-up could not read the project; the window then unloads.
  bool setupFailed() const { return setupFailed_; }
  installPackages* chooser() const { return chooser_.get(); }
  // The chooser closed itself after losing the focus.
  void chooserClosed() { Command6->setCaption(">"); }
  // A row counts as ticked while its tick is visible.
  static bool ticked(const imaging::alphaPicture& tick) { return tick.Visible(); }

  // Handlers.
  void Form_Initialize();
  void Form_Load();
  // The progress page lies in front of the other pages whenever the window is activated.
  void Form_Activate() { mainzone[2].ZOrder(0); }
  void Command1_Click();
  void Command2_Click();
  void isButton1_Click();
  void isButton2_Click();
  void Command4_Click() { diskspace(); }
  void Command6_Click();
  void Text1_Change() { diskspace(); }
  void Label10_Click();
  void Label10_MouseMove(int, int, float, float);
  void Label16_Click();
  void Label16_MouseMove(int, int, float, float);
  void Timer1_Timer();
  void Timer2_Timer();
  void Timer3_Timer();
  void Timer4_Timer();
  void Timer5_Timer();
  void Check1_Click() { showTick(*okay); }
  void Check2_Click() { showTick(*okay2); }
  void alphaPicture2_Click() { showTick(*okay4); }
  void Check3_Click() { showTick(*okay3); }
  void okay_Click() { hideTick(*okay); }
  void okay2_Click() { hideTick(*okay2); }
  void okay4_Click() { hideTick(*okay4); }
  void okay3_Click() { hideTick(*okay3); }

 private:
  static forms::ControlSpec page(bool visible);
  static forms::ControlSpec on(int page, double left, double top, double width, double height, std::string caption = {},
                               std::optional<forms::Font> font = {});
  static forms::ControlSpec below(double left, double top, double width, double height, std::string caption = {});
  static forms::ControlSpec red(forms::ControlSpec spec);
  static forms::ControlSpec wrapped(forms::ControlSpec spec);
  static forms::ControlSpec strip();
  static forms::ControlSpec stripMark();
  static forms::ControlSpec separator();
  static forms::Font titleFont();

  void bindHandlers();
  bool readSettings();
  void showPageBackgrounds();
  void showOptions(const std::string& startMenuDefault, const std::string& desktopDefault);
  void showInstalledCopy();
  void showTick(imaging::alphaPicture& tick);
  void hideTick(imaging::alphaPicture& tick);
  bool installPathAccepted();
  bool rollEffect() const;
  void showEndPage();
  void showLicensePage();
  void startInstallation();
  std::string projectFolder() const;
  std::string uninstallLink() const { return "Click here to uninstall " + programTitle; }

  mainfrm& main_;
  PreviewSystem system_;
  std::unique_ptr<installPackages> chooser_;
  std::string defaultInstallLocation_;
  std::string useRollEffect_;
  int currentPage = 0;
  int pageStep = 0;
  int finishCountdown = kFinishCountdownStart;
  bool installPending = false;
  std::array<std::string, kPreviewLicenseLines> licenseLines;
  bool setupFailed_ = false;
};

}  // namespace frontend
