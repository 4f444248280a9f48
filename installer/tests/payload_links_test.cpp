// The payload walk on a real disk: a tree large enough that its files are judged side by side.
#include "installer/payload_links.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/host_links.h"
#include "tests/support/test_paths.h"
#include "tests/support/whole_files.h"

namespace installer {
namespace {

constexpr int kFolders = 20;
constexpr int kFilesPerFolder = 40;

// Zero-pads n to two digits by dropping the leading 1 of 100+n, so numbered("d", 7) gives "100"+7
// = "107" → "d07"; this holds for n from 0 to 99.
std::string numbered(const char* prefix, int n) { return prefix + std::to_string(100 + n).substr(1); }

// Returns the entry's position in the walk's order, or -1 when no entry has that relative path.
std::ptrdiff_t indexOf(const PayloadJudgement& judged, const std::string& relative) {
  const auto found = std::find_if(judged.entries.begin(), judged.entries.end(),
                                  [&](const PayloadEntry& entry) { return entry.relative == relative; });
  return found == judged.entries.end() ? -1 : found - judged.entries.begin();
}

TEST(PayloadLinks, TheWalkListsTheWholeTreeOrNamesTheLinkInItUnderWine) {
  const std::string scratch = velmora::test::scratchFolder("payload-links");
  const std::string folder = scratch + "\\files";
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  for (int d = 0; d < kFolders; ++d) {
    const std::string sub = folder + "\\" + numbered("d", d);
    ASSERT_TRUE(CreateDirectoryA(sub.c_str(), nullptr));
    for (int f = 0; f < kFilesPerFolder; ++f)
      ASSERT_TRUE(velmora::test::writeWholeFile(sub + "\\" + numbered("f", f) + ".txt", "payload"));
  }
  // The hidden attribute adds one more file to d00, so it must still be listed and counted like
  // the others.
  ASSERT_TRUE(velmora::test::writeWholeFile(folder + "\\d00\\hidden.txt", "hidden"));
  ASSERT_TRUE(SetFileAttributesA((folder + "\\d00\\hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN));
  const std::string letter = scratch + "\\letter.txt";
  ASSERT_TRUE(velmora::test::writeWholeFile(letter, "the user's letter"));
  // Sits outside the payload folder, so the folder link planted for the third case points away
  // from the walked tree.
  ASSERT_TRUE(CreateDirectoryA((scratch + "\\mine").c_str(), nullptr));

  const PayloadJudgement clean = judgePayloadFolder(*core::Path::from(folder));
  EXPECT_FALSE(clean.link);
  // 20 folder entries, 20 × 40 = 800 files and the hidden one give 821; the payload folder itself
  // is not an entry.
  ASSERT_EQ(clean.entries.size(), static_cast<std::size_t>(kFolders + kFolders * kFilesPerFolder + 1));
  const auto files =
      std::count_if(clean.entries.begin(), clean.entries.end(), [](const PayloadEntry& entry) { return entry.file; });
  EXPECT_EQ(files, kFolders * kFilesPerFolder + 1);
  EXPECT_TRUE(clean.entries[indexOf(clean, "d00\\hidden.txt")].file) << "a hidden file is placed as any other";
  EXPECT_FALSE(clean.entries[indexOf(clean, "d07\\")].file);
  // A folder's entry comes before the files inside it.
  EXPECT_LT(indexOf(clean, "d07\\"), indexOf(clean, "d07\\f39.txt"));

  struct Case {
    const char* name;
    std::string link;  // relative to the payload folder
    bool toFolder;
  };
  const Case cases[] = {{"a file link deep in the tree", "d19\\f39.txt", false},
                        {"a file link beside the first files", "d00\\f00.txt", false},
                        {"a folder link", "d07\\inner", true}};
  // Each case plants one link into the otherwise unchanged tree, so any one link makes the whole
  // judgement name it and list nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string link = folder + "\\" + c.link;
    if (c.toFolder) {
      velmora::test::plantLink(link, velmora::test::hostPath(scratch + "\\mine"));
    } else {
      // The payload file is deleted first so that the link can take its name.
      ASSERT_TRUE(DeleteFileA(link.c_str()));
      velmora::test::plantFileLink(link, letter);
    }
    const PayloadJudgement judged = judgePayloadFolder(*core::Path::from(folder));
    EXPECT_EQ(judged.link, std::optional<std::string>(c.link));
    EXPECT_TRUE(judged.entries.empty());
    // Undoing the link, and rewriting the file it replaced, gives the next case the same 821-entry
    // tree.
    if (c.toFolder) {
      velmora::test::removeLink(link);
    } else {
      velmora::test::removeFileLink(link);
      ASSERT_TRUE(velmora::test::writeWholeFile(link, "payload"));
    }
  }
  // The letter behind the file links is unchanged after every walk.
  EXPECT_EQ(velmora::test::readWholeFile(letter), std::optional<std::string>("the user's letter"));
}

}  // namespace
}  // namespace installer
