// The main window's toolbar, its links to the other windows, the save step and
// the rules for closing the window.
#include <windows.h>

#include "core/dialogs/task_dialog.h"
#include "core/services/path.h"
#include "core/services/registry.h"
#include "core/services/window_helpers.h"
#include "core/services/windows_version.h"
#include "forms/program.h"
#include "frontend/project/front_end.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/mainwindow/save_question.h"

namespace frontend {
namespace {

// Asked when the window closes, where the answer cannot stop the closing.
constexpr const char* kClosingQuestion = "Do you want to save the current project changes?";
// Asked before the installer preview, which opens only after a save.
constexpr const char* kSimulationQuestion =
    "Do you want to save the current project changes? Project must be saved before simulation.";
constexpr int kYesNoButtons = 6;  // TDCBF_YES_BUTTON | TDCBF_NO_BUTTON

// Returns true only for a Yes. The message-box style uses MsgBox; otherwise a task dialog is
// shown, either the shared one from taskDialog() or a fresh local one.
bool askToSave(SaveQuestion question, const std::string& content, bool sharedDialog, const forms::Form& owner) {
  if (question == SaveQuestion::messageBox) {
    return forms::MsgBox(content, MB_YESNO | MB_ICONQUESTION, "Velmora", &owner) == IDYES;
  }
  if (sharedDialog) return taskDialog().Dialog("Save project", content, "Velmora", kYesNoButtons, 0) == IDYES;
  core::cTaskDialog ownDialog;
  return ownDialog.Dialog("Save project", content, "Velmora", kYesNoButtons, 0) == IDYES;
}

}  // namespace

bool mainfrm::saveStep(const std::string& content, bool sharedDialog) {
  // A missing saveAlways value reads as -1, which saveQuestionFor receives along with the Windows
  // version name.
  const int saveAlways = core::GetRegistryDword(values_.settingsKey(), "saveAlways", -1);
  const SaveQuestion question = saveQuestionFor(saveAlways, core::WindowsVersionName());
  // With no question due, the project is saved without asking. A No returns false and saves
  // nothing.
  if (question != SaveQuestion::none && !askToSave(question, content, sharedDialog, *this)) return false;
  // The result of saving is not passed on, so true means the save was attempted, not that it
  // succeeded.
  saver_Click(0);
  return true;
}

void mainfrm::saver_Click(int) { saveProject(); }

bool mainfrm::saveProject() { return links_.project_saver(*this); }

// The answer is ignored, so declining to save does not keep the window open.
void mainfrm::closingSaveStep() { saveStep(kClosingQuestion, true); }

void mainfrm::Timer3_Timer() {
  if (Timer3Tick) Timer3Tick();
}

void mainfrm::Form_QueryUnload(int&, int) {
  closingSaveStep();
  // Only the link goes back; a window loaded again closes as any other until it is clicked.
  if (backToStartScreen_) {
    // The flag is cleared before the start screen is shown, so a later close unloads it again.
    backToStartScreen_ = false;
    links_.showStartScreen();
  } else {
    links_.unloadStartScreen();
  }
}

void mainfrm::Label21_Click() {
  Label21->setCaption("Start menu");
  // The flag is set before Unload so that Form_QueryUnload takes the start-screen branch.
  backToStartScreen_ = true;
  Unload();
}

void mainfrm::Label24_Click() { optionsWindow.Show(this); }
void mainfrm::Label34_Click() { aboutWindow.Show(this); }

void mainfrm::filesfolder_Click(int) {
  if (const std::optional<core::Path> project = projectFolder()) shellOpen((*project / "files").text(), "");
}
void mainfrm::logo2_Click(int) { filesfolder_Click(0); }

void mainfrm::pre_Click(int) {
  // The preview opens only when saveStep returns true, so a No leaves the window as it is.
  if (saveStep(kSimulationQuestion, false)) links_.showInstallerPreview();
}

void mainfrm::packageit_Click(int) { links_.packageIt(); }

// The hand pointer over the links (the toolbar buttons set it as they hover).
void mainfrm::Label21_MouseMove(int, int, float, float) { core::SetHandCursor(); }
void mainfrm::Label24_MouseMove(int, int, float, float) { core::SetHandCursor(); }
void mainfrm::Label34_MouseMove(int, int, float, float) { core::SetHandCursor(); }
void mainfrm::saver_MouseDown(int, int, float, float) { core::SetHandCursor(); }

}  // namespace frontend
