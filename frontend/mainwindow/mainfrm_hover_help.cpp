// The main window's hover help: each control's text in the help line `tips`,
// and the toolbar buttons that glow, brighten and name themselves in the
// status line while the pointer is over them.
#include "core/services/window_helpers.h"
#include "frontend/mainwindow/hover_help.h"
#include "frontend/mainwindow/mainfrm.h"

namespace frontend {
namespace {

constexpr int kFadeInterval = 10;  // ms per opacity step
constexpr int kRestingOpacity = 80;

std::string handlerName(const HoverHelp& help) {
  return std::string(help.control) + (help.event == HoverEvent::gotFocus ? "_GotFocus" : "_MouseMove");
}

}  // namespace

// The table's handlers all only write their text; the few controls that do
// more bind their own handlers afterwards, which replace the table's.
void mainfrm::bindHoverHelp() {
  for (const HoverHelp& help : hoverHelpTexts()) {
    bindHandler(handlerName(help),
                [this, text = std::string(help.text)](forms::EventArgs&) { tips->setCaption(text); });
  }
  bind(this, {
                 FORM_HANDLER(tips_MouseMove),
                 FORM_HANDLER(List3_MouseMove),
                 FORM_HANDLER(saver_MouseEnter),
                 FORM_HANDLER(saver_MouseExit),
                 FORM_HANDLER(saver_MouseMove),
                 FORM_HANDLER(filesfolder_MouseEnter),
                 FORM_HANDLER(filesfolder_MouseExit),
                 FORM_HANDLER(filesfolder_MouseMove),
                 FORM_HANDLER(logo2_MouseEnter),
                 FORM_HANDLER(logo2_MouseExit),
                 FORM_HANDLER(logo2_MouseMove),
                 FORM_HANDLER(pre_MouseEnter),
                 FORM_HANDLER(pre_MouseExit),
                 FORM_HANDLER(pre_MouseMove),
                 FORM_HANDLER(packageit_MouseEnter),
                 FORM_HANDLER(packageit_MouseExit),
                 FORM_HANDLER(packageit_MouseMove),
             });
}

void mainfrm::tips_MouseMove(int, int, float, float) { tips->setCaption(""); }

// A registry key can be longer than the list is wide: its tool tip shows it whole.
void mainfrm::List3_MouseMove(int, int, float, float) {
  tips->setCaption(std::string(hoverHelpText("List3")));
  List3->setToolTipText(List3->Text());
}

// ---- Toolbar ----

void mainfrm::enterToolbarButton(Picture& picture, const ToolbarHelp& help) {
  shade->FadeInOut(100, 15, kFadeInterval);
  picture.FadeInOut(100, 2, kFadeInterval);
  controlTips->setCaption(std::string(help.name));
  if (help.tipsOnEntering) tips->setCaption(std::string(help.tips));
}

void mainfrm::leaveToolbarButton(Picture& picture) {
  shade->FadeInOut(0, 5, kFadeInterval);
  picture.FadeInOut(kRestingOpacity, 4, kFadeInterval);
  controlTips->setCaption("");
}

void mainfrm::moveOverToolbarButton(const ToolbarHelp& help) {
  core::SetHandCursor();
  if (!help.tipsOnEntering) tips->setCaption(std::string(help.tips));
}

void mainfrm::saver_MouseEnter() { enterToolbarButton(*saver, kSaverHelp); }
void mainfrm::saver_MouseExit() { leaveToolbarButton(*saver); }
void mainfrm::saver_MouseMove(int, int, float, float) { moveOverToolbarButton(kSaverHelp); }
// The project's logo lies on the files-folder button and acts as that button.
void mainfrm::filesfolder_MouseEnter() { enterToolbarButton(*filesfolder, kFilesFolderHelp); }
void mainfrm::filesfolder_MouseExit() { leaveToolbarButton(*filesfolder); }
void mainfrm::filesfolder_MouseMove(int, int, float, float) { moveOverToolbarButton(kFilesFolderHelp); }
void mainfrm::logo2_MouseEnter() { enterToolbarButton(*filesfolder, kFilesFolderHelp); }
void mainfrm::logo2_MouseExit() { leaveToolbarButton(*filesfolder); }
void mainfrm::logo2_MouseMove(int, int, float, float) { moveOverToolbarButton(kFilesFolderHelp); }
void mainfrm::pre_MouseEnter() { enterToolbarButton(*pre, kSimulateHelp); }
void mainfrm::pre_MouseExit() { leaveToolbarButton(*pre); }
void mainfrm::pre_MouseMove(int, int, float, float) { moveOverToolbarButton(kSimulateHelp); }
void mainfrm::packageit_MouseEnter() { enterToolbarButton(*packageit, kPackageItHelp); }
void mainfrm::packageit_MouseExit() { leaveToolbarButton(*packageit); }
void mainfrm::packageit_MouseMove(int, int, float, float) { moveOverToolbarButton(kPackageItHelp); }

}  // namespace frontend
