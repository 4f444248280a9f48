#include "core/dialogs/unattended_prompts.h"

namespace core {
namespace {

// The button-set part of a message box style and the TDCBF_* flags, as Win32 numbers them.
constexpr unsigned kButtonSetMask = 0xF;
enum ButtonSet : unsigned { ok, okCancel, abortRetryIgnore, yesNoCancel, yesNo, retryCancel, cancelTryContinue };
constexpr int kTaskOk = 0x1, kTaskNo = 0x4, kTaskCancel = 0x8, kTaskClose = 0x20;

}  // namespace

int safeAnswer(unsigned style) {
  switch (style & kButtonSetMask) {
    case okCancel:
    case yesNoCancel:
    case retryCancel:
    case cancelTryContinue:
      return kAnswerCancel;
    case abortRetryIgnore:
      return kAnswerAbort;
    case yesNo:
      return kAnswerNo;
    default:
      return kAnswerOk;
  }
}

int safeTaskDialogAnswer(int commonButtons) {
  if (commonButtons & kTaskCancel) return kAnswerCancel;
  if (commonButtons & kTaskNo) return kAnswerNo;
  if (commonButtons & kTaskClose) return kAnswerClose;
  if (commonButtons & kTaskOk) return kAnswerOk;
  return kAnswerCancel;  // a dialog of its own buttons only is closed, as Escape closes it
}

std::string oneLine(const std::string& text) {
  std::string line;
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      if (!line.empty() && line.back() != ' ') line += ' ';
      continue;
    }
    line += c;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

int UnattendedPrompts::messageBox(const MessageBoxRequest& request) {
  report_(oneLine(request.text));
  return safeAnswer(request.style);
}

std::string taskDialogLine(const TaskDialogRequest& request) {
  std::string text = request.mainInstruction.value_or("");
  if (request.content && !request.content->empty()) text += (text.empty() ? "" : ": ") + *request.content;
  return oneLine(text);
}

TaskDialogAnswer UnattendedPrompts::taskDialog(const TaskDialogRequest& request) {
  report_(taskDialogLine(request));
  return {.button = safeTaskDialogAnswer(request.commonButtons)};
}

// Nobody picks a file or a folder or types a text: each is cancelled.
OpenFileAnswer UnattendedPrompts::openFile(const OpenFileRequest& request) {
  return {.fileBuffer = request.fileBuffer, .filterIndex = request.filterIndex};
}

std::string UnattendedPrompts::browseForFolder(const FolderDialogRequest&) { return {}; }

std::string UnattendedPrompts::inputBox(const InputBoxRequest&) { return {}; }

}  // namespace core
