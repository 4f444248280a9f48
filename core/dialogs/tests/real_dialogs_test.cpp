// The real Win32 dialogs, opened invisibly and answered by a helper thread.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/dialogs/folder_dialog.h"
#include "core/dialogs/open_file_dialog.h"
#include "core/dialogs/prompts.h"
#include "core/dialogs/task_dialog.h"
#include "core/dialogs/tests/dialog_driver.h"
#include "tests/support/scripted_prompts.h"

namespace core {
namespace {

using testing::DialogDriver;
using testing::pressButton;

struct ChildSearch {
  const std::string& text;
  bool found = false;
};

BOOL CALLBACK matchChildText(HWND child, LPARAM data) {
  auto& search = *reinterpret_cast<ChildSearch*>(data);
  char text[MAX_PATH] = {};
  GetWindowTextA(child, text, sizeof text);
  // The comparison ignores case. found is rewritten for each child, and returning FALSE on a match
  // stops the enumeration.
  search.found = _stricmp(text, search.text.c_str()) == 0;
  return !search.found;
}

bool waitForChildText(HWND window, const std::string& text) {
  // Up to 100 tries 50 ms apart, about five seconds, for text that appears only after the dialog
  // fills its controls.
  for (int tries = 0; tries < 100; ++tries) {
    ChildSearch search{text};
    EnumChildWindows(window, matchChildText, reinterpret_cast<LPARAM>(&search));
    if (search.found) return true;
    Sleep(50);
  }
  return false;
}

class RealDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test runs with setPrompts(nullptr); TearDown puts the scripted prompts back for the
    // other test files.
    setPrompts(nullptr);
    startFolder_ = std::filesystem::current_path();
  }
  void TearDown() override {
    setPrompts(&velmora::test::scriptedPrompts());
    // The open dialog makes the chosen file's folder the current one, which
    // keeps that folder from being removed.
    std::filesystem::current_path(startFolder_, ignored_);
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored_);
  }

  // A fresh folder on the prefix's own drive, which lies inside the build
  // folder: Wine's folder dialog finds its start selection there reliably,
  // and a name of its own per run keeps clear of a folder the shell watches.
  const std::string& freshFolder(const std::string& name) {
    // The process id in the name keeps parallel runs from sharing or removing each other's folder.
    folder_ = "C:\\" + name + "_" + std::to_string(GetCurrentProcessId());
    std::filesystem::create_directories(folder_);
    return folder_;
  }

 private:
  std::string folder_;
  std::filesystem::path startFolder_;
  std::error_code ignored_;
};

TEST_F(RealDialogs, TaskDialogReturnsSixForYesAndSevenForNo) {
  cTaskDialog dialog;
  for (int button : {IDYES, IDNO}) {
    // TDM_CLICK_BUTTON clicks the common button with that identifier. Icon -1 reaches the platform
    // as 65535.
    DialogDriver user("Velmora test", [button](HWND window) { PostMessageA(window, TDM_CLICK_BUTTON, button, 0); });
    EXPECT_EQ(
        dialog.Dialog("Save the project?", "It has changed.", "Velmora test", TDCBF_YES_BUTTON | TDCBF_NO_BUTTON, -1),
        button);
    EXPECT_TRUE(user.found());
  }
}

TEST_F(RealDialogs, TaskDialogModelShowsCustomButtonsAndVerificationBox) {
  cTaskDialogModel model;
  model.setWindowTitle("Velmora model test");
  model.setMainInstruction("Automatic updates");
  model.setVerificationText("Remember");
  model.CreateButton("Enable", 300);
  model.PrepareModel();
  DialogDriver user("Velmora model test", [](HWND window) {
    // SendMessageA returns only after the box is checked, so the check comes before the posted
    // button click.
    SendMessageA(window, TDM_CLICK_VERIFICATION, TRUE, FALSE);
    PostMessageA(window, TDM_CLICK_BUTTON, 300, 0);
  });
  cTaskDialog dialog;
  int radio = -1, verification = -1;
  EXPECT_EQ(dialog.DialogEx(model, radio, verification), 300);
  EXPECT_EQ(verification, 1);
  EXPECT_TRUE(user.found());
}

// A refused install folder of 250 letters: the box breaks the path into lines and stays on the
// screen, where it used to grow past it.
TEST_F(RealDialogs, AMessageWithALongPathFitsTheScreen) {
  std::string folder = "C:\\Program Files";
  while (folder.size() < 250) folder += "\\Northwind Professional Document Management";
  // The segment is repeated past 250 characters, then the path is cut to exactly 250.
  folder.resize(250);
  RECT box{};
  DialogDriver user("Velmora path test", [&box](HWND window) {
    GetWindowRect(window, &box);
    pressButton(window, IDOK);
  });
  prompts().messageBox({.text = "The folder " + folder + " cannot be used.", .caption = "Velmora path test"});
  ASSERT_TRUE(user.found());
  // The box must be no wider than the screen and must start on it.
  EXPECT_LE(box.right - box.left, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_GE(box.left, 0);
}

TEST_F(RealDialogs, OpenFileCancelLeavesBothTextsEmpty) {
  // The stale value shows that a cancel clears the path rather than keeping it.
  selectedFilePath = "stale";
  DialogDriver user("Velmora open test", [](HWND window) { pressButton(window, IDCANCEL); });
  ShowOpen("Velmora open test", "All files|*.*", "", "");
  EXPECT_TRUE(user.found());
  EXPECT_EQ(selectedFilePath, "");
  EXPECT_EQ(selectedFileName, "");
}

TEST_F(RealDialogs, OpenFileChoiceFillsPathAndName) {
  std::string folder = freshFolder("velmora_open_file");
  std::string file = folder + "\\chosen.txt";
  // The file must exist, or the open dialog would not accept the name typed into it.
  std::ofstream(file) << "x";
  DialogDriver user("Velmora choose test", [&file](HWND window) {
    // The explorer-style dialog names its file field cmb13, the old one edt1.
    SetDlgItemTextA(window, 0x47c, file.c_str());
    // Both fields are set; for the field the open style lacks, the call finds no item and changes
    // nothing.
    SetDlgItemTextA(window, 0x480, file.c_str());
    pressButton(window, IDOK);
  });
  ShowOpen("Velmora choose test", "Text|*.txt|All files|*.*", "txt", folder);
  EXPECT_TRUE(user.found());
  EXPECT_EQ(selectedFileName, "chosen.txt");
  EXPECT_EQ(_stricmp(selectedFilePath.c_str(), file.c_str()), 0) << selectedFilePath;
}

TEST_F(RealDialogs, FolderDialogOpensAtTheStartFolderAndReturnsItOnOk) {
  std::string folder = freshFolder("velmora_folder_dialog");
  bool statusShown = false;
  // The empty title matches any dialog of this process, since these tests give the folder browser
  // no caption.
  DialogDriver user("", [&](HWND window) {
    // The status line shows the selection once the start folder is selected.
    statusShown = waitForChildText(window, folder);
    pressButton(window, IDOK);
  });
  std::string chosen = BrowseForFolder(folder, nullptr, "Pick a folder");
  EXPECT_TRUE(user.found());
  EXPECT_TRUE(statusShown);
  EXPECT_EQ(_stricmp(chosen.c_str(), folder.c_str()), 0) << chosen;
  // After the dialog closes, the program-wide state still holds its window handle and a rectangle
  // with a real width.
  EXPECT_NE(folderDialog().browseDialogHwnd, nullptr);
  EXPECT_GT(folderDialog().dialogRect.right, folderDialog().dialogRect.left);
}

TEST_F(RealDialogs, FolderDialogCancelGivesEmptyText) {
  DialogDriver user("", [](HWND window) { pressButton(window, IDCANCEL); });
  EXPECT_EQ(BrowseForFolder("C:\\", nullptr, "Pick a folder"), "");
  EXPECT_TRUE(user.found());
}

TEST_F(RealDialogs, FolderDialogKeepsItsSavedPlaceOnceAsked) {
  // The state is program-wide, so it is copied first and restored before the checks, which keeps
  // this test's saved place out of other tests.
  FolderDialogState saved = folderDialog();
  folderDialog().keepDialogPlace = true;
  folderDialog().dialogRect = {40, 30, 460, 430};
  RECT seen{};
  DialogDriver user("", [&seen](HWND window) {
    GetWindowRect(window, &seen);
    pressButton(window, IDCANCEL);
  });
  BrowseForFolder("C:\\", nullptr, "Pick a folder");
  folderDialog() = saved;
  EXPECT_TRUE(user.found());
  EXPECT_EQ(seen.left, 40);
  EXPECT_EQ(seen.top, 30);
  EXPECT_EQ(seen.right, 460);
  EXPECT_EQ(seen.bottom, 430);
}

TEST_F(RealDialogs, InputBoxReturnsTheTypedTextOrEmptyOnCancel) {
  InputBoxRequest request{"Enter a name for your new folder", "Create Folder"};
  {
    DialogDriver user("Create Folder", [](HWND window) {
      SetWindowTextA(FindWindowExA(window, nullptr, "Edit", nullptr), "New");
      pressButton(window, IDOK);
    });
    EXPECT_EQ(prompts().inputBox(request), "New");
  }
  DialogDriver user("Create Folder", [](HWND window) {
    // Text typed before a cancel is discarded; the call returns empty.
    SetWindowTextA(FindWindowExA(window, nullptr, "Edit", nullptr), "typed");
    pressButton(window, IDCANCEL);
  });
  EXPECT_EQ(prompts().inputBox(request), "");
}

}  // namespace
}  // namespace core
