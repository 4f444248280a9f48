#include "tests/support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace velmora::test {

int ScriptedPrompts::messageBox(const core::MessageBoxRequest& request) {
  messageBoxes_.push_back(request);
  if (answers_.empty()) {
    // A prompt nobody scripted is a test fault, never a window that waits.
    ADD_FAILURE() << "Unscripted message box: \"" << request.text << "\" (" << request.caption << ")";
    return core::kAnswerCancel;
  }
  int button = answers_.front();
  answers_.pop_front();
  return button;
}

void ScriptedPrompts::reset() {
  answers_.clear();
  messageBoxes_.clear();
}

ScriptedPrompts& scriptedPrompts() {
  static ScriptedPrompts instance;
  return instance;
}

}  // namespace velmora::test
