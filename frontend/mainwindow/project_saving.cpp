#include <windows.h>

#include <cstdio>

#include "core/services/dir_recurse.h"
#include "core/services/system_error.h"
#include "forms/program.h"
#include "frontend/mainwindow/main_window_project.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/mainwindow/settings_controls.h"
#include "frontend/project/project_saver.h"
#include "frontend/project/save_rules.h"

namespace frontend {
namespace {

std::string wholeBytes(double bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", bytes);
  return text;
}

// What a save changes in the window before it reads the project: the size of
// the application's files, the switches a save resets, the rebuilt lists.
void prepareWindow(mainfrm& w) {
  w.controlTips->setCaption("Saving project...");
  w.Text20->setText(wholeBytes(core::FolderSize(w.Text2->Text() + "\\files", true)));
  w.Check39->setValue(0);
  if (clearsCleanItAll(w.Combo5->Text())) w.Check24->setValue(0);
  w.Command32_Click();
  w.Command33_Click();
  w.Command34_Click();
}

void showSaved(mainfrm& w) {
  for (forms::ListBox* list : {&*w.List1, &*w.List2, &*w.List3, &*w.List4}) list->setListIndex(-1);
  for (forms::CommandButton* remove : {&*w.Command4, &*w.Command3, &*w.Command19}) {
    remove->setEnabled(false);
  }
  w.controlTips->setCaption("Project Saved!");
  forms::DoEvents();
}

bool saving = false;

}  // namespace

ProjectRecord projectOf(mainfrm& w) {
  ProjectRecord project{.projectFolder = w.Text2->Text(),
                        .settings = settingsFromControls(w),
                        .dependencies = dependencies(w),
                        .withLicense = w.Check1->Value() == 1,
                        .mainExecutableGiven = w.Check23->Value() == 1};
  for (const auto& entry : listFiles()) project.lists[std::string(entry.file)] = listItems(w, entry.file);
  for (std::string_view file : textFiles()) project.texts[std::string(file)] = fileText(w, file);
  return project;
}

bool project_saver(mainfrm& window, const CommandStarter& startCommand) {
  if (saving) return false;
  struct Running {
    Running() { saving = true; }
    ~Running() { saving = false; }
  } running;
  // Retry runs the whole save again, as a new save from the toolbar would.
  for (;;) {
    prepareWindow(window);
    const ProjectRecord project = projectOf(window);
    std::optional<std::uint32_t> failure = writeProject(window.files(), project, window.values());
    if (!failure) failure = finishProject(window.files(), project, window.values(), startCommand);
    if (!failure) {
      showSaved(window);
      return true;
    }
    const std::string text =
        "Something went wrong while saving." + std::to_string(*failure) + core::SystemErrorText(*failure);
    if (forms::MsgBox(text, MB_RETRYCANCEL | MB_ICONEXCLAMATION, {}, &window) != IDRETRY) return false;
  }
}

bool SaverLinks::project_saver(mainfrm& window) { return frontend::project_saver(window, startCommand_); }

}  // namespace frontend
