/*
 * Checks the unattended prompt layer: each message box and task dialog gets the answer that
 * changes nothing, and its text is reported as one line. File, folder and input prompts come back
 * cancelled and report nothing. A ReportedPrompts wrapped around such a layer passes every dialog
 * on to it but writes only some of them to its own report.
 */
#include "core/dialogs/unattended_prompts.h"

#include "core/dialogs/reported_prompts.h"

#include <gtest/gtest.h>

#include <vector>

namespace core {
namespace {

TEST(UnattendedPrompts, EveryQuestionGetsTheAnswerThatChangesNothing) {
  struct Case {
    unsigned style;
    int answer;
  };
  // Only the low four bits of a style choose the button set, so icon bits such as 0x20 or 0x30 are
  // masked away. For example, 0x35 & 0xF is 5, retryCancel, which gives Cancel.
  const Case cases[] = {
      {0x00 | 0x30, kAnswerOk},      // MB_OK | MB_ICONEXCLAMATION
      {0x01, kAnswerCancel},         // MB_OKCANCEL
      {0x02, kAnswerAbort},          // MB_ABORTRETRYIGNORE
      {0x03, kAnswerCancel},         // MB_YESNOCANCEL
      {0x04 | 0x20, kAnswerNo},      // MB_YESNO | MB_ICONQUESTION: an overwrite is declined
      {0x05 | 0x30, kAnswerCancel},  // MB_RETRYCANCEL: a failed save is not tried again for ever
      {0x06, kAnswerCancel},         // MB_CANCELTRYCONTINUE
  };
  for (const Case& c : cases) EXPECT_EQ(safeAnswer(c.style), c.answer) << c.style;

  struct TaskCase {
    int buttons;
    int answer;
  };
  // Cancel is checked first, then No, Close and OK. So 0x01 | 0x08 gives Cancel, and 0x02 | 0x04
  // gives No because no check tests 0x02. A dialog with no common buttons (0) is cancelled.
  const TaskCase taskCases[] = {
      {0x20, kAnswerClose}, {0x02 | 0x04, kAnswerNo}, {0x01 | 0x08, kAnswerCancel},
      {0x01, kAnswerOk},    {0, kAnswerCancel},
  };
  for (const TaskCase& c : taskCases) EXPECT_EQ(safeTaskDialogAnswer(c.buttons), c.answer) << c.buttons;
}

TEST(UnattendedPrompts, ReportsWhatEachDialogSaysAsOneLineAndPicksNothing) {
  std::vector<std::string> lines;
  UnattendedPrompts prompts([&](const std::string& line) { lines.push_back(line); });

  // oneLine drops each '\r' and turns the first '\n' into a space. The trailing '\n' adds a space
  // that the final trim removes. The style 0x35 masks to 5, which gives Cancel.
  EXPECT_EQ(prompts.messageBox({.text = "Something went wrong while saving.\r\nAccess denied.\r\n", .style = 0x35}),
            kAnswerCancel);
  // taskDialogLine joins the instruction and the non-empty content with ": ", and buttons 0x20
  // give Close.
  EXPECT_EQ(prompts
                .taskDialog({.mainInstruction = "7-zip or WinRAR are not installed on the system",
                             .content = "To create the final package you need to install at least one of them.",
                             .commonButtons = 0x20})
                .button,
            kAnswerClose);
  // openFile hands back the caller's buffer untouched, so the eight NUL bytes return as they went
  // in and no file is picked.
  EXPECT_EQ(prompts.openFile({.fileBuffer = std::string(8, '\0')}).fileBuffer, std::string(8, '\0'));
  EXPECT_EQ(prompts.browseForFolder({.startFolder = "C:\\"}), "");
  EXPECT_EQ(prompts.inputBox({.prompt = "Name?"}), "");

  // Only messageBox and taskDialog call the report, so the three pickers add no lines.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Something went wrong while saving. Access denied.",
                       "7-zip or WinRAR are not installed on the system: To create the final package you need to "
                       "install at least one of them."}));
}

// A person answers; the report keeps what warned or refused, not what only informed.
TEST(ReportedPrompts, ShowsEveryDialogAndReportsWhatWarnsOrRefuses) {
  std::vector<std::string> shown;
  UnattendedPrompts person([&](const std::string& line) { shown.push_back(line); });
  std::vector<std::string> lines;
  ReportedPrompts prompts(person, [&](const std::string& line) { lines.push_back(line); });

  // The answers come from the inner UnattendedPrompts: 0x30 masks to 0, which gives OK, and 0x24
  // masks to 4, which gives No.
  EXPECT_EQ(prompts.messageBox({.text = "The path is not valid.\r\n", .style = 0x30}), kAnswerOk);
  EXPECT_EQ(prompts.messageBox({.text = "Close it?", .style = 0x04 | 0x20}), kAnswerNo);
  prompts.messageBox({.text = "Automatic updates are provided by ZUVO.", .style = 0x40});
  prompts.taskDialog({.mainInstruction = "ZUVO", .content = "Updates", .mainIcon = 65533, .commonButtons = 1});
  prompts.taskDialog({.mainInstruction = "Cannot write", .content = "the record", .mainIcon = 65535});

  // All five dialogs reach the inner layer. The outer report leaves out the 0x40 box and the task
  // dialog with icon 65533.
  EXPECT_EQ(shown.size(), 5u);
  EXPECT_EQ(lines, (std::vector<std::string>{"The path is not valid.", "Close it?", "Cannot write: the record"}));
}

}  // namespace
}  // namespace core
