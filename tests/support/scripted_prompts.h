// The prompt layer of the test executables: answers come from a queue that the
// test fills, and every request is recorded for the test to check.
#pragma once

#include <deque>
#include <vector>

#include "core/dialogs/prompts.h"

namespace velmora::test {

class ScriptedPrompts final : public core::Prompts {
 public:
  void answer(int button) { answers_.push_back(button); }
  int messageBox(const core::MessageBoxRequest& request) override;

  const std::vector<core::MessageBoxRequest>& messageBoxes() const { return messageBoxes_; }
  size_t unusedAnswers() const { return answers_.size(); }
  void reset();

 private:
  std::deque<int> answers_;
  std::vector<core::MessageBoxRequest> messageBoxes_;
};

// The instance installed for the whole test run, emptied before each test.
ScriptedPrompts& scriptedPrompts();

}  // namespace velmora::test
