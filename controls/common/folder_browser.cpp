#include "controls/common/folder_browser.h"

#include <windows.h>

#include <cctype>
#include <cstring>
#include <optional>

#include "core/dialogs/folder_dialog.h"
#include "core/dialogs/folder_dialog_window.h"
#include "core/dialogs/prompts.h"
#include "core/services/handles.h"
#include "core/services/path.h"

namespace core {

std::string TextBeforeNul(const std::string& text) { return text.substr(0, text.find('\0')); }

bool FolderPathExists(const std::string& path) {
  if (path.empty()) return false;
  if (path.size() >= 3 && path.compare(path.size() - 2, 2, ":\\") == 0) {
    char drives[64] = {};
    DWORD length = GetLogicalDriveStringsA(sizeof drives, drives);
    if (length == 0 || length > sizeof drives) return false;
    int letter = std::toupper(static_cast<unsigned char>(path[path.size() - 3]));
    for (const char* drive = drives; *drive != 0; drive += std::strlen(drive) + 1) {
      // not a path join: `std::toupper(static_cast<unsigned char>(*drive)) == letter` drive letters
      if (std::toupper(static_cast<unsigned char>(*drive)) == letter) return true;
    }
    return false;
  }
  WIN32_FIND_DATAA found;
  UniqueFindHandle search(FindFirstFileA(path.c_str(), &found));
  return static_cast<bool>(search);
}

namespace {

void folderMessage(const std::string& text) {
  prompts().messageBox({text, "Tarrow Folder Browser", MB_ICONEXCLAMATION, nullptr});
}

}  // namespace

std::string FolderBrowser::Browse(void* owner, bool showCreate, bool showRecurse, const std::optional<Path>& initDir,
                                  std::string title) {
  if (title.empty()) title = "Select a Folder";
  const std::string start = initDir ? initDir->text() : "c:\\";
  std::string chosen;
  if (!showCreate && !showRecurse) {
    chosen = BrowseForFolder(start, owner, title);
  } else {
    currentFolder_ = start;
    for (;;) {
      overlay_.prepare(showCreate, showRecurse);
      chosen = BrowseForFolder(currentFolder_, owner, title);
      if (!createRequested_) break;
      // The dialog's own new folder is made here, where the user asked, as the shell's dialog would;
      // a name that leaves the chosen folder or no folder may have is no new folder there.
      const auto parent = core::Path::from(TextBeforeNul(chosen));
      const auto newFolder = parent ? parent->join(currentFolder_) : std::nullopt;
      if (newFolder && FolderPathExists(newFolder->text())) {
        overlay_.hide();
        folderMessage("A Folder of that name already exists.\r\nPlease enter a different name");
        currentFolder_ = chosen;
      } else if (newFolder && CreateDirectoryA(newFolder->text().c_str(), nullptr)) {
        currentFolder_ = newFolder->text();
      } else {
        // A name a folder may not have, or no right to create it: say so and
        // reopen where the user was.
        overlay_.hide();
        folderMessage("The folder could not be created.\r\nPlease enter a different name");
        currentFolder_ = chosen;
      }
      createRequested_ = false;
    }
  }
  folderDialog().includeSubfolders = overlay_.recurseChecked();
  overlay_.close();
  return TextBeforeNul(chosen);
}

void FolderBrowser::PromptNewFolder() {
  overlay_.lockDialog();
  currentFolder_ = prompts().inputBox({"Enter a name for your new folder", "Create Folder"});
  overlay_.placeDialogBehind();
  overlay_.startTimer();
  if (currentFolder_.empty()) return;
  if (folderDialog().browseDialogHwnd != nullptr) {
    SaveDialogRect(static_cast<HWND>(folderDialog().browseDialogHwnd));
  }
  folderDialog().keepDialogPlace = true;
  overlay_.pressEnter();
  createRequested_ = true;
}

}  // namespace core
