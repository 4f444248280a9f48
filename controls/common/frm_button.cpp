/*
 * The borderless overlay form laid on the folder dialog. Browse loads the form and hands control
 * to FolderBrowser, which drives the form through its BrowseOverlay methods. While Timer1 is
 * enabled, each 100 ms tick moves the overlay to the dialog's left edge plus 16 and to the shared
 * button offset below its top, then puts the dialog right behind it. Pressing either control stops
 * the timer. Releasing Create asks the browser for a new folder name. The dialog handle comes from
 * the shared folder-dialog state, so each placement step does nothing while no dialog is
 * published.
 */
#include "controls/common/frm_button.h"

#include "core/dialogs/folder_dialog.h"

namespace core {

namespace {

// The shared state keeps the handle untyped, so it is cast back here.
HWND browseDialog() { return static_cast<HWND>(folderDialog().browseDialogHwnd); }

}  // namespace

frmButton::frmButton()
    : Form({.width = 1125,
            .height = 360,
            .border = forms::BorderStyle::None,
            .centered = false,
            .controlBox = false,
            .minButton = false}) {
  bind(this, {
                 FORM_HANDLER(Timer1_Timer),
                 FORM_HANDLER(Check1_MouseDown),
                 FORM_HANDLER(Check1_MouseUp),
                 FORM_HANDLER(Command1_MouseDown),
                 FORM_HANDLER(Command1_MouseUp),
             });
}

std::string frmButton::Browse(HWND owner, bool showCreate, bool showRecurse, const std::optional<Path>& initDir,
                              const std::string& title) {
  // The form is loaded before the dialog opens, and close() unloads it when FolderBrowser
  // finishes.
  load();
  return browser_.Browse(owner, showCreate, showRecurse, initDir, title);
}

void frmButton::prepare(bool showCreate, bool showRecurse) {
  Timer1->setEnabled(true);
  Command1->setVisible(showCreate);
  Check1->setVisible(showRecurse);
}

void frmButton::Timer1_Timer() {
  // Releases any drawing lock that lockDialog set, for example while the Create prompt was open.
  LockWindowUpdate(nullptr);
  HWND dialog = browseDialog();
  RECT rect;
  // With no dialog yet, the tick does nothing and the timer keeps running until the dialog
  // appears.
  if (dialog == nullptr || !GetWindowRect(dialog, &rect)) return;
  if (!Visible()) Show();
  // Example: a dialog at (100, 80) with an offset of 250 puts the overlay at (116, 330). Only the
  // position changes, not the size or z-order.
  SetWindowPos(hwnd(), nullptr, rect.left + 16, rect.top + folderDialog().buttonTopOffset, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  placeDialogBehind();
}

void frmButton::lockDialog() { LockWindowUpdate(browseDialog()); }

void frmButton::placeDialogBehind() {
  HWND dialog = browseDialog();
  RECT rect;
  if (dialog == nullptr || !GetWindowRect(dialog, &rect)) return;
  // Inserts the dialog just after the overlay in z-order and keeps its own rectangle. With no
  // SWP_NOACTIVATE, the dialog is activated.
  SetWindowPos(dialog, hwnd(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 0);
}

void frmButton::pressEnter() {
  // A synthesized press and release of Enter go to the window with focus, which is the dialog once
  // placeDialogBehind has activated it.
  keybd_event(VK_RETURN, 0, 0, 0);
  keybd_event(VK_RETURN, 0, KEYEVENTF_KEYUP, 0);
}

// Only the checked state, 1, counts. Any other value is false.
bool frmButton::recurseChecked() const { return Check1->Value() == 1; }

void frmButton::close() { Unload(); }

void frmButton::Check1_MouseDown(int, int, float, float) {
  // While the box is held, the dialog's drawing is locked and the overlay stops following. The
  // next timer tick after release clears the lock.
  lockDialog();
  Timer1->setEnabled(false);
}

void frmButton::Check1_MouseUp(int, int, float, float) {
  placeDialogBehind();
  Timer1->setEnabled(true);
}

// PromptNewFolder restarts the timer after its input box closes.
void frmButton::Command1_MouseDown(int, int, float, float) { Timer1->setEnabled(false); }

void frmButton::Command1_MouseUp(int, int, float, float) { browser_.PromptNewFolder(); }

}  // namespace core
