/*
 * Tests FolderBrowser::Browse against scripted answers and a RecordingOverlay that logs each
 * overlay call as text. Each answerFolder answer is consumed by one opened folder dialog, in
 * order, and an optional action runs while that dialog is open; createsFolder uses that to type a
 * name into the "Create" prompt. The fixture resets the shared folderDialog() state before and
 * after each test and makes a scratch "data" folder. The tests check the titles, start folders and
 * overlay call order that Browse produces, and the message box shown when creation fails.
 */
#include "controls/common/folder_browser.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/dialogs/folder_dialog.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"

namespace core {
namespace {

using namespace std::string_literals;
using velmora::test::scriptedPrompts;

// Stands in for the browse overlay: every call is appended to `calls` so a test can compare the
// exact sequence, and `checked` is what recurseChecked reports back to the browser.
class RecordingOverlay final : public BrowseOverlay {
 public:
  void prepare(bool showCreate, bool showRecurse) override {
    // Encodes both flags in one entry, e.g. prepare(true, false) records "prepare create -".
    calls.push_back("prepare "s + (showCreate ? "create" : "-") + (showRecurse ? " recurse" : " -"));
  }
  void hide() override { calls.push_back("hide"); }
  void startTimer() override { calls.push_back("timer on"); }
  void stopTimer() override { calls.push_back("timer off"); }
  void lockDialog() override { calls.push_back("lock"); }
  void placeDialogBehind() override { calls.push_back("behind"); }
  void pressEnter() override { calls.push_back("enter"); }
  bool recurseChecked() const override { return checked; }
  void close() override { calls.push_back("close"); }

  std::vector<std::string> calls;
  bool checked = false;
};

class FolderBrowse : public testing::Test {
 protected:
  // folderDialog() outlives any one browser, so includeSubfolders and keepDialogPlace from an
  // earlier test would otherwise leak into this one.
  void SetUp() override {
    folderDialog() = {};
    data = velmora::test::joinPath(velmora::test::scratchFolder("folder_browse"), "data");
    std::filesystem::create_directories(data);
  }
  void TearDown() override { folderDialog() = {}; }

  // The user presses "Create" in the open dialog and types `name`.
  std::function<void()> createsFolder(const std::string& name) {
    // The name is queued before PromptNewFolder runs so the input box finds it; an empty name acts
    // as a cancelled prompt.
    return [this, name] {
      scriptedPrompts().answerInput(name);
      browser.PromptNewFolder();
    };
  }
  const std::string& startFolder(size_t dialog) const {
    // at() throws when fewer than `dialog + 1` dialogs were opened, which fails the test instead
    // of reading past the end.
    return scriptedPrompts().folderDialogs().at(dialog).startFolder;
  }

  RecordingOverlay overlay;
  FolderBrowser browser{overlay};
  std::string data;
};

TEST_F(FolderBrowse, WithoutOptionsOneDialogOpensTitledSelectAFolderAtDriveC) {
  // The two answers are consumed in order, one by each Browse call; the empty answer is a
  // cancelled dialog, so the second Browse returns "".
  scriptedPrompts().answerFolder("C:\\data");
  scriptedPrompts().answerFolder("");
  EXPECT_EQ(browser.Browse(nullptr, false, false, std::nullopt, ""), "C:\\data");
  EXPECT_EQ(browser.Browse(nullptr, false, false, core::Path::from("D:\\x"), "Pick"), "");

  const auto& dialogs = scriptedPrompts().folderDialogs();
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0].title, "Select a Folder");
  // The start folder is passed with a trailing NUL and a lower-case drive when no start path is
  // given.
  EXPECT_EQ(dialogs[0].startFolder, "c:\\\0"s);
  EXPECT_EQ(dialogs[1].title, "Pick");
  // With neither create nor recurse shown, the overlay is never prepared, only closed after each
  // dialog.
  EXPECT_EQ(overlay.calls, (std::vector<std::string>{"close", "close"}));
}

TEST_F(FolderBrowse, IncludeSubfoldersFollowsTheCheckBoxWhenTheOverlayCloses) {
  scriptedPrompts().answerFolder("C:\\a");
  browser.Browse(nullptr, false, true, core::Path::from("C:\\"), "t");
  // The recurse box is offered but unchecked, so the shared flag stays false.
  EXPECT_FALSE(folderDialog().includeSubfolders);
  EXPECT_EQ(overlay.calls.front(), "prepare - recurse");

  overlay.checked = true;
  scriptedPrompts().answerFolder("C:\\a");
  browser.Browse(nullptr, false, true, core::Path::from("C:\\"), "t");
  EXPECT_TRUE(folderDialog().includeSubfolders);
}

TEST_F(FolderBrowse, CreateMakesTheFolderAndReopensTheDialogAtIt) {
  std::string made = data + "\\New";
  // The first dialog runs the create action and is then answered with `data`; the second, reopened
  // dialog is answered with the new folder.
  scriptedPrompts().answerFolder(data, createsFolder("New"));
  scriptedPrompts().answerFolder(made);

  EXPECT_EQ(browser.Browse(nullptr, true, false, core::Path::from(data), "t"), made);

  EXPECT_TRUE(std::filesystem::is_directory(made));
  // Dialog 1 is the reopened one, starting at the new folder with the same trailing NUL.
  EXPECT_EQ(startFolder(1), made + '\0');
  EXPECT_TRUE(folderDialog().keepDialogPlace);
  ASSERT_EQ(scriptedPrompts().inputBoxes().size(), 1u);
  EXPECT_EQ(scriptedPrompts().inputBoxes()[0].title, "Create Folder");
  EXPECT_EQ(scriptedPrompts().inputBoxes()[0].prompt, "Enter a name for your new folder");
  // The first four calls come from the create prompt, "enter" follows the successful creation, and
  // the reopened dialog is prepared again before the final close.
  EXPECT_EQ(overlay.calls, (std::vector<std::string>{"prepare create -", "lock", "behind", "timer on", "enter",
                                                     "prepare create -", "close"}));
  EXPECT_TRUE(scriptedPrompts().messageBoxes().empty());
}

TEST_F(FolderBrowse, AnExistingNameIsReportedAndTheDialogReopensAtTheChosenFolder) {
  std::filesystem::create_directories(data + "\\New");
  scriptedPrompts().answerFolder(data, createsFolder("New"));
  // Dismisses the "already exists" message box.
  scriptedPrompts().answer(kAnswerOk);
  scriptedPrompts().answerFolder(data);

  EXPECT_EQ(browser.Browse(nullptr, true, false, core::Path::from("C:\\"), "t"), data);

  ASSERT_EQ(scriptedPrompts().messageBoxes().size(), 1u);
  const MessageBoxRequest& shown = scriptedPrompts().messageBoxes()[0];
  EXPECT_EQ(shown.caption, "Tarrow Folder Browser");
  EXPECT_EQ(shown.text, "A Folder of that name already exists.\r\nPlease enter a different name");
  EXPECT_EQ(shown.style, static_cast<unsigned>(MB_ICONEXCLAMATION));
  // The dialog reopens at the folder the user had chosen, not at the name that was refused.
  EXPECT_EQ(startFolder(1), data + '\0');
  EXPECT_EQ(overlay.calls[5], "hide");
}

TEST_F(FolderBrowse, AFolderThatCannotBeCreatedIsReportedAndTheDialogReopensAtTheChosenFolder) {
  // "<" cannot appear in a folder name, so creation fails and is reported like a duplicate name.
  scriptedPrompts().answerFolder(data, createsFolder("bad<name"));
  scriptedPrompts().answer(kAnswerOk);
  scriptedPrompts().answerFolder("");

  EXPECT_EQ(browser.Browse(nullptr, true, false, core::Path::from("C:\\"), "t"), "");

  ASSERT_EQ(scriptedPrompts().messageBoxes().size(), 1u);
  EXPECT_EQ(scriptedPrompts().messageBoxes()[0].caption, "Tarrow Folder Browser");
  EXPECT_EQ(startFolder(1), data + '\0');
}

TEST_F(FolderBrowse, CancellingTheNamePromptLeavesTheDialogOpenAndUnchanged) {
  // An empty name leaves the dialog as it was: no second dialog, no "enter", no kept dialog place.
  scriptedPrompts().answerFolder(data, createsFolder(""));
  EXPECT_EQ(browser.Browse(nullptr, true, false, core::Path::from(data), "t"), data);
  EXPECT_EQ(scriptedPrompts().folderDialogs().size(), 1u);
  EXPECT_FALSE(folderDialog().keepDialogPlace);
  EXPECT_EQ(overlay.calls, (std::vector<std::string>{"prepare create -", "lock", "behind", "timer on", "close"}));
}

TEST_F(FolderBrowse, FolderPathExistsKnowsDrivesFilesAndFolders) {
  std::string file = data + "\\file.txt";
  std::ofstream(file) << "x";
  struct Case {
    std::string path;
    bool exists;
  };
  // Drive roots exist in either case, an ordinary file also counts, and the empty path, an absent
  // drive and a missing child do not.
  const Case cases[] = {{"", false},
                        {"C:\\", true},
                        {"c:\\", true},
                        {"Q:\\", false},
                        {data, true},
                        {file, true},
                        {data + "\\missing", false}};
  for (const Case& c : cases) EXPECT_EQ(FolderPathExists(c.path), c.exists) << c.path;
}

TEST(TextBeforeNul, CutsAtTheFirstNul) {
  // The `s` suffix keeps the text after the NUL in the std::string, so the cut is done by
  // TextBeforeNul rather than by the literal.
  EXPECT_EQ(TextBeforeNul("C:\\a\0rest"s), "C:\\a");
  EXPECT_EQ(TextBeforeNul("C:\\a"), "C:\\a");
  EXPECT_EQ(TextBeforeNul(""), "");
}

}  // namespace
}  // namespace core
