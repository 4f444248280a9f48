/*
 * Records each prompt the code under test raises, then answers it from the queue the test filled
 * for that kind of prompt. A prompt whose queue is empty fails the running test. It then gets a
 * cancel-like answer, so the code goes on instead of waiting. One instance serves the whole run:
 * reset empties the queues and the records, and expectAllAnswersUsed reports any answers left
 * over.
 */
#include "tests/support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace velmora::test {

namespace {

// A prompt nobody scripted is a test fault, never a window that waits.
template <class Queue>
bool takeScripted(Queue& queue, const char* kind, const std::string& what) {
  // This only checks the queue. Each caller pops its own front, since every queue holds a
  // different script type.
  if (!queue.empty()) return true;
  ADD_FAILURE() << "Unscripted " << kind << ": \"" << what << "\"";
  return false;
}

}  // namespace

int ScriptedPrompts::messageBox(const core::MessageBoxRequest& request) {
  messageBoxes_.push_back(request);
  if (!takeScripted(answers_, "message box", request.text + "\" (" + request.caption + ")")) {
    return core::kAnswerCancel;
  }
  int button = answers_.front();
  answers_.pop_front();
  return button;
}

core::TaskDialogAnswer ScriptedPrompts::taskDialog(const core::TaskDialogRequest& request) {
  taskDialogs_.push_back(request);
  if (!takeScripted(taskAnswers_, "task dialog", request.mainInstruction.value_or(""))) {
    return {core::kAnswerCancel, 0, 0};
  }
  core::TaskDialogAnswer answer = taskAnswers_.front();
  taskAnswers_.pop_front();
  return answer;
}

core::OpenFileAnswer ScriptedPrompts::openFile(const core::OpenFileRequest& request) {
  openFiles_.push_back(request);
  // The answer starts as the request's own buffer and filter, and a cancelled or unscripted dialog
  // returns it unchanged.
  core::OpenFileAnswer answer{request.fileBuffer, request.filterIndex};
  if (!takeScripted(openFileAnswers_, "open-file dialog", request.title)) return answer;
  OpenFileScript script = openFileAnswers_.front();
  openFileAnswers_.pop_front();
  if (script.cancel) return answer;
  // As the dialog does: the path and its NUL over the start of the buffer.
  std::string written = script.path + '\0';
  // The buffer only ever grows, and bytes past the written NUL stay as they were. For example, a
  // 260-byte buffer given "C:\a.txt" has only its first 9 bytes overwritten.
  if (answer.fileBuffer.size() < written.size()) answer.fileBuffer.resize(written.size());
  answer.fileBuffer.replace(0, written.size(), written);
  answer.filterIndex = script.filterIndex;
  return answer;
}

std::string ScriptedPrompts::browseForFolder(const core::FolderDialogRequest& request) {
  folderDialogs_.push_back(request);
  if (!takeScripted(folderAnswers_, "folder dialog", request.title)) return {};
  FolderScript script = std::move(folderAnswers_.front());
  folderAnswers_.pop_front();
  // whileOpen runs before the path is returned, so its effects are already in place when the
  // caller sees the choice.
  if (script.whileOpen) script.whileOpen();
  return script.path;
}

std::string ScriptedPrompts::inputBox(const core::InputBoxRequest& request) {
  inputBoxes_.push_back(request);
  if (!takeScripted(inputAnswers_, "input box", request.prompt)) return {};
  std::string text = inputAnswers_.front();
  inputAnswers_.pop_front();
  return text;
}

size_t ScriptedPrompts::unusedAnswers() const {
  // Only the answer queues count here; the recorded requests do not.
  return answers_.size() + taskAnswers_.size() + openFileAnswers_.size() + folderAnswers_.size() + inputAnswers_.size();
}

void ScriptedPrompts::reset() {
  answers_.clear();
  taskAnswers_.clear();
  openFileAnswers_.clear();
  folderAnswers_.clear();
  inputAnswers_.clear();
  messageBoxes_.clear();
  taskDialogs_.clear();
  openFiles_.clear();
  folderDialogs_.clear();
  inputBoxes_.clear();
}

ScriptedPrompts& scriptedPrompts() {
  static ScriptedPrompts instance;
  return instance;
}

void expectAllAnswersUsed() {
  auto& prompts = scriptedPrompts();
  const size_t unused = prompts.unusedAnswers();
  if (unused == 0) return;
  ADD_FAILURE() << unused << " scripted prompt answer(s) left unused: a prompt the test expected was never shown";
  // reset also clears the recorded requests, not only the leftover answers.
  prompts.reset();
}

}  // namespace velmora::test
