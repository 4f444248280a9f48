// Special folders by CSIDL, the program icon on a window and its owner, and the hand pointer.
#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

#include "core/services/file_checks.h"
#include "core/services/special_folder.h"
#include "core/services/window_helpers.h"

namespace {

// Each folder must end in exactly one backslash and must exist.
TEST(SpecialFolder, KnownFoldersEndInOneBackslash) {
  const int used[] = {
      CSIDL_PERSONAL,  CSIDL_APPDATA,          CSIDL_LOCAL_APPDATA,       CSIDL_COMMON_APPDATA, CSIDL_PROGRAM_FILES,
      CSIDL_SYSTEMX86, CSIDL_RESOURCES,        CSIDL_DESKTOPDIRECTORY,    CSIDL_FONTS,          CSIDL_COMMON_PROGRAMS,
      CSIDL_WINDOWS,   CSIDL_PROGRAM_FILESX86, CSIDL_PROGRAM_FILES_COMMON};
  for (int csidl : used) {
    const std::string folder = core::GetSpecialFolder(csidl);
    // Requiring at least three characters also guards the folder[size - 2] index below.
    ASSERT_GE(folder.size(), 3u) << csidl;
    EXPECT_EQ(folder.back(), '\\') << folder;
    EXPECT_NE(folder[folder.size() - 2], '\\') << folder;
    EXPECT_TRUE(core::FolderExists(*core::Path::from(folder))) << folder;
  }
}

// An identifier the system rejects, whether 0x7F or negative, gives empty text rather than
// failing.
TEST(SpecialFolder, RejectedIdentifierGivesEmptyText) {
  EXPECT_EQ(core::GetSpecialFolder(0x7F), "");
  EXPECT_EQ(core::GetSpecialFolder(-1), "");
}

// Passing true sets the big and small icons on the owner as well, even though the owner was never
// shown.
TEST(WindowIcons, OwnedWindowAndItsHiddenOwnerGetBothSizes) {
  HWND owner = CreateWindowA("STATIC", "owner", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  HWND owned =
      CreateWindowA("STATIC", "owned", WS_OVERLAPPED, 0, 0, 10, 10, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(owned, nullptr);
  core::SetWindowIcons(owned, "AAA", true);
  for (HWND window : {owner, owned}) {
    EXPECT_NE(SendMessageA(window, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageA(window, WM_GETICON, ICON_SMALL, 0), 0);
  }
  // A missing resource takes the icons away again, and only from the window itself.
  core::SetWindowIcons(owned, "NOSUCHICON", false);
  EXPECT_EQ(SendMessageA(owned, WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(SendMessageA(owner, WM_GETICON, ICON_BIG, 0), 0);
  DestroyWindow(owned);
  DestroyWindow(owner);
}

TEST(HandCursor, BecomesTheCurrentCursor) {
  core::SetHandCursor();
  // The expected cursor is the shared system cursor with that identifier, loaded with a null
  // instance.
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, MAKEINTRESOURCEA(32649)));
}

}  // namespace
