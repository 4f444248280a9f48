// The preview's pages: the main, second and back buttons on each page, the
// install path check, the license page, the page slide, the option ticks, the
// folder button and the publisher link.
#include <windows.h>

#include "core/dialogs/folder_dialog.h"
#include "core/formats/numbers.h"
#include "core/formats/text_lines.h"
#include "core/services/folder_text.h"
#include "core/services/message_pump.h"
#include "core/services/path.h"
#include "core/services/window_helpers.h"
#include "forms/program.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/preview/installPackages.h"
#include "frontend/preview/installPreview.h"

namespace frontend {
namespace {

// Moves the welcome page off the window while the slide runs straight to the progress page.
constexpr int kOutOfSight = -10000;

}  // namespace

bool installPreview::installPathAccepted() {
  // A refused path shows the message and leaves the page as it is.
  if (previewDriveAccepted(Text1->Text())) return true;
  forms::MsgBox(kInvalidPath, MB_OK | MB_ICONEXCLAMATION, "", this);
  return false;
}

bool installPreview::rollEffect() const { return core::numericValue(settings_.useRollEffect) == 1; }

void installPreview::Command1_Click() {
  // The step follows from which of the first three pages is visible, whether the end page is
  // current and whether the project has a license file.
  const WizardView view{mainzone[0].Visible(), mainzone[1].Visible(), mainzone[2].Visible(), page_ == PreviewPage::end,
                        projectFolder() && main_.files().fileExists(*projectFolder() / "slicense.txt")};
  switch (mainButtonStep(view)) {
    case MainButtonStep::showEndPage:
      return showEndPage();
    case MainButtonStep::runApplication:
      // Any join that fails skips the launch; the window unloads either way.
      if (const std::optional<core::Path> files = projectFile("files"))
        if (const std::optional<core::Path> executable = files->join(settings_.mainExecutable))
          main_.shellOpen(executable->text(), "");
      Unload();
      return;
    case MainButtonStep::startInstallation:
      return startInstallation();
    case MainButtonStep::showLicense:
      if (!installPathAccepted()) return;
      return showLicensePage();
    case MainButtonStep::installAtOnce:
      if (!installPathAccepted()) return;
      // Skips the license page: with currentPage 0 this gives Timer4's rollOut(1 - 1, 1 + 1), a
      // slide from page 0 straight to page 2.
      currentPage += 1;
      pageStep = 1;
      return startInstallation();
  }
}

void installPreview::showEndPage() {
  page_ = PreviewPage::end;
  pageStep = 0;
  Timer2->setEnabled(false);
  if (rollEffect()) {
    // With the slide, both buttons stay disabled until Timer5_Timer sees the next page in.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Timer4->setEnabled(true);
  } else {
    mainzone[2].setVisible(false);
    mainzone[3].setVisible(true);
  }
  Label15->setCaption(settings_.appName + " was successfuly installed on: " + Text1->Text());
  Command1->setVisible(true);
  Command2->setVisible(true);
  // Without a main executable the run button stays disabled.
  if (settings_.mainExecutable.empty()) Command1->setEnabled(false);
  Command1->setCaption("Run " + settings_.appName);
  Command2->setCaption("Apply and exit");
}

void installPreview::showLicensePage() {
  page_ = PreviewPage::license;
  if (rollEffect()) {
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Timer4->setEnabled(true);
  } else {
    mainzone[0].setVisible(false);
    mainzone[1].setVisible(true);
  }
  // Without a full-license target its button stays disabled.
  if (settings_.fullLicenseTarget.empty()) Command2->setEnabled(false);
  // At most kLicenseLineCount lines are shown; a missing file or project folder shows an empty
  // license.
  const std::vector<std::string> lines =
      core::readLines(projectFolder() ? main_.files().readFile(*projectFolder() / "slicense.txt").bytes.value_or("")
                                      : std::string(),
                      kLicenseLineCount)
          .lines;
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  Label8->setCaption(text);
  Command1->setCaption("I accept these terms");
  Command2->setCaption(settings_.fullLicenseButtonCaption);
  Command2->setVisible(true);
  isButton2->setEnabled(true);
  Label19->setVisible(false);
  Label10->setVisible(false);
  std::string path = Text1->Text();
  // not a path join: `path.back() == '\\'` the path box shows what was typed, its closing separator dropped
  if (!path.empty() && path.back() == '\\') Text1->setText(path.substr(0, path.size() - 1));
}

void installPreview::startInstallation() {
  page_ = PreviewPage::progress;
  removeCloseCommand();
  for (forms::Control* button : std::initializer_list<forms::Control*>{&*Command1, &*Command2, &*isButton2})
    button->setVisible(false);
  if (rollEffect()) {
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    mainzone[0].setLeft(kOutOfSight);
    // installPending makes Timer5_Timer start the simulation once the slide ends, not here.
    installPending = true;
    Timer4->setEnabled(true);
    return;
  }
  mainzone[1].setVisible(false);
  mainzone[2].setVisible(true);
  the_installation();
}

// "Exit" on the welcome page, the full license on the license page, "Apply and exit" at the end.
void installPreview::Command2_Click() {
  // The current page, not the visible zones, decides what the second button does.
  switch (page_) {
    case PreviewPage::welcome:
    case PreviewPage::end:
      Unload();
      return;
    case PreviewPage::license:
      // Any target starting with "http", https included, is opened as given; any other is a file
      // below the project folder.
      if (settings_.fullLicenseTarget.substr(0, 4) == "http")
        main_.shellOpen(settings_.fullLicenseTarget, "");
      else if (const std::optional<core::Path> license = projectFile(settings_.fullLicenseTarget))
        main_.shellOpen(license->text(), "");
      return;
    case PreviewPage::progress:
      return;
  }
}

void installPreview::isButton2_Click() {
  // Acts only on the license page, the second zone.
  if (!mainzone[1].Visible()) return;
  Command2->setEnabled(true);
  // The height is restored because the slide shrinks the page it leaves.
  mainzone[0].setHeight(kPageHeight);
  // Undoes the page advance of the slide that brought the license page in.
  currentPage -= 1;
  mainzone[0].setVisible(true);
  mainzone[1].setVisible(false);
  isButton2->setEnabled(false);
  page_ = PreviewPage::welcome;
  // The welcome caption follows the notice, so an installed copy keeps offering "Reinstall".
  Command1->setCaption(notice_ == PreviewNotice::alreadyInstalled ? "Reinstall" : "Install");
  Command2->setCaption("Exit");
  Label19->setVisible(true);
  Label10->setVisible(true);
}

void installPreview::isButton1_Click() {
  // The dialog starts at the folder's text as the shell gives it.
  const std::string chosen = core::BrowseForFolder(system_.specialFolder(core::FolderRole::programFilesX86), hwnd(),
                                                   "Select where do you want to install " + settings_.appName);
  // An application name that is no folder name leaves the box as it was: the installer refuses it.
  const std::optional<core::Path> folder = core::Path::from(chosen);
  if (const std::optional<core::Path> target = folder ? folder->join(settings_.appName) : std::nullopt)
    Text1->setText(target->text());
}

// The slide: the page being left shrinks, then the next one grows.

void installPreview::Timer4_Timer() { rollOut(currentPage - pageStep, currentPage + 1); }

void installPreview::Timer5_Timer() {
  // Waits, tick after tick, until the next page has fully grown.
  if (!rolledIn(currentPage + 1)) return;
  Command1->setEnabled(true);
  Command2->setEnabled(true);
  // The license and end pages keep their buttons disabled without a license target or main
  // executable.
  if (mainzone[1].Visible() && settings_.fullLicenseTarget.empty()) Command2->setEnabled(false);
  if (mainzone[3].Visible() && settings_.mainExecutable.empty()) Command1->setEnabled(false);
  currentPage += 1;
  Timer5->setEnabled(false);
  // Pending messages run so the new page paints before the simulation takes over.
  core::runPendingMessages();
  if (installPending) the_installation();
}

void installPreview::Label16_Click() {
  if (!settings_.appWebsite.empty()) main_.shellOpen(settings_.appWebsite, "");
}

void installPreview::Label16_MouseMove(int, int, float, float) {
  if (!settings_.appWebsite.empty()) core::SetHandCursor();
}

// The chooser closes itself when it loses the focus.
void installPreview::Command6_Click() {
  // A new chooser is made when there is none or it was unloaded or hidden; replacing the pointer
  // destroys the earlier one.
  if (!chooser_ || !chooser_->loaded() || !chooser_->Visible()) {
    chooser_ = std::make_unique<installPackages>(*this, packs_);
    chooser_->Show(this);
    Command6->setCaption("<");
    return;
  }
  if (chooser_) chooser_->Unload();
  Command6->setCaption(">");
}

}  // namespace frontend
