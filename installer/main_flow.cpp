// The page flow: the main button's action, Back, and the roll from page to page.
#include <windows.h>

#include <optional>
#include <string>

#include "core/formats/numbers.h"
#include "core/formats/setting_names.h"
#include "core/services/path.h"
#include "forms/program.h"
#include "installer/main.h"
#include "installer/wizard_rules.h"

namespace installer {

bool main::hasLicense() const { return machine_.files.fileExists(state_.packageRoot / "slicense.txt"); }

InstallKind main::installKind() const {
  return decideInstallKind(settings(), machine_.installed.uninstallEntry(settings().appName));
}

void main::Command1_Click() {
  if (startingUp_) return;
  install_actuator();
}

void main::install_actuator() {
  const core::InstallerSettings& s = settings();
  const bool runCaptioned = Command1->Caption().rfind("Run", 0) == 0;

  if (mainzone[2].Visible() && !runCaptioned) {  // Finish
    licenseSkipped = 0;
    Timer2->setEnabled(false);
    screen_end();
    transition(2, 3);
    Label15->setCaption(ending().endPageLine);
    Command1->setVisible(true);
    Command2->setVisible(true);
    Command1->setCaption(runCaption(s.appName));
    Command2->setCaption("Close");
    if (s.mainExecutable.empty()) Command1->setEnabled(false);
    return;
  }
  if (runCaptioned) {
    if (!beginEnding()) return;
    closingSteps();
    // Started in its own folder: the package's folder is removed once the installer ends.
    const std::optional<core::Path> folder = core::Path::from(Text1->Text());
    if (const auto program = folder ? folder->join(s.mainExecutable) : std::nullopt)
      shellOpen(program->text(), "", folder);
    forms::End();
    return;
  }
  if (mainzone[1].Visible()) return startInstallation();

  if (mainzone[0].Visible() && licenseShown(hasLicense(), installKind(), s)) {
    Command1->SetFocus();
    Timer8->setEnabled(false);
    if (!driveTest()) return;
    transition(0, 1);
    if (s.fullLicenseTarget.empty()) Command2->setEnabled(false);
    screen_license();
    Command1->setCaption("I accept these terms");
    Command2->setVisible(true);
    Command2->setCaption(s.fullLicenseButtonCaption);
    isButton2->setEnabled(true);
    Label19->setVisible(false);
    Label10->setVisible(false);
    return;
  }
  if (!driveTest()) return;
  Label19->setVisible(false);
  Label10->setVisible(false);
  currentPage += 1;
  licenseSkipped = 1;
  Timer8->setEnabled(false);
  startInstallation();
}

// From one page frame to the next: rolled by the two timers, or at once.
void main::transition(int from, int to) {
  if (core::isOn(settings().useRollEffect)) {
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Timer4->setEnabled(true);
    return;
  }
  mainzone[from].setVisible(false);
  mainzone[to].setVisible(true);
}

// Nothing is installed straight into the top of a drive, into a folder the system or the
// users cannot do without, or inside or above another application's folder.
bool main::driveTest() {
  if (driveAccepted(Text1->Text())) return installFolderTaken(Text1->Text());
  forms::MsgBox(kInvalidPath, MB_ICONEXCLAMATION | MB_OK);
  return false;
}

void main::startInstallation() {
  // The box holds the location as it came (the default, typed, browsed or registered by an earlier
  // install): it is taken in its one written form before anything is built from it, so the folders
  // made, the record and the uninstall entry all name the folder Windows made, and the uninstaller
  // recognises it. The install kind decision may have put a registered location into the box.
  const std::optional<core::Path> folder = core::Path::from(Text1->Text());
  if (!folder || folder->isShare()) {
    forms::MsgBox(kInvalidPath, MB_ICONEXCLAMATION | MB_OK);
    return;
  }
  if (!installFolderTaken(folder->text()) || !runLockTaken()) return;
  session_.installAs(installKind());
  if (folder->text() != Text1->Text()) Text1->setText(folder->text());
  for (forms::Control* button : std::initializer_list<forms::Control*>{&*Command1, &*Command2, &*isButton2})
    button->setEnabled(false);
  installationStarted_ = true;
  removeCloseCommand();
  Timer8->setEnabled(false);
  for (forms::Control* button : std::initializer_list<forms::Control*>{&*Command1, &*Command2, &*isButton2})
    button->setVisible(false);
  screen_tips();
  forms::DoEvents();
  if (core::isOn(settings().useRollEffect)) {
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    mainzone[0].setLeft(-10000);
    installRequested = true;
    Timer4->setEnabled(true);
    // A window nobody sees (an instant install or an update that runs unseen) takes the roll's
    // steps at once: a step a timer tick, some thirty ticks, would only hold the install back.
    if (!Visible()) rollAtOnce();
    return;
  }
  mainzone[1].setVisible(false);
  mainzone[2].setVisible(true);
  startEngine();
}

// A passive run's window shows here, already on the progress page, its buttons gone: it ends by
// itself once the install has. The other pages go with them and their fields are disabled,
// whatever the road here left of them: the path box, Browse, the packs' opener and the license
// box are nobody's to press or type into, covered or not.
void main::startEngine() {
  if (passive()) {
    for (const int page : {0, 1, 3}) mainzone[page].setVisible(false);
    for (forms::Control* field : std::initializer_list<forms::Control*>{&*Text1, &*isButton1, &*Command6, &*Label8})
      field->setEnabled(false);
    if (!Visible()) Show();
  }
  engine_->start_installation();
}

void main::rollAtOnce() {
  while (Timer4->Enabled()) Timer4_Timer();
  while (Timer5->Enabled()) Timer5_Timer();
}

void main::Timer4_Timer() { rollOut(currentPage - licenseSkipped, currentPage + 1); }

void main::Timer5_Timer() {
  if (!rolledIn(currentPage + 1)) return;
  Command1->setEnabled(true);
  Command2->setEnabled(true);
  if (settings().fullLicenseTarget.empty() && mainzone[1].Visible()) Command2->setEnabled(false);
  if (mainzone[1].Visible()) Label8->SetFocus();
  if (mainzone[3].Visible() && settings().mainExecutable.empty()) Command1->setEnabled(false);
  currentPage += 1;
  if (!mainzone[3].Visible()) mainzone[currentPage + 1].setHeight(kPageHeight);
  // Stopped before the engine starts: the engine lets messages run, and a tick of
  // this timer inside it would roll on to a page that does not exist.
  Timer5->setEnabled(false);
  forms::DoEvents();
  if (installRequested) {
    installRequested = false;
    startEngine();
  }
}

void main::isButton2_Click() {
  if (!mainzone[1].Visible()) return;
  Command2->setEnabled(true);
  Timer8->setEnabled(true);
  mainzone[0].setHeight(kPageHeight);
  currentPage -= 1;
  mainzone[0].setVisible(true);
  mainzone[1].setVisible(false);
  isButton2->setEnabled(false);
  Command1->setCaption("Install");
  Command2->setCaption("Exit");
  Label19->setVisible(core::isOn(settings().showInstalledSize));
  Label10->setVisible(core::isOn(settings().showDiskSpace));
}

void main::Command2_Click() {
  const std::string caption = Command2->Caption();
  if (caption == "Exit") {
    Unload();
  } else if (caption == settings().fullLicenseButtonCaption) {
    const std::string& target = settings().fullLicenseTarget;
    // A file the package names that would lie outside it is not opened.
    if (core::isWebAddress(target))
      shellOpen(target, "", std::nullopt);
    else if (const auto file = state_.packageRoot.join(target))
      shellOpen(file->text(), "", std::nullopt);
  } else if (caption == "Close") {
    if (!beginEnding()) return;
    closingSteps();
    forms::DoEvents();
    Unload();
  }
}

// The close box, once Close is offered, ends the end page as Close does. While the page is ending
// the window stays: the closing steps read its ticks, and the ending closes it.
void main::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (UnloadMode != forms::vbFormControlMenu || (!pageEnding_ && !closeOffered())) return;
  if (!beginEnding()) {
    Cancel = 1;
    return;
  }
  closingSteps();
}

bool main::closeOffered() { return installationStarted_ && Command2->Visible() && Command2->Caption() == "Close"; }

// The end page ends once: the first of Close, Run, the countdown and the close box stops the
// countdown and runs the closing steps. Those let messages run (their message box among them), and
// a press, a tick or a close dispatched then finds the page ending and does nothing.
bool main::beginEnding() {
  if (pageEnding_) return false;
  pageEnding_ = true;
  Timer1->setEnabled(false);
  return true;
}

void main::closingSteps() {
  engine_->runClosingSteps();
  forms::DoEvents();
}

}  // namespace installer
