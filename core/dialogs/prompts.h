// The one way the programs ask the user something: message boxes, task
// dialogs, the open-file and folder dialogs. Tests swap in a script.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core {

// Styles and answers carry the Win32 MB_* / ID* values, so callers pass the
// constants they know; the header stays free of <windows.h>.
enum PromptAnswer : int {
  kAnswerOk = 1,
  kAnswerCancel = 2,
  kAnswerAbort = 3,
  kAnswerRetry = 4,
  kAnswerIgnore = 5,
  kAnswerYes = 6,
  kAnswerNo = 7,
  kAnswerClose = 8,
};

struct MessageBoxRequest {
  std::string text{};
  std::string caption{};
  unsigned style = 0;
  void* owner = nullptr;  // HWND of the owning window, or none
};

struct TaskDialogButton {
  int id = 0;
  std::string text{};
};

// A task dialog as the platform gets it. A text without a value is passed as
// a null pointer, which hides that element; "" shows an empty one.
struct TaskDialogRequest {
  bool indirect = false;  // false: the one-call TaskDialog, true: TaskDialogIndirect
  bool prepared = false;  // the record was filled and sized; unsized ones are refused
  void* owner = nullptr;
  std::optional<std::string> windowTitle{};
  std::optional<std::string> mainInstruction{};
  std::optional<std::string> content{};
  std::optional<std::string> verificationText{};
  std::optional<std::string> expandedInformation{};
  std::optional<std::string> expandedControlText{};
  std::optional<std::string> collapsedControlText{};
  std::uint16_t mainIcon = 0;  // resource identifier: 65535 warning .. 65532 shield
  std::uint16_t footerIcon = 0;
  int commonButtons = 0;  // TDCBF_* flags
  std::vector<TaskDialogButton> buttons{};
  int defaultButton = 0;
};

struct TaskDialogAnswer {
  int button = 0;  // 0 when the dialog could not be shown
  int radio = 0;
  int verification = 0;  // 1 checked, 0 not
};

// GetOpenFileNameA's record, as far as the program fills it.
struct OpenFileRequest {
  std::string title{};
  std::string filter{};  // pairs separated by NULs, ending in one more NUL
  std::string defaultExt{};
  std::string initialDir{};
  std::string fileBuffer{};  // the dialog writes the chosen path into it
  unsigned filterIndex = 0;  // 1-based; 0 lets the dialog choose
  unsigned flags = 0;        // OFN_* flags
};

struct OpenFileAnswer {
  std::string fileBuffer{};  // unchanged when the dialog was cancelled
  unsigned filterIndex = 0;
};

// SHBrowseForFolderA's record. The real dialog reports to the folder dialog's
// callback, which selects `startFolder` and publishes the dialog's window.
struct FolderDialogRequest {
  void* owner = nullptr;
  std::string title{};
  std::string startFolder{};
  unsigned flags = 0;  // BIF_* flags
};

struct InputBoxRequest {
  std::string prompt{};
  std::string title{};
};

class Prompts {
 public:
  virtual ~Prompts() = default;
  virtual int messageBox(const MessageBoxRequest& request) = 0;
  virtual TaskDialogAnswer taskDialog(const TaskDialogRequest& request) = 0;
  virtual OpenFileAnswer openFile(const OpenFileRequest& request) = 0;
  // The chosen folder's path, or empty text when the user cancelled.
  virtual std::string browseForFolder(const FolderDialogRequest& request) = 0;
  // The typed text, or empty text when the user cancelled.
  virtual std::string inputBox(const InputBoxRequest& request) = 0;
};

// The active prompt layer: the system's dialogs unless a test installed a script.
Prompts& prompts();
// Installs a replacement (not owned); nullptr restores the system's dialogs.
void setPrompts(Prompts* replacement);

}  // namespace core
