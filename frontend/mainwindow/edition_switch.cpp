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

class WindowsEditionFolders final : public EditionFolderSystem {
 public:
  std::vector<std::string> filesIn(const std::string& folder) override { return names(folder, false); }
  std::vector<std::string> entriesOf(const std::string& folder) override { return names(folder, true); }

 private:
  static std::vector<std::string> names(const std::string& folder, bool includeFolders) {
    std::vector<std::string> found;
    core::listEntries(core::entriesPattern(folder), includeFolders, [&](const core::ListedEntry& entry) {
      if (entry.name != "." && entry.name != ".." && (includeFolders || !entry.isFolder)) found.push_back(entry.name);
      return true;
    });
    return found;
  }
};

std::string baseFolder(mainfrm& window) {
  return editionsBaseFolder(window.values().workspaceFolder, window.Text1->Text());
}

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
  window.values().switchingEdition = true;
  window.saver_Click(0);
  forms::DoEvents();
  if (auto folder = editionFolderToOpen(baseFolder(window), edition, version, window.files())) {
    // A folder without its settings closes the window; touching it again would reopen it.
    if (!project_loader(window, *folder, startScreen)) return;
  }
  window.Text33->setText(edition);
}

void edver_file_copier(mainfrm& window, const std::string& subPath) {
  const std::string base = baseFolder(window);
  const EditionCopyResult result = copyEditionFiles({.appName = window.Text1->Text(),
                                                     .fullLicenseTarget = window.Text5->Text(),
                                                     .resumedLicenseText = window.Text19->Text(),
                                                     .anyFileName = window.Text27->Text()},
                                                    base, subPath, window.files());
  if (!result.complete()) forms::MsgBox(copyProblems(result, editionSubFolder(base, subPath)), MB_ICONEXCLAMATION);
}

void edver_file_deleter(mainfrm& window, const std::string& subPath, const std::string& listedVersion) {
  WindowsEditionFolders folders;
  clearEditionFolder(baseFolder(window), subPath, window.Text2->Text(), listedVersion, window.files(), folders);
}

}  // namespace frontend
