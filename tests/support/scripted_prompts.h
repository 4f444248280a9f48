// The prompt layer of the test executables: answers come from queues that the
// test fills, and every request is recorded for the test to check.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/dialogs/prompts.h"

namespace velmora::test {

class ScriptedPrompts final : public core::Prompts {
 public:
  void answer(int button) { answers_.push_back(button); }
  void answerTaskDialog(int button, int radio = 0, int verification = 0) {
    taskAnswers_.push_back({button, radio, verification});
  }
  // The user picks `path` with the filter at 1-based `filterIndex` selected.
  void answerOpenFile(const std::string& path, unsigned filterIndex = 1) {
    openFileAnswers_.push_back({path, filterIndex, false});
  }
  void cancelOpenFile() { openFileAnswers_.push_back({{}, 0, true}); }
  // The user ends the folder dialog with `path` (empty: Cancel); `whileOpen`
  // runs first, as the user's actions while the dialog is up.
  void answerFolder(const std::string& path, std::function<void()> whileOpen = {}) {
    folderAnswers_.push_back({path, std::move(whileOpen)});
  }
  void answerInput(const std::string& text) { inputAnswers_.push_back(text); }

  int messageBox(const core::MessageBoxRequest& request) override;
  core::TaskDialogAnswer taskDialog(const core::TaskDialogRequest& request) override;
  core::OpenFileAnswer openFile(const core::OpenFileRequest& request) override;
  std::string browseForFolder(const core::FolderDialogRequest& request) override;
  std::string inputBox(const core::InputBoxRequest& request) override;

  const std::vector<core::MessageBoxRequest>& messageBoxes() const { return messageBoxes_; }
  const std::vector<core::TaskDialogRequest>& taskDialogs() const { return taskDialogs_; }
  const std::vector<core::OpenFileRequest>& openFiles() const { return openFiles_; }
  const std::vector<core::FolderDialogRequest>& folderDialogs() const { return folderDialogs_; }
  const std::vector<core::InputBoxRequest>& inputBoxes() const { return inputBoxes_; }
  size_t unusedAnswers() const;
  void reset();

 private:
  struct OpenFileScript {
    std::string path;
    unsigned filterIndex;
    bool cancel;
  };
  struct FolderScript {
    std::string path;
    std::function<void()> whileOpen;
  };

  std::deque<int> answers_;
  std::deque<core::TaskDialogAnswer> taskAnswers_;
  std::deque<OpenFileScript> openFileAnswers_;
  std::deque<FolderScript> folderAnswers_;
  std::deque<std::string> inputAnswers_;
  std::vector<core::MessageBoxRequest> messageBoxes_;
  std::vector<core::TaskDialogRequest> taskDialogs_;
  std::vector<core::OpenFileRequest> openFiles_;
  std::vector<core::FolderDialogRequest> folderDialogs_;
  std::vector<core::InputBoxRequest> inputBoxes_;
};

// The instance installed for the whole test run, emptied before each test.
ScriptedPrompts& scriptedPrompts();
// Fails the running test when it left scripted answers unused, and drops them.
void expectAllAnswersUsed();

}  // namespace velmora::test
