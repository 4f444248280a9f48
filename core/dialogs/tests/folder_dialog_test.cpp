/*
 * Checks BrowseForFolder against the scripted prompts: the owner, title, flags and start folder it
 * asks with, the start folder it keeps in the program-wide folderDialog() state, and the empty
 * text it returns for a cancel.
 */
#include "core/dialogs/folder_dialog.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_prompts.h"

namespace core {
namespace {

using namespace std::string_literals;
using velmora::test::scriptedPrompts;

TEST(FolderDialog, AsksWithTitleOwnerStartFolderAndFileSystemOnlyFlags) {
  scriptedPrompts().answerFolder("C:\\data");
  void* owner = reinterpret_cast<void*>(std::uintptr_t{0x42});

  EXPECT_EQ(BrowseForFolder("C:\\start", owner, "Pick the payload"), "C:\\data");

  ASSERT_EQ(scriptedPrompts().folderDialogs().size(), 1u);
  const FolderDialogRequest& shown = scriptedPrompts().folderDialogs()[0];
  EXPECT_EQ(shown.owner, owner);
  EXPECT_EQ(shown.title, "Pick the payload");
  EXPECT_EQ(shown.flags, 7u);
  // The start folder carries one trailing NUL, in the request and in the saved state alike; the s
  // suffix keeps that NUL in the expected string.
  EXPECT_EQ(shown.startFolder, "C:\\start\0"s);
  EXPECT_EQ(folderDialog().browseFolder, "C:\\start\0"s);
}

TEST(FolderDialog, CancelGivesEmptyText) {
  scriptedPrompts().answerFolder("");
  EXPECT_EQ(BrowseForFolder("C:\\", nullptr, "t"), "");
}

}  // namespace
}  // namespace core
