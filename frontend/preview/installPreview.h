// The installer preview: the installer's wizard played on the open project with
// its texts, pictures and options; it walks through the pages and simulates the
// installation, copying, registering and writing nothing of the application.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/services/folder_roles.h"
#include "core/services/path.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "frontend/preview/preview_rules.h"
#include "frontend/project/project_record.h"
#include "frontend/windows/shared_packs.h"
#include "imaging/control/alpha_picture.h"
#include "wizardui/wizard_pages.h"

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

using wizardui::kLicenseLineCount;
using wizardui::kPageHeight;

class installPreview : public wizardui::WizardPages {
 public:
  // The packs are the ones the packs manager edits.
  installPreview(mainfrm& owner, SharedPacks& packs, PreviewSystem system);
  ~installPreview() override;
  // The wizard dressed on this background, as the themes manager tries one.
  void showBackground(const forms::Picture& background);

  // This window's name of the shared version line.
  forms::Ctl<forms::Label>& Label22 = versionLine;

  // License page.
  FORM_CONTROL(forms::Label, Label8, wizardui::wrapped(wizardui::on(1, 8, 40, 496, 185)));

  // Progress page: the strip under the stage line.
  FORM_CONTROL(forms::PictureBox, Picture1, strip());
  FORM_CONTROL(forms::Shape, Image1, stripMark());

  // Below the pages.
  FORM_CONTROL(forms::CommandButton, Command4,
               forms::hidden(wizardui::belowPages(8, 370, 120, 25, "check available space")));

  // Refills the front end's pack arrays from the project's "packages.cfg".
  void read_packages();
  void diskspace();
  void the_installation();

  // True when the set-up could not read the project; the window then unloads.
  bool setupFailed() const { return setupFailed_; }
  installPackages* chooser() const { return chooser_.get(); }

  // Handlers of the window, its pages and the page slide.
  void Form_Initialize();
  void Form_Load();
  // The progress page lies in front of the other pages whenever the window is activated.
  void Form_Activate() { mainzone[2].ZOrder(0); }
  void Command1_Click();
  void Command2_Click();
  void isButton1_Click();
  void isButton2_Click();
  void Label16_Click();
  void Label16_MouseMove(int, int, float, float);
  void Timer4_Timer();
  void Timer5_Timer();
  // Of the simulated installation.
  void Timer1_Timer();
  void Timer2_Timer();
  void Timer3_Timer();
  // Of the free-space line and the uninstall link.
  void Text1_Change() { diskspace(); }
  void Command4_Click() { diskspace(); }
  void Label10_Click();
  void Label10_MouseMove(int, int, float, float);
  // Of the pack chooser.
  void Command6_Click();

 private:
  static forms::ControlDesign strip();
  static forms::ControlDesign stripMark();

  void bindHandlers();
  bool readSettings();
  void showInstalledCopy();
  bool installPathAccepted();
  bool rollEffect() const;
  void showEndPage();
  void showLicensePage();
  void startInstallation();
  // Nothing when the main window held no project folder when the preview loaded.
  const std::optional<core::Path>& projectFolder() const { return projectFolder_; }
  // The file below the project folder; nothing without one or when the entry would leave it.
  std::optional<core::Path> projectFile(std::string_view entry) const;
  std::string uninstallLink() const { return "Click here to uninstall " + settings_.appName; }

  mainfrm& main_;
  SharedPacks& packs_;
  ProjectRecord project_;                    // as the main window held it when the preview loaded
  std::optional<core::Path> projectFolder_;  // the record's, as a path
  core::InstallerSettings settings_;         // the project's "mainsettings.cfg" as the set-up read it
  PreviewSystem system_;
  std::unique_ptr<installPackages> chooser_;
  std::optional<core::Path> sharedDataFolder_;  // where the uninstall link finds the shared uninstaller
  int currentPage = 0;
  int pageStep = 0;
  int finishCountdown = kFinishCountdownStart;
  bool installPending = false;
  PreviewPage page_ = PreviewPage::welcome;  // the page shown, or sliding in
  bool installedCopy_ = false;               // the machine names an install location for the application
  PreviewNotice notice_ = PreviewNotice::none;
  bool setupFailed_ = false;
};

}  // namespace frontend
