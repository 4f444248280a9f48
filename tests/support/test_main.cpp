// Entry point of every test executable: the scripted prompt layer is active
// for the whole run, empty at the start of each test, and a test that leaves
// scripted answers unused fails.
#include <gtest/gtest.h>

#include "tests/support/scripted_prompts.h"

namespace {

class PromptReset : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { velmora::test::scriptedPrompts().reset(); }
  // End events reach the listeners in reverse order, so this runs before the
  // result is printed and the failure counts for the test.
  void OnTestEnd(const testing::TestInfo&) override { velmora::test::expectAllAnswersUsed(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  core::setPrompts(&velmora::test::scriptedPrompts());
  testing::UnitTest::GetInstance()->listeners().Append(new PromptReset);
  return RUN_ALL_TESTS();
}
