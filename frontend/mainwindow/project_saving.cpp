#include <windows.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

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

using KnownLists = std::map<std::string, std::vector<std::string>, std::less<>>;

// What a save changes in the window before it reads the project: the size of
// the application's files, the switches a save resets, the rebuilt lists. The
// lists of the application's files and folders come back as they were put in:
// reading thousands of items back out of the window takes seconds.
KnownLists prepareWindow(mainfrm& w) {
  w.controlTips->setCaption("Saving project...");
  w.Text20->setText(wholeBytes(core::FolderSize(w.Text2->Text() + "\\files", true)));
  w.Check39->setValue(0);
  if (clearsCleanItAll(w.Combo5->Text())) w.Check24->setValue(0);
  w.Command32_Click();
  KnownLists known{{"files.cfg", w.applicationFiles()}, {"folders.cfg", w.applicationFolders()}};
  for (const auto& [file, items] : known) setListItems(w, file, items);
  return known;
}

ProjectRecord projectWith(mainfrm& w, const KnownLists& known) {
  ProjectRecord project{.projectFolder = w.Text2->Text(),
                        .settings = settingsFromControls(w),
                        .dependencies = dependencies(w),
                        .withLicense = w.Check1->Value() == 1,
                        .mainExecutableGiven = w.Check23->Value() == 1};
  for (const auto& entry : listFiles()) {
    const auto found = known.find(entry.file);
    project.lists[std::string(entry.file)] = found != known.end() ? found->second : listItems(w, entry.file);
  }
  for (std::string_view file : textFiles()) project.texts[std::string(file)] = fileText(w, file);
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

ProjectRecord projectOf(mainfrm& w) { return projectWith(w, {}); }

bool project_saver(mainfrm& window, const CommandStarter& startCommand) {
  if (saving) return false;
  struct Running {
    Running() { saving = true; }
    ~Running() { saving = false; }
  } running;
  // Retry runs the whole save again, as a new save from the toolbar would.
  for (;;) {
    const ProjectRecord project = projectWith(window, prepareWindow(window));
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
