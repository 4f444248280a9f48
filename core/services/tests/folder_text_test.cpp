#include "core/services/folder_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace core {
namespace {

// A folder text handed to a call that appends a name directly: one closing separator, however
// the folder was written; a text that is no path keeps its bytes.
TEST(FolderText, AFolderEndsInOneSeparator) {
  struct Case {
    std::string folder;
    std::string closed;
  };
  const Case cases[] = {
      {"C:\\WinRAR", "C:\\WinRAR\\"},
      {"C:\\WinRAR\\", "C:\\WinRAR\\"},
      {"C:/Program Files//7-Zip/", "C:\\Program Files\\7-Zip\\"},
      {"C:\\", "C:\\"},
      {"\\\\server\\share", "\\\\server\\share\\"},
      {"", "\\"},
      {std::string(1, '\0'), std::string(1, '\0') + "\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(closedFolderText(c.folder), c.closed) << c.folder;
  EXPECT_EQ(entriesPattern("C:\\Work\\backgrounds\\"), "C:\\Work\\backgrounds\\*");
}

// An entry from a stored or typed name is joined only while it stays below its folder.
TEST(FolderText, AnEntryJoinedInsideNeverLeavesItsFolder) {
  struct Case {
    const char* folder;
    const char* entry;
    std::optional<std::string> joined;
  };
  const Case cases[] = {
      {"C:\\P", "readme.txt", "C:\\P\\readme.txt"},
      {"C:\\P\\", "files\\sub\\app.exe", "C:\\P\\files\\sub\\app.exe"},
      {"C:\\P", "notes.txt. ", "C:\\P\\notes.txt"},
      {"C:\\P", "..\\canary.txt", std::nullopt},
      {"C:\\P", "C:\\Windows\\win.ini", std::nullopt},
      {"C:\\P", "a:b", std::nullopt},
      {"P", "readme.txt", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(joinedInside(c.folder, c.entry), c.joined) << c.folder << " " << c.entry;
  // Each name stays below the one before it, not only below the first folder.
  EXPECT_EQ(joinedInside("C:\\P", {"files", "data\\a.txt"}), "C:\\P\\files\\data\\a.txt");
  EXPECT_EQ(joinedInside("C:\\P", {"files", "..\\mainsettings.cfg"}), std::nullopt);
  EXPECT_EQ(joinedPathNames("C:\\W", {"myinstallers", "Foo Inc."}), "C:\\W\\myinstallers\\Foo Inc");
}

}  // namespace
}  // namespace core
