// The one way the programs ask the user something: message boxes now, the
// task, file and folder dialogs as they arrive. Tests swap in a script.
#pragma once

#include <string>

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
};

struct MessageBoxRequest {
  std::string text;
  std::string caption;
  unsigned style = 0;
  void* owner = nullptr;  // HWND of the owning window, or none
};

class Prompts {
 public:
  virtual ~Prompts() = default;
  virtual int messageBox(const MessageBoxRequest& request) = 0;
};

// The active prompt layer: the system's dialogs unless a test installed a script.
Prompts& prompts();
// Installs a replacement (not owned); nullptr restores the system's dialogs.
void setPrompts(Prompts* replacement);

}  // namespace core
