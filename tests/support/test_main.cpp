// Entry point of every test executable: the scripted prompt layer is active
// for the whole run and empty at the start of each test.
#include <gtest/gtest.h>

#include "tests/support/scripted_prompts.h"

namespace {

class PromptReset : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { velmora::test::scriptedPrompts().reset(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  core::setPrompts(&velmora::test::scriptedPrompts());
  testing::UnitTest::GetInstance()->listeners().Append(new PromptReset);
  return RUN_ALL_TESTS();
}
