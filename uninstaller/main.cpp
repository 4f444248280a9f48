/*
 * Runs the uninstaller's window: the constructor binds the event handlers, Form_Load opens the
 * uninstall record and fills the welcome page from it, and Form_Activate starts building the
 * deletion guard once the window is up. openRecord keeps its first outcome in recordOpened_, so a
 * caller may run it before the window exists and Form_Load reuses that answer. Every failure ends
 * the program, after a message box for most causes. The welcome page's two settings options are
 * kept as the visibility of two tick pictures, which settingsRemovalChoice reads back later.
 */
#include "uninstaller/main.h"

#include <windows.h>

#include "core/formats/shared_entries.h"
#include "core/services/path.h"
#include "core/services/window_helpers.h"
#include "forms/program.h"
#include "imaging/control/form_picture.h"
#include "uninstaller/packages.h"
#include "uninstaller/pictures.h"
#include "uninstaller/record_opening.h"
#include "uninstaller/services.h"

namespace uninstaller {
namespace {

constexpr char kTitle[] = "Velmora Uninstaller";
// The page boxes show the background from this point on, in twips.
constexpr double kBackgroundLeft = 660;
constexpr double kBackgroundTop = 940;
constexpr forms::Color kButtonColor = 0xEBEBEB;   // RGB(235, 235, 235)
constexpr forms::Color kHeadingColor = 0x993300;  // RGB(0, 51, 153)
constexpr int kFadeInterval = 10;
constexpr char kNewWorldHitAddress[] = "https://www.youtube.com/results?search_query=new+world+hit";

}  // namespace

// Defined here rather than in the header because packages_ is a unique_ptr to a type the header
// only declares, and destroying it needs the complete type.
main::~main() = default;

// Draws the plain background first, then the form's picture shifted up and left by the background
// origin in pixels, so the page shows the part of the picture that lies beneath it.
void BackgroundPage::paintBackground(HDC dc, const RECT& client) {
  PictureBox::paintBackground(dc, client);
  const forms::Picture& background = form().picture();
  // With no picture the page keeps its plain background colour.
  if (background.empty()) return;
  const SIZE size = background.pixelSize();
  const int left = form().toPx(kBackgroundLeft);
  const int top = form().toPx(kBackgroundTop);
  background.render(dc, RECT{-left, -top, size.cx - left, size.cy - top});
}

main::main(std::string argument, Machine machine)
    : Form({.caption = kTitle,
            .width = 9000,
            .height = 6000,
            .border = forms::BorderStyle::FixedSingle,
            .backColor = 0xFFFFFF,
            .showsFrameFirst = true}),
      argument_(std::move(argument)),
      machine_(machine) {
  bind(this, {
                 FORM_HANDLER(Form_Load),
                 FORM_HANDLER(Form_Activate),
                 FORM_HANDLER(Command1_Click),
                 FORM_HANDLER(Command2_Click),
                 FORM_HANDLER(Command3_Click),
                 FORM_HANDLER(Command6_Click),
                 FORM_HANDLER(Label21_Click),
                 FORM_HANDLER(Timer1_Timer),
                 FORM_HANDLER(Timer2_Timer),
                 FORM_HANDLER(Timer3_Timer),
                 FORM_HANDLER(goodbyePackages_Timer),
                 FORM_HANDLER(check1_Click),
                 FORM_HANDLER(check2_Click),
                 FORM_HANDLER(Label4_Click),
                 FORM_HANDLER(Label5_Click),
                 FORM_HANDLER(okay_Click),
                 FORM_HANDLER(okay2_Click),
             });
}

bool main::openRecord() {
  if (recordOpened_) return *recordOpened_;
  // Set to false before opening, so a call made while a message box below is up returns false
  // instead of opening the record a second time.
  recordOpened_ = false;
  const OpenedRecord opened = openUninstallRecord(argument_, machine_.files, state_);
  // The refusal text is kept for every outcome other than opened, not only those that show it
  // here.
  if (opened.result != RecordOpening::opened) startRefusal_ = cannotUninstallText(argument_, state_, opened);
  switch (opened.result) {
    case RecordOpening::opened:
      recordOpened_ = true;
      return true;
    // A missing argument gets a yes/no box, and Yes opens a web page through the shell before the
    // program ends.
    case RecordOpening::noArgument: {
      const std::string text =
          "Hai there! You can't run me specifying an unavailable application or no application at all. Anyway, "
          "click yes to listen to the new world hit!!";
      if (forms::MsgBox(text, MB_YESNO | MB_ICONINFORMATION, kTitle) == IDYES) ShellOpen(kNewWorldHitAddress);
      break;
    }
    // Ends with no message box.
    case RecordOpening::noRecordFolder:
      break;
    case RecordOpening::unreadableTexts:
      forms::MsgBox("Something went wrong while initializing the uninstaller.", MB_ICONERROR, kTitle, this);
      break;
    case RecordOpening::unreadableRecord:
    case RecordOpening::noInstallFolder:
      // A record folder the uninstaller cannot act on is told, never left to end unseen: the user
      // started it to remove something.
      forms::MsgBox(startRefusal_, MB_ICONERROR, kTitle);
      break;
  }
  // Every outcome except opened reaches here, so the program always ends when false is returned.
  forms::End();
  return false;
}

void main::Form_Load() {
  // End has already been called, so nothing on the form is set up.
  if (!openRecord()) return;
  core::SetWindowIcons(hwnd(), "AAA", true);
  Command1->setBackColor(kButtonColor);
  Command2->setBackColor(kButtonColor);
  Label11[0].setForeColor(kHeadingColor);
  Label11[1].setForeColor(kHeadingColor);
  loadPictures();
  // A background that cannot be read leaves the window white: the application must stay removable.
  setPicture(imaging::LoadFormPicture(*state_.appRecordFolder / core::kBackgroundPictureName));
  showRecord();
}

// The guard's folder look-ups start once the window is up, so they do not hold up its first showing.
void main::Form_Activate() {
  // Starts the build only when no guard exists and none is being built. The window is activated
  // each time it regains focus, and later activations must not start a second build.
  if (!guard_ && !guardBuild_.valid()) startGuardBuild();
}

void main::showRecord() {
  WelcomeOptions options = welcomeOptionsFor(state_.firstRegistryKeyLine, state_.firstAppDataLine);
  Label3->setCaption(welcomeLine(state_.argumentAppName, options.askToSelectSettings));
  Label6->setCaption(state_.introText);
  Label7->setCaption(state_.endText);
  preselect(options, state_.record.uninstallSettingsOption);
  showWelcomeOptions(options);
  Text1->setText(state_.installFolder->text());
  readPacks();
  setCaption("Uninstall " + state_.record.appName);
  Label1->setCaption(state_.record.appName);
  const core::Path logo = *state_.appRecordFolder / core::kLogoName;
  // When the logo file exists, icone shows it with the strike picture unin over it at the same
  // place; when it is missing, the strike picture is hidden.
  if (machine_.files.fileExists(logo)) {
    icone->LoadImage_FromFile(logo);
  } else {
    unin->setVisible(false);
  }
}

void main::showWelcomeOptions(const WelcomeOptions& options) {
  Label4->setVisible(options.row1Shown);
  check1->setVisible(options.row1Shown);
  Label5->setVisible(options.row2Shown);
  check2->setVisible(options.row2Shown);
  okay->setVisible(options.okay.shown);
  okay->setOpacity(options.okay.opacity);
  okay2->setVisible(options.okay2.shown);
  okay2->setOpacity(options.okay2.opacity);
}

void main::loadPictures() {
  check1->LoadImage_FromArray(optionBoxPicture());
  check2->LoadImage_FromArray(optionBoxPicture());
  okay->LoadImage_FromArray(optionTickPicture());
  okay2->LoadImage_FromArray(optionTickPicture());
  unin->LoadImage_FromArray(logoStrikePicture());
}

// Visibility of the tick pictures is the whole state of the two options, so untick must hide a
// tick for the choice to drop it.
SettingsRemovalChoice main::settingsRemovalChoice() {
  return settingsRemovalChoiceOf(okay->Visible(), okay2->Visible());
}

// The indices are not checked; callers pass the page constants, and index 1 is never shown.
void main::switchPage(int shown, int hidden) {
  mainzone[shown].setVisible(true);
  mainzone[hidden].setVisible(false);
}

// Shows one tick and fades it, and hides the other, so at most one of the two options is ticked at
// a time.
void main::tick(imaging::alphaPicture& on, imaging::alphaPicture& off) {
  on.setVisible(true);
  on.FadeInOut(100, 20, kFadeInterval);
  off.setVisible(false);
  off.FadeInOut(0, 30, kFadeInterval);
}

// Opacity goes to 0 along with visibility, so a later tick starts its fade from a hidden picture.
void main::untick(imaging::alphaPicture& tick) {
  tick.setVisible(false);
  tick.setOpacity(0);
}

void main::Command2_Click() { Unload(); }

void main::check1_Click() { tick(*okay, *okay2); }

void main::check2_Click() { tick(*okay2, *okay); }

// Clicking the caption toggles its option: a shown tick goes, otherwise the click acts like one on
// the box.
void main::Label4_Click() {
  if (okay->Visible()) {
    untick(*okay);
  } else {
    check1_Click();
  }
}

void main::Label5_Click() {
  if (okay2->Visible()) {
    untick(*okay2);
  } else {
    check2_Click();
  }
}

// The tick sits over its box at the same place, so a click on a shown tick arrives here and clears
// the option.
void main::okay_Click() { untick(*okay); }

void main::okay2_Click() { untick(*okay2); }

}  // namespace uninstaller
