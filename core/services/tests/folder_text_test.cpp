#include "core/services/folder_text.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(entriesPattern(*Path::from("C:\\Work\\backgrounds\\")), "C:\\Work\\backgrounds\\*");
}

}  // namespace
}  // namespace core
