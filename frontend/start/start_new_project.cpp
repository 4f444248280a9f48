// The start screen's new project: choosing the folder of the application's
// files and creating the project folder, then handing it to the main window.
#include <windows.h>

#include "core/formats/batch_file.h"
#include "core/services/path.h"
#include "core/services/shell_and_wait.h"
#include "core/services/special_folder.h"
#include "core/services/system_folder.h"
#include "forms/program.h"
#include "frontend/mainwindow/file_effects.h"
#include "frontend/project/front_end.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/mainwindow/main_window_project.h"
#include "frontend/start/start.h"
#include "frontend/start/start_rules.h"

namespace frontend {
namespace {

constexpr const char* kNotCreated = "The project folder could not be created.";

// The project folder and its subfolders; false when one could not be made.
bool makeProjectTree(core::FileSystem& files, const core::Path& workspace, const core::Path& project) {
  if (!files.folderExists(workspace) && !files.createFolder(workspace)) return false;
  const core::Path projects = workspace / "myinstallers";
  if (!files.folderExists(projects) && !files.createFolder(projects)) return false;
  // Never take over anything of that name, hidden folders included.
  if (!files.createFolder(project)) return false;
  for (const core::FixedName sub :
       std::initializer_list<core::FixedName>{"files", "executables", "fonts", "packages", "settingsset", "msi"})
    if (!files.createFolder(project / sub)) return false;
  return true;
}

// Runs "copyfiles.bat" in its console window and waits for it, so that a
// failure can be told and the save that follows lists every copied file.
bool copyApplicationFiles(core::FileSystem& files, const core::Path& workspace, const core::Path& project,
                          const core::Path& source) {
  const std::optional<core::Path> system = core::systemFolder();
  if (!system) return false;
  const core::Path batch = workspace / "copyfiles.bat";
  const core::Path marker = workspace / kCopyFailureMarker;
  // A marker an earlier copy left would tell this one's success as a failure.
  if (!files.deleteFile(marker)) return false;
  if (!core::writeBatchFile(files, batch, copyFilesBatch(*system, workspace, project, source))) return false;
  if (core::RunBatchAndWait(batch, SW_SHOWNORMAL).status == core::WaitStatus::NotStarted) {
    (void)files.deleteFile(batch);  // one that never ran does nothing, and is written anew
    return false;
  }
  const bool failed = files.fileExists(marker);
  (void)files.deleteFile(marker);  // the next copy deletes it first, or refuses to start
  return !failed;
}

}  // namespace

void start::Command3_Click() {
  const std::string name = Text1->Text();
  if (name == kNamePlaceholder) return;
  BFFC1->setParentForm(hwnd());
  BFFC1->setInitDir(core::GetSpecialFolderPath(core::FolderRole::documents));
  BFFC1->setTitle("Select files folder to copy for " + name +
                  " setup project. All the files, directories and sub directories will be copied.");
  const std::string chosen = BFFC1->OpenBrowse();
  if (!chosen.empty()) Text2->setText(chosen);
}

void start::Command1_Click() {
  const std::string name = Text1->Text();
  // The enabling rule normally guarantees this; Create checks again, since a
  // folder must never be made from a name that leaves "myinstallers".
  if (checkProjectName(name, projectExists(name)) != NameVerdict::valid) return;
  createProject(name);
}

void start::createProject(const std::string& name) {
  const std::optional<core::Path> workspace = main_.values().workspaceFolder;
  const std::optional<core::Path> project = projectFolderOf(name);
  // The folders come before the main window loads, so a failure leaves no
  // loaded main window behind that would ask to save on its way out.
  if (!workspace || !project || !makeProjectTree(main_.files(), *workspace, *project)) {
    loading->setCaption(kNotCreated);
    return;
  }
  main_.load();
  main_.Text1->setText(name);
  main_.setCaption("Velmora ~ " + name);
  const std::string author = Text3->Text();
  if (author != kAuthorPlaceholder) main_.Text9->setText(author);
  main_.Text2->setText(project->text());

  const std::optional<core::Path> defaultLogo = main_.values().picture("default.png");
  const core::Path logo = *project / "logo.png";
  if (defaultLogo && main_.files().fileExists(*defaultLogo) &&
      copyFileOrTell(main_.files(), *defaultLogo, logo, this)) {
    main_.logo->LoadImage_FromFile(logo);
    main_.noway[1].setVisible(false);
  }
  if (const std::string typed = Text2->Text(); typed != kSourcePlaceholder && !typed.empty()) {
    // A folder typed relative would be read against wherever the front end was started: nothing is
    // copied from there.
    const std::optional<core::Path> source = core::Path::from(typed);
    if (!source || !copyApplicationFiles(main_.files(), *workspace, *project, *source))
      forms::MsgBox(copyFailedMessage(typed), MB_OK | MB_ICONEXCLAMATION, "", this);
  }
  const core::Path background = *workspace / "backgrounds" / "Default.jpg";
  const core::Path projectBackground = *project / "1.jpg";
  if (!main_.files().fileExists(projectBackground) && main_.files().fileExists(background))
    copyFileOrTell(main_.files(), background, projectBackground, this);
  main_.alphaPicture3->LoadImage_FromFile(projectBackground);
  main_.Show();
  project_saver(main_, startCommand_);
  Unload();
}

}  // namespace frontend
