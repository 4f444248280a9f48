/*
 * Switches the main window between editions and copies or clears an edition's files. Each
 * operation first derives the editions base folder from the workspace folder and the application
 * name in Text1, and does nothing further without a workspace folder. changes_edition saves the
 * current project and then opens the edition's folder if one exists. edver_file_copier copies the
 * project's files into an edition subfolder and reports problems in a message box.
 * edver_file_deleter clears an edition subfolder, listing it through the Windows directory search.
 */
#include "frontend/mainwindow/edition_switch.h"

#include <windows.h>

#include "core/services/directory_search.h"
#include "core/services/folder_text.h"
#include "forms/program.h"
#include "frontend/project/front_end.h"
#include "frontend/project/edition_folders.h"
#include "frontend/mainwindow/main_window_project.h"

namespace frontend {
namespace {

// Adapts the Windows directory listing to EditionFolderSystem. filesIn returns file names only,
// and entriesOf returns files and folders, both without "." and "..".
class WindowsEditionFolders final : public EditionFolderSystem {
 public:
  std::vector<std::string> filesIn(const core::Path& folder) override { return names(folder, false); }
  std::vector<std::string> entriesOf(const core::Path& folder) override { return names(folder, true); }

 private:
  static std::vector<std::string> names(const core::Path& folder, bool includeFolders) {
    std::vector<std::string> found;
    core::listEntries(core::entriesPattern(folder), includeFolders, [&](const core::ListedEntry& entry) {
      // A folder entry is filtered out here when includeFolders is false, so filesIn never returns
      // one.
      if (entry.name != "." && entry.name != ".." && (includeFolders || !entry.isFolder)) found.push_back(entry.name);
      return true;
    });
    return found;
  }
};

std::optional<core::Path> baseFolder(mainfrm& window) {
  const std::optional<core::Path> workspace = window.values().workspaceFolder;
  return workspace ? editionsBaseFolder(*workspace, window.Text1->Text()) : std::nullopt;
}

// A missing destination gives a single sentence. Otherwise each refused name and each uncopied
// name follows on its own CRLF line.
std::string copyProblems(const EditionCopyResult& result, const std::string& destination) {
  if (result.destinationMissing) return "The folder \"" + destination + "\" does not exist.";
  std::string message = "Some files were not copied into \"" + destination + "\":";
  for (const std::string& name : result.refusedNames) message += "\r\n" + name + " (not a file of the project folder)";
  for (const std::string& name : result.notCopied) message += "\r\n" + name;
  return message;
}

}  // namespace

void changes_edition(mainfrm& window, const std::string& edition, const std::string& version,
                     StartScreenPort& startScreen) {
  // The flag is set before saving. DoEvents then lets pending window messages run before the
  // edition folder is looked up.
  window.values().switchingEdition = true;
  window.saver_Click(0);
  forms::DoEvents();
  const std::optional<core::Path> base = baseFolder(window);
  // With no base folder or no folder for this edition, the window keeps its project and only
  // Text33 takes the new edition name.
  if (auto folder = base ? editionFolderToOpen(*base, edition, version, window.files()) : std::nullopt) {
    // A folder without its settings closes the window; touching it again would reopen it.
    if (!project_loader(window, *folder, startScreen)) return;
  }
  window.Text33->setText(edition);
}

void edver_file_copier(mainfrm& window, const std::string& subPath) {
  const EditionCopyFields fields{.appName = window.Text1->Text(),
                                 .fullLicenseTarget = window.Text5->Text(),
                                 .resumedLicenseText = window.Text19->Text(),
                                 .anyFileName = window.Text27->Text()};
  const std::optional<core::Path> base = baseFolder(window);
  const std::optional<core::Path> destination = base ? editionSubFolder(*base, subPath) : std::nullopt;
  // No base folder: the application's name would leave the workspace's "myinstallers"; no
  // destination: subPath would leave the base folder.
  const EditionCopyResult result = !base          ? EditionCopyResult{.refusedNames = {fields.appName}}
                                   : !destination ? EditionCopyResult{.refusedNames = {subPath}}
                                                  : copyEditionFiles(fields, *base, *destination, window.files());
  if (result.complete()) return;
  // The message names the destination's full path when it is known, or else the raw subPath.
  forms::MsgBox(copyProblems(result, destination ? destination->text() : subPath), MB_ICONEXCLAMATION);
}

void edver_file_deleter(mainfrm& window, const std::string& subPath, const std::string& listedVersion) {
  WindowsEditionFolders folders;
  const std::optional<core::Path> base = baseFolder(window);
  // A subPath that would leave the base folder clears nothing.
  const std::optional<core::Path> editionFolder = base ? editionSubFolder(*base, subPath) : std::nullopt;
  const std::optional<core::Path> project = window.projectFolder();
  // Nothing is cleared unless both the edition folder and the open project's folder are known.
  if (editionFolder && project) clearEditionFolder(*editionFolder, *project, listedVersion, window.files(), folders);
}

}  // namespace frontend
