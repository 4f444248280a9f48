#include <windows.h>

#include <string>
#include <vector>

#include "core/services/system_error.h"
#include "forms/program.h"
#include "frontend/mainwindow/main_window_project.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/mainwindow/settings_controls.h"
#include "frontend/project/project_disk.h"
#include "frontend/project/project_saver.h"

namespace frontend {
namespace {

// The window's record; the lists a save rebuilds from the disk are left out: reading thousands of
// items back out of the window takes seconds, and the save replaces them anyway.
ProjectRecord projectWith(mainfrm& w, bool withRebuiltLists) {
  ProjectRecord project{.projectFolder = w.projectFolder(),
                        .settings = settingsFromControls(w),
                        .dependencies = dependencies(w),
                        .withLicense = w.Check1->Value() == 1,
                        .mainExecutableGiven = w.Check23->Value() == 1};
  for (const core::PackageList* list : keptLists())
    if (withRebuiltLists || !core::rebuiltAtSave(*list))
      project.lists[std::string(list->file)] = listItems(w, list->file);
  for (std::string_view file : textFiles()) project.texts[std::string(file)] = fileText(w, file);
  return project;
}

// What a save changes in the window before it writes: the size of the application's files, the
// switches a save resets and the rebuilt lists, all as the record the save writes holds them.
ProjectRecord prepareWindow(mainfrm& w) {
  w.controlTips->setCaption("Saving project...");
  ProjectRecord project = projectAsSaved(w);
  w.Text20->setText(project.settings.appSize);
  w.Check39->setValue(project.settings.justRunMode);
  if (w.Check24->Value() != project.settings.cleanItAll) w.Check24->setValue(project.settings.cleanItAll);
  for (const core::PackageList* list : keptLists())
    if (core::rebuiltAtSave(*list)) setListItems(w, list->file, project.lists[std::string(list->file)]);
  return project;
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

ProjectRecord projectOf(mainfrm& w) { return projectWith(w, true); }

ProjectRecord projectAsHeld(mainfrm& w) { return projectWith(w, false); }

ProjectRecord projectAsSaved(mainfrm& w) { return recordAsSaved(projectAsHeld(w), w.files()); }

bool project_saver(mainfrm& window, const CommandStarter& startCommand) {
  if (saving) return false;
  struct Running {
    Running() { saving = true; }
    ~Running() { saving = false; }
  } running;
  // Retry runs the whole save again, as a new save from the toolbar would.
  for (;;) {
    const ProjectRecord project = prepareWindow(window);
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
