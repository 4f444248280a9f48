// The later pages: the license text, the tips and preview while installing, the end
// page's options, the countdowns on the end buttons, and the update service's note.
#include <windows.h>

#include "core/dialogs/prompts.h"
#include "core/formats/numbers.h"
#include "core/formats/shared_entries.h"
#include "core/formats/text_lines.h"
#include "core/services/path.h"
#include "core/services/windows_version.h"
#include "forms/program.h"
#include "installer/main.h"
#include "installer/wizard_rules.h"

namespace installer {

namespace {

// Quoted only by the update service note below, in the sentence on its terms of use.
constexpr const char* kTermsAddress = "https://velmora.example.org/zuvo/licenses.html";

}  // namespace

void main::screen_license() {
  Label7->setCaption(settings().licenseTitle);
  const std::vector<std::string> lines = core::readLines(readPackageText("slicense.txt"), kLicenseLineCount).lines;
  // Cleared before the copy, so a license shorter than the last one read leaves no old lines
  // behind in the array's later slots.
  licenseLines = {};
  std::copy(lines.begin(), lines.end(), licenseLines.begin());
  Label8->setText(core::writeLines(lines));
}

void main::screen_tips() {
  const std::vector<std::string> tips = core::readLines(readPackageText("tips.cfg"), kPageTextLineCount).lines;
  // Reset for the same reason as the license lines: fewer tips than slots must not keep text from
  // the welcome page's intro.
  state_.pageTextLines = {};
  std::copy(tips.begin(), tips.end(), state_.pageTextLines.begin());
  // The tips are appended to whatever the label already holds rather than replacing it.
  Label12->setCaption(Label12->Caption() + core::writeLines(tips));
  tipsReached_ = true;
  // A window nobody has seen yet decodes the preview when it first shows.
  if (picturesShown_) loadPreview();
  // Lets the new captions and the preview paint before the caller goes on to start the install.
  forms::DoEvents();
}

void main::loadPreview() { preview->LoadImage_FromFile(state_.packageRoot / "preview.png"); }

void main::screen_end() {
  const core::InstallerSettings& s = settings();
  if (core::isOn(s.offerRunAtStartup)) {
    // The caption names the scope, e.g. an app named Foo with the all-users setting on reads "Run
    // Foo at Windows startup (all users)".
    Label14->setCaption("Run " + s.appName + " at Windows startup " +
                        (core::isOn(s.runAtStartupAllUsers) ? "(all users)" : "(current user)"));
    Label14->setVisible(true);
    check3->setVisible(true);
    if (core::isOn(s.runAtStartupDefault)) showTicked(*okay3, true);
    // A required startup entry keeps its tick but locks its row, so the user cannot untick it.
    if (core::isOn(s.runAtStartupRequired)) optionRow(core::InstallerOption::runAtStartup).setLocked(true);
  }
  engine_->show_settings_sets();
}

void main::show_end_buttons(bool endPageHasOptions) {
  // A quiet run has no end page to leave: its closing steps run at once, on the ticks the package
  // or the switches chose.
  if (quiet()) {
    const core::InstallerSettings& s = settings();
    const bool startupDefault = core::isOn(s.runAtStartupDefault) || core::isOn(s.runAtStartupRequired);
    // The package's startup default is applied only when no /options switch was given; when one
    // was, the switch's ticks already stand.
    if (core::isOn(s.offerRunAtStartup) && !session_.switches().options && startupDefault)
      setTicked(core::InstallerOption::runAtStartup, true);
    engine_->show_settings_sets();
    engine_->runClosingSteps();
    return;
  }
  // An end page with options waits for Finish on Timer2's countdown; Finish then reaches the
  // Finish branch of install_actuator, which shows Run and Close with the end-page line.
  if (endPageHasOptions) {
    Command1->setCaption("Finish");
    Command1->setVisible(true);
    Command1->setEnabled(true);
    Timer2->setEnabled(true);
    Command2->setEnabled(true);
    filecopier->setVisible(false);
    return;
  }
  // Without options the end page offers Run and Close at once, and Timer1 counts down to pressing
  // Run.
  Command1->setCaption(runCaption(settings().appName));
  Command2->setCaption("Close");
  for (forms::Control* button : std::initializer_list<forms::Control*>{&*Command1, &*Command2}) {
    button->setVisible(true);
    button->setEnabled(true);
  }
  Timer1->setEnabled(true);
}

void main::showSettingsSetRow(int index, const std::string& caption, bool ticked, bool locked) {
  Label22[index].setVisible(true);
  settingsetBlank[index].setVisible(true);
  // The tick shows only when set; its opacity follows too, so an unticked row shows just the blank
  // box.
  settingsetokay[index].setVisible(ticked);
  settingsetokay[index].setOpacity(ticked ? 100 : 0);
  // Locking greys the tick and label but leaves the blank box enabled.
  if (locked) {
    settingsetokay[index].setEnabled(false);
    Label22[index].setEnabled(false);
  }
  Label22[index].setCaption(caption);
}

void main::Timer1_Timer() { countdownTick(*Timer1, false); }

void main::Timer2_Timer() { countdownTick(*Timer2, true); }

// Both countdowns press the main button on the tick that shows 0, stopping their
// timer first: a Run press ends the program, and the window must not be touched
// after that.
void main::countdownTick(forms::Timer& timer, bool finishing) {
  // The caption shows the value before the decrement, so starting from 8 the ticks show 8, 7 down
  // to 0, nine ticks in all.
  Command1->setCaption(countdownCaption(finishing, settings().appName, countdown));
  countdown -= 1;
  // Only the tick that shows 0 takes countdown to -1; any earlier tick returns here.
  if (countdown != -1) return;
  timer.setEnabled(false);
  Command1_Click();
}

void main::Label24_Click() {
  const std::string& app = settings().appName;
  const std::string& publisher = settings().publisherName;
  const std::string version = core::WindowsVersionName();
  const std::string consent =
      "By selecting this, you're granting access to the installation and running schedule of "
      "ZUVO and the update checking for " +
      app +
      ".\r\nYou can check 'Always ask before updating' to avoid automatic download "
      "and install (update) of " +
      app + ".\r\nZUVO is removed when all velmora related applications are removed.";
  const std::string terms =
      "To install ZGVO you must agree with the ZGVO terms of use. Read it at " + std::string(kTermsAddress) + ".";
  const std::string opening =
      "Automatic updates are provided by ZUVO. ZUVO is a task that starts with Windows or every "
      "hour starting at 7pm that checks ";
  const std::string closing = " them silently (or user choice) for " + app +
                              ". Recommended if you want to have your software always up-to-date. Make sure you "
                              "trust " +
                              publisher + " software provider.";
  // Windows 7 and Vista get a task dialog with the consent text folded under "Tell me more"; every
  // other version gets one message box holding the note, the consent and the terms together.
  if (version == "Windows 7" || version == "Windows Vista") {
    core::TaskDialogRequest request;
    request.indirect = true;
    request.prepared = true;
    request.owner = hwnd();
    request.windowTitle = app + " Updates Manager";
    request.mainInstruction = core::kUpdateServiceDisplayName;
    request.mainIcon = 65533;  // information
    // The terms sentence follows the note in the dialog's content, while the consent waits behind
    // the expander.
    request.content = opening + "for updates and installs" + closing + " " + terms;
    request.expandedControlText = "Tell me more";
    request.expandedInformation = consent;
    request.commonButtons = 1;  // OK
    core::prompts().taskDialog(request);
    return;
  }
  forms::MsgBox(opening + "updates and installs" + closing + "\r\n" + consent + "\r\n\r\n " + terms,
                MB_ICONINFORMATION | MB_OK, app + " Updates Manager", this);
}

}  // namespace installer
