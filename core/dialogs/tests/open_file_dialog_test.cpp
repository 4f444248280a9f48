/*
 * Tests BuildDialogFilter and ShowOpen against the scripted prompts. The tests read the results
 * from the program-wide openFileRecord, selectedFilePath and selectedFileName, which SetUp resets
 * before each test. Each scripted answer is consumed by one ShowOpen call, and every request shown
 * is recorded for inspection.
 */
#include "core/dialogs/open_file_dialog.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_prompts.h"

namespace core {
namespace {

using namespace std::string_literals;
using velmora::test::scriptedPrompts;

class OpenFileDialog : public testing::Test {
 protected:
  // The record is program-wide; each test starts as the program does.
  void SetUp() override {
    openFileRecord = {};
    selectedFilePath.clear();
    selectedFileName.clear();
  }
};

TEST_F(OpenFileDialog, FilterBarsBecomeNulsWithOneMoreNulAtTheEnd) {
  struct Case {
    std::string filter;
    std::string built;
  };
  const Case cases[] = {
      {"Icons|*.ico", "Icons\0*.ico\0"s},
      {"PNG image|*.png|All files|*.*", "PNG image\0*.png\0All files\0*.*\0"s},
      {"", "\0"s},
      {std::string(40000, 'x'), std::string(32767, 'x') + '\0'},
  };
  for (const Case& c : cases) {
    BuildDialogFilter(c.filter);
    EXPECT_EQ(openFileRecord.filter, c.built) << c.filter.substr(0, 40);
  }
}

TEST_F(OpenFileDialog, ShowOpenFillsTheRecordAndStartsWithAnEmptyFileName) {
  scriptedPrompts().cancelOpenFile();
  ShowOpen("Select the logo", "PNG|*.png", "png", "C:\\pictures");

  ASSERT_EQ(scriptedPrompts().openFiles().size(), 1u);
  const OpenFileRequest& shown = scriptedPrompts().openFiles()[0];
  EXPECT_EQ(shown.title, "Select the logo");
  EXPECT_EQ(shown.defaultExt, "png");
  EXPECT_EQ(shown.initialDir, "C:\\pictures");
  EXPECT_EQ(shown.filter, "PNG\0*.png\0"s);
  // The buffer passed to the dialog is 260 bytes: a leading NUL, so no file name is shown, then
  // 259 spaces.
  EXPECT_EQ(shown.fileBuffer, '\0' + std::string(259, ' '));
  EXPECT_EQ(shown.flags, 4u);  // OFN_HIDEREADONLY alone
  EXPECT_EQ(shown.filterIndex, 0u);
}

TEST_F(OpenFileDialog, AChoiceFillsPathAndNameAndItsFilterIsPreselectedNextTime) {
  scriptedPrompts().answerOpenFile("C:\\app\\bin\\main.exe", 2);
  std::string buffer = ShowOpen("Main executable", "Programs|*.exe|All|*.*", "exe", "C:\\app");

  EXPECT_EQ(selectedFilePath, "C:\\app\\bin\\main.exe");
  EXPECT_EQ(selectedFileName, "main.exe");
  EXPECT_EQ(buffer.size(), 260u);
  // The 19-character path is followed by its NUL, then by the first padding space of the 260-byte
  // buffer.
  EXPECT_EQ(buffer.substr(0, 21), "C:\\app\\bin\\main.exe\0 "s);

  scriptedPrompts().cancelOpenFile();
  ShowOpen("Any file", "Text|*.txt|All|*.*", "", "");
  // Filter index 2 from the earlier choice is offered again, even with a different filter, and the
  // file name starts empty once more.
  EXPECT_EQ(scriptedPrompts().openFiles()[1].filterIndex, 2u);
  EXPECT_EQ(scriptedPrompts().openFiles()[1].fileBuffer[0], '\0');
}

TEST_F(OpenFileDialog, CancelLeavesBothTextsEmptyEvenAfterAnEarlierChoice) {
  scriptedPrompts().answerOpenFile("C:\\a\\logo.png");
  ShowOpen("t", "PNG|*.png", "png", "");
  ASSERT_EQ(selectedFileName, "logo.png");

  scriptedPrompts().cancelOpenFile();
  ShowOpen("t", "PNG|*.png", "png", "");
  EXPECT_EQ(selectedFilePath, "");
  EXPECT_EQ(selectedFileName, "");
}

TEST_F(OpenFileDialog, APathWithoutBackslashLeavesTheNameEmpty) {
  scriptedPrompts().answerOpenFile("logo.png");
  ShowOpen("t", "PNG|*.png", "png", "");
  EXPECT_EQ(selectedFilePath, "logo.png");
  // The name is taken after the last backslash, so a path with none gives an empty name.
  EXPECT_EQ(selectedFileName, "");
}

}  // namespace
}  // namespace core
