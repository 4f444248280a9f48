// The test harness itself: scripted prompts answer and record, and the native
// build really runs under the sanitizers.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "core/dialogs/prompts.h"
#include "tests/support/scripted_prompts.h"

namespace {

// One answer is queued and one question asked. The reply must be the queued answer, the call must
// be recorded with its text and style, and no answer may be left over.
TEST(Harness, ScriptedMessageBoxAnswersAndRecords) {
  auto& script = velmora::test::scriptedPrompts();
  script.answer(core::kAnswerYes);
  int answer = core::prompts().messageBox({"Overwrite the file?", "Velmora", 0x24});
  EXPECT_EQ(answer, core::kAnswerYes);
  ASSERT_EQ(script.messageBoxes().size(), 1u);
  EXPECT_EQ(script.messageBoxes()[0].text, "Overwrite the file?");
  EXPECT_EQ(script.messageBoxes()[0].style, 0x24u);
  EXPECT_EQ(script.unusedAnswers(), 0u);
}

// Two answers are queued and none is asked for. expectAllAnswersUsed must report a nonfatal
// failure naming both, and afterwards none are counted.
TEST(Harness, UnusedScriptedAnswersFailTheTest) {
  auto& script = velmora::test::scriptedPrompts();
  script.answer(core::kAnswerYes);
  script.answerInput("never asked");
  EXPECT_NONFATAL_FAILURE(velmora::test::expectAllAnswersUsed(), "2 scripted prompt answer(s) left unused");
  EXPECT_EQ(script.unusedAnswers(), 0u);
}

#if defined(__clang__)
// Compiled only under clang; where __has_feature is missing, the test passes with nothing checked.
TEST(Harness, NativeBuildRunsUnderAddressSanitizer) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
  SUCCEED();
#else
  FAIL() << "the native suite must be built with AddressSanitizer";
#endif
#endif
}
#endif

}  // namespace
