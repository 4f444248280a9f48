// The folder dialog with its optional overlay: a "Create" button that makes a
// new folder under the selection, or an "include subfolders" check box.
#pragma once

#include <optional>
#include <string>

#include "core/services/path.h"

namespace core {

// The overlay window as the browse loop drives it.
class BrowseOverlay {
 public:
  virtual ~BrowseOverlay() = default;
  // Starts following the dialog and shows the requested controls.
  virtual void prepare(bool showCreate, bool showRecurse) = 0;
  virtual void hide() = 0;
  virtual void startTimer() = 0;
  virtual void stopTimer() = 0;
  virtual void lockDialog() = 0;
  // Puts the dialog directly behind the overlay, which activates the dialog.
  virtual void placeDialogBehind() = 0;
  // Ends the dialog with its current selection, as the Enter key does.
  virtual void pressEnter() = 0;
  virtual bool recurseChecked() const = 0;
  virtual void close() = 0;
};

class FolderBrowser {
 public:
  explicit FolderBrowser(BrowseOverlay& overlay) : overlay_(overlay) {}

  // The chosen folder, or empty text when the user cancelled. Without initDir the dialog opens on
  // "c:\".
  std::string Browse(void* owner, bool showCreate, bool showRecurse, const std::optional<Path>& initDir,
                     std::string title);
  // The overlay's "Create" button was released.
  void PromptNewFolder();

 private:
  BrowseOverlay& overlay_;
  std::string currentFolder_;  // also carries the typed name of a new folder
  bool createRequested_ = false;
};

// True for an existing file or folder; "X:\" is looked up among the drives.
bool FolderPathExists(const std::string& path);
// The text before its first NUL, or the whole text.
std::string TextBeforeNul(const std::string& text);

}  // namespace core
