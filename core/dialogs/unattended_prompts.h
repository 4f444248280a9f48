// The prompt layer for runs without a person (a build machine's job): nothing is
// shown, each question is reported as one line and answered with its safe choice.
#pragma once

#include <functional>
#include <string>

#include "core/dialogs/prompts.h"

namespace core {

// The answer that changes nothing for a message box of these MB_* buttons:
// Cancel, No or Abort where the box offers one, else OK.
int safeAnswer(unsigned style);
// The same for a task dialog's common buttons (TDCBF_* flags): Cancel, No or
// Close where offered, else OK; a dialog of its own buttons only is cancelled.
int safeTaskDialogAnswer(int commonButtons);

class UnattendedPrompts final : public Prompts {
 public:
  // report receives what a dialog would have said, as one line.
  explicit UnattendedPrompts(std::function<void(const std::string& line)> report) : report_(std::move(report)) {}

  int messageBox(const MessageBoxRequest& request) override;
  TaskDialogAnswer taskDialog(const TaskDialogRequest& request) override;
  OpenFileAnswer openFile(const OpenFileRequest& request) override;
  std::string browseForFolder(const FolderDialogRequest& request) override;
  std::string inputBox(const InputBoxRequest& request) override;

 private:
  std::function<void(const std::string& line)> report_;
};

// Several lines of a dialog's text as one line of a console.
std::string oneLine(const std::string& text);
// A task dialog's instruction and content as one line.
std::string taskDialogLine(const TaskDialogRequest& request);

}  // namespace core
