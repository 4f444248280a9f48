// The browse control and its overlay window on the forms runtime.
#include "controls/common/bffc.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/common/frm_button.h"
#include "core/dialogs/folder_dialog.h"
#include "forms/form.h"
#include "tests/support/test_session.h"
#include "tests/support/scripted_prompts.h"

namespace core {
namespace {

using namespace std::string_literals;
using velmora::test::scriptedPrompts;

// A form holding one BFFC with a requested size of 3000 x 3000, which the control replaces.
class StartForm : public forms::Form {
 public:
  StartForm() : Form({.caption = "Start"}) {}
  FORM_CONTROL(BFFC, BFFC1, {.left = 120, .top = 120, .width = 3000, .height = 3000});
};

class BrowseControl : public testing::Test {
 protected:
  // The folder-dialog state is shared, so it is cleared before and after each test.
  void SetUp() override { folderDialog() = {}; }
  void TearDown() override {
    form.discard();
    folderDialog() = {};
  }
  forms::TestSession session;
  StartForm form;
};

TEST_F(BrowseControl, KeepsItsFixedSizeWhateverItIsGiven) {
  // The form measures in twips, so the fixed size reads back as 315 x 285.
  EXPECT_EQ(form.BFFC1->Width(), 315);
  EXPECT_EQ(form.BFFC1->Height(), 285);
  // The position is taken, and the requested width and height are ignored.
  form.BFFC1->Move(10, 20, 5000, 90);
  EXPECT_EQ(form.BFFC1->Left(), 10);
  EXPECT_EQ(form.BFFC1->Width(), 315);
  EXPECT_EQ(form.BFFC1->Height(), 285);
}

TEST_F(BrowseControl, OpenBrowseWithNothingSetAsksForAFolderAtDriveC) {
  scriptedPrompts().answerFolder("C:\\payload");
  EXPECT_EQ(form.BFFC1->OpenBrowse(), "C:\\payload");
  ASSERT_EQ(scriptedPrompts().folderDialogs().size(), 1u);
  EXPECT_EQ(scriptedPrompts().folderDialogs()[0].title, "Select a Folder");
  // The start folder reaches the dialog as "c:\" followed by a NUL.
  EXPECT_EQ(scriptedPrompts().folderDialogs()[0].startFolder, "c:\\\0"s);
  EXPECT_FALSE(form.BFFC1->DoRecurse());

  form.BFFC1->setParentForm(form.hwnd());
  form.BFFC1->setTitle("Target folder");
  form.BFFC1->setInitDir(core::Path::from("C:\\target"));
  // An empty answer is a cancel, and OpenBrowse returns empty text.
  scriptedPrompts().answerFolder("");
  EXPECT_EQ(form.BFFC1->OpenBrowse(), "");
  EXPECT_EQ(scriptedPrompts().folderDialogs()[1].owner, form.hwnd());
  EXPECT_EQ(scriptedPrompts().folderDialogs()[1].title, "Target folder");
}

TEST_F(BrowseControl, TheOverlaySitsOverTheDialogsButtonRowAndTicksItsBox) {
  // A stand-in for the open dialog, as its callback would publish it.
  HWND dialog = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 100, 80, 400, 300, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  // Publishing the handle is what the overlay follows. The offset is the dialog's button row.
  folderDialog().browseDialogHwnd = dialog;
  folderDialog().buttonTopOffset = 250;
  frmButton overlay;
  RECT placed{};
  bool commandVisible = true, checkVisible = false;
  // This runs while the dialog is open. It fires one timer tick, records where the overlay went
  // and what it shows, then ticks the box.
  scriptedPrompts().answerFolder("C:\\b", [&] {
    overlay.Timer1_Timer();
    GetWindowRect(overlay.hwnd(), &placed);
    commandVisible = overlay.Command1->Visible();
    checkVisible = overlay.Check1->Visible();
    overlay.Check1->setValue(1);
  });
  EXPECT_EQ(overlay.Browse(nullptr, false, true, core::Path::from("C:\\"), ""), "C:\\b");
  // 100 + 16 = 116, and 80 + 250 = 330.
  EXPECT_EQ(placed.left, 116);
  EXPECT_EQ(placed.top, 330);
  EXPECT_FALSE(commandVisible);
  EXPECT_TRUE(checkVisible);
  // The box's state is copied into the shared state when the browse ends.
  EXPECT_TRUE(folderDialog().includeSubfolders);
  // Browse unloads the overlay before it returns.
  EXPECT_FALSE(overlay.loaded());
  DestroyWindow(dialog);
}

}  // namespace
}  // namespace core
