// The prompt layer of a run with pages that keeps a report: each dialog is shown as always, and
// what a box that warns or refuses said goes to the report as one line, as an unattended run's does.
#pragma once

#include <functional>
#include <string>

#include "core/dialogs/prompts.h"

namespace core {

class ReportedPrompts final : public Prompts {
 public:
  // `shown` answers every dialog; `report` receives the text of each box that is no mere
  // information, as one line.
  ReportedPrompts(Prompts& shown, std::function<void(const std::string& line)> report)
      : shown_(shown), report_(std::move(report)) {}

  int messageBox(const MessageBoxRequest& request) override;
  TaskDialogAnswer taskDialog(const TaskDialogRequest& request) override;
  OpenFileAnswer openFile(const OpenFileRequest& request) override { return shown_.openFile(request); }
  std::string browseForFolder(const FolderDialogRequest& request) override { return shown_.browseForFolder(request); }
  std::string inputBox(const InputBoxRequest& request) override { return shown_.inputBox(request); }

 private:
  Prompts& shown_;
  std::function<void(const std::string& line)> report_;
};

}  // namespace core
