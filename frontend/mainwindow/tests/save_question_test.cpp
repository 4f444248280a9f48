/*
 * Checks that saveQuestionFor asks on closing only when saveAlways is 1, and that the system name
 * then picks the dialog: Vista and 7 get a task dialog, and any other name, the empty one
 * included, gets a message box.
 */
#include "frontend/mainwindow/save_question.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

TEST(SaveQuestion, OnlyOneAsksAndTheSystemChoosesTheDialog) {
  struct Case {
    // -1 stands for no stored value; 0 and 2 both mean no question.
    int saveAlways;
    const char* system;
    SaveQuestion expected;
  } cases[] = {
      {-1, "Windows 7", SaveQuestion::none},  // no stored value
      {0, "Windows 7", SaveQuestion::none},         {2, "Windows Vista", SaveQuestion::none},
      {1, "Windows 7", SaveQuestion::taskDialog},   {1, "Windows Vista", SaveQuestion::taskDialog},
      {1, "Windows XP", SaveQuestion::messageBox},  {1, "Windows 2000", SaveQuestion::messageBox},
      {1, "Windows old", SaveQuestion::messageBox}, {1, "", SaveQuestion::messageBox},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(saveQuestionFor(c.saveAlways, c.system), c.expected) << c.saveAlways << " " << c.system;
  }
}

}  // namespace
}  // namespace frontend
