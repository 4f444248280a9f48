/*
 * Runs the installer's one window. WizardPages supplies the pages, and this class adds the license
 * box, the end page's settings-set ticks, and the welcome page's setters through which the
 * start-up decisions write. The constructor binds every handler. Edits to the path go into
 * choices_ and re-run the disk space check, and the install and the quiet road read choices_
 * rather than the controls. session_ is the caller's session or one the window owns that reports
 * nothing. The destructor removes an unused shared data folder that this run made.
 */
#include "forms/program.h"
#include "installer/main.h"

#include "core/formats/numbers.h"
#include "core/formats/setting_names.h"
#include "core/services/locale_text.h"
#include "core/services/path.h"
#include "core/services/shell.h"
#include "core/services/window_helpers.h"
#include "installer/packages.h"
#include "installer/windows_machine.h"
#include "installer/wizard_rules.h"

namespace installer {

namespace {

// Passed to FadeInOut as each tick fades in to opacity 100.
constexpr int kFadeStep = 20;

// One static report that records nothing, shared by every window that owns its session.
core::RunReport& unreported() {
  static core::NoRunReport none;
  return none;
}

}  // namespace

// The frame shows first only when Show loads the window: a run that installs at once loads it
// before, unseen.
main::main(core::Path packageRoot, Machine machine, InstallSession* session)
    : WizardPages({}, true),
      ownSession_(session ? nullptr : std::make_unique<InstallSession>(unreported())),
      session_(session ? *session : *ownSession_),
      state_(std::move(packageRoot)),
      machine_(machine) {
  // ownSession_ is declared before session_, so it already exists when session_ binds to it. The
  // default shellOpen hands the call straight to core::ShellOpenIn.
  shellOpen = [](const std::string& target, const std::string& parameters, const std::optional<core::Path>& folder) {
    core::ShellOpenIn(target, parameters, folder);
  };
  bindHandlers();
}

// An installer that ends without installing takes back the shared data folder it
// made, unless something has been put into it meanwhile.
main::~main() {
  // One that stays is an empty folder of the system's, which the next installer takes as it is.
  if (madeSharedDataFolder_ && !installationStarted_) (void)machine_.files.removeEmptyFolder(*state_.sharedDataFolder);
}

void main::bindHandlers() {
  bind(this,
       {
           FORM_HANDLER(Form_Initialize),      FORM_HANDLER(Form_Load),         FORM_HANDLER(Form_Resize),
           FORM_HANDLER(Command1_Click),       FORM_HANDLER(Command2_Click),    FORM_HANDLER(isButton1_Click),
           FORM_HANDLER(isButton2_Click),      FORM_HANDLER(Command6_Click),    FORM_HANDLER(Label21_Click),
           FORM_HANDLER(Text1_Change),         FORM_HANDLER(Text1_LostFocus),   FORM_HANDLER(Label2_Click),
           FORM_HANDLER(Label16_Click),        FORM_HANDLER(Label10_Click),     FORM_HANDLER(Label24_Click),
           FORM_HANDLER(Label2_MouseMove),     FORM_HANDLER(Label24_MouseMove), FORM_HANDLER(Label10_MouseMove),
           FORM_HANDLER(Label16_MouseMove),    FORM_HANDLER(Timer1_Timer),      FORM_HANDLER(Timer2_Timer),
           FORM_HANDLER(Timer3_Timer),         FORM_HANDLER(Timer4_Timer),      FORM_HANDLER(Timer5_Timer),
           FORM_HANDLER(Timer8_Timer),         FORM_HANDLER(msitimer_Timer),    FORM_HANDLER(settingsetBlank_Click),
           FORM_HANDLER(settingsetokay_Click), FORM_HANDLER(Label22_Click),     FORM_HANDLER(Form_QueryUnload),
       });
}

forms::ControlDesign main::licenseBox() {
  // Sits on page 1 and is locked with a vertical scroll bar, so the license can be scrolled but
  // not typed over.
  forms::ControlDesign design = on(1, 8, 40, 496, 185);
  design.multiLine = true;
  design.scrollBars = forms::ScrollBars::Vertical;
  design.locked = true;
  return design;
}

// The settings-set rows: the box shows the tick, the tick hides itself, the caption toggles.

void main::showTick(imaging::alphaPicture& tick) {
  tick.setVisible(true);
  tick.FadeInOut(100, kFadeStep);
  // Row 5 is automatic updates, and ticking it offers row 6.
  if (&tick == &settingsetokay[5]) showUpdateAskOption(true);
}

void main::hideTick(imaging::alphaPicture& tick) {
  tick.setVisible(false);
  tick.setOpacity(0);
  // Unticking row 5 hides row 6 along with it.
  if (&tick == &settingsetokay[5]) showUpdateAskOption(false);
}

void main::toggleTick(imaging::alphaPicture& tick) {
  if (ticked(tick))
    hideTick(tick);
  else
    showTick(tick);
}

// "Always ask before updating" is offered, ticked, only while automatic updates are.
void main::showUpdateAskOption(bool shown) {
  Label22[6].setVisible(shown);
  settingsetBlank[6].setVisible(shown);
  settingsetokay[6].setVisible(shown);
  // Row 6 comes back ticked each time it is shown, so turning updates off and on again resets its
  // answer.
  settingsetokay[6].setOpacity(shown ? 100 : 0);
}

// A click on the empty box ticks the row, and a click on the tick drawn over it removes the tick.
void main::settingsetBlank_Click(int Index) { showTick(settingsetokay[Index]); }

void main::settingsetokay_Click(int Index) { hideTick(settingsetokay[Index]); }

void main::Label22_Click(int Index) {
  // A disabled caption ignores clicks, so its row cannot be toggled through it.
  if (!Label22[Index].Enabled()) return;
  toggleTick(settingsetokay[Index]);
}

// The install path.

void main::Text1_Change() {
  // Every edit is stored in choices_ at once, which the install reads, and the free-space line is
  // recomputed.
  choices_.installPath = Text1->Text();
  diskspace();
}

void main::Text1_LostFocus() {
  const std::string completed = completedInstallPath(Text1->Text(), settings().appName);
  // The text is replaced only when completion changed it, because setText raises Text1_Change
  // again.
  if (completed != Text1->Text()) Text1->setText(completed);
}

void main::Label2_Click() {
  Text1->setText(default_install_path(settings().defaultInstallLocation, settings(), machine_.folders, machine_.files));
}

void main::isButton1_Click() {
  m_oBrowse = std::make_unique<cBrowseForFolder>();
  // Browsing starts in Program Files (x86). A cancelled dialog, or a folder that
  // browsedInstallPath rejects, leaves the box as it was.
  m_oBrowse->Init(hwnd(), machine_.folders.specialFolderPath(core::FolderRole::programFilesX86),
                  "Select where do you want to install " + settings().appName);
  std::string start;
  const std::optional<core::Path> folder = m_oBrowse->ShowSelect(start);
  if (!folder) return;
  if (const std::optional<core::Path> browsed = browsedInstallPath(*folder, settings()))
    Text1->setText(browsed->text());
}

bool main::diskspace() {
  // Uses the installed size as last computed by setInstalledSizeLine, shown with the user's
  // decimal separator.
  return installer::diskspace(*this, machine_.disks, state_.installedSizeBytes, core::UserDecimalSeparator());
}

// The pack chooser opens beside the welcome page and closes on a second press.
void main::Command6_Click() {
  // Acts only while the welcome page's zone is showing; the caption ">" means the chooser is
  // closed.
  if (!mainzone[0].Visible()) return;
  if (Command6->Caption() != ">") {
    if (chooser_) chooser_->Unload();
    Command6->setCaption(">");
    return;
  }
  // Each opening builds a new chooser and releases the one before it.
  chooser_ = std::make_unique<packages>(*this);
  chooser_->Show(this);
  Command6->setCaption("<");
}

// Links.

// The shell opens whatever it is given: only a web address is a link.
void main::Label16_Click() {
  if (core::isWebAddress(settings().appWebsite)) shellOpen(settings().appWebsite, "", std::nullopt);
}

void main::Label10_Click() {
  // Acts only while the caption offers the uninstall, and the hand cursor below follows the same
  // test.
  if (Label10->Caption() != "Click here to uninstall " + settings().appName) return;
  if (const auto shared = machineSharedDataFolder())
    shellOpen(sharedUninstaller(*shared).text(), " " + uninstallArgument(settings().appName), std::nullopt);
  forms::End();
}

void main::Label2_MouseMove(int, int, float, float) { core::SetHandCursor(); }

void main::Label24_MouseMove(int, int, float, float) { core::SetHandCursor(); }

void main::Label10_MouseMove(int, int, float, float) {
  if (Label10->Caption() == "Click here to uninstall " + settings().appName) core::SetHandCursor();
}

void main::Label16_MouseMove(int, int, float, float) {
  if (core::isWebAddress(settings().appWebsite)) core::SetHandCursor();
}

void main::Timer3_Timer() {
  // Turns 12 per tick while installing and slows to 2 once the installation is complete.
  installing->setRotation(installing->Rotation() + (session_.facts().installComplete ? 2 : 12));
}

// Every 4000 ms while enabled, the blocking programs are looked for again; stopProcessCheck turns
// this timer off.
void main::Timer8_Timer() { GetProcesses(settings(), machine_.processes, machine_.installed, *this); }

// What the start-up decisions write on the welcome page.

std::string main::installPath() const { return Text1->Text(); }
void main::setInstallPath(const std::string& path) { Text1->setText(path); }
void main::setInstallPathEnabled(bool enabled) { Text1->setEnabled(enabled); }
void main::lockInstallPath() { Text1->setLocked(true); }
void main::setBrowseEnabled(bool enabled) { isButton1->setEnabled(enabled); }
void main::setNoticeCaption(const std::string& caption) {
  // Stored before it is shown, so choices_ always matches the label.
  choices_.notice = caption;
  setNotice(caption);
}
void main::setNoticeColour(Rgb colour) { Label17->setForeColor(RGB(colour.red, colour.green, colour.blue)); }
void main::setNoticeVisible(bool visible) { Label17->setVisible(visible); }
void main::setActionCaption(const std::string& caption) { Command1->setCaption(caption); }
void main::setActionEnabled(bool enabled) { Command1->setEnabled(enabled); }
void main::setWelcomeText(const std::string& text) { WizardPages::setWelcomeText(text); }
void main::setVersionLine(const std::string& text) { Label9->setCaption(text); }
void main::setEditionLine(const std::string& text) { Label23->setCaption(text); }
void main::setSpaceLine(const std::string& text) { WizardPages::setSpaceLine(text); }

void main::setTicked(core::InstallerOption option, bool on) { optionRow(option).showTicked(on); }

void main::stopProcessCheck() { Timer8->setEnabled(false); }
void main::hideWindow() { Hide(); }

void main::startInstallingAtOnce() {
  // Moves past the welcome page by hand, swapping zone 0 for zone 1, then starts the installation
  // without any press of Install.
  currentPage += 1;
  mainzone[0].setVisible(false);
  mainzone[1].setVisible(true);
  install_actuator();
}

RunEnding main::ending() const {
  RunFacts facts = session_.facts();
  // The engine is asked about problems only for a completed installation; otherwise the flag is
  // false.
  facts.completedWithProblems = facts.installComplete && completedWithProblems();
  return runEnding(facts, settings().appName, choices_.installPath);
}

void main::closeWindow() { Unload(); }
void main::endInstaller() { forms::End(); }

}  // namespace installer
