/*
 * Tests the drop header reader and the wide name reader on blocks from DropFilesBlock, and writes
 * some of those blocks as fuzz seeds under "drop_files". The header must be whole, and the name
 * reader must stop at whichever comes first: the count, the list's end or the block's end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "imaging/loading/drop_file_list.h"
#include "imaging/loading/tests/drop_block.h"
#include "tests/support/fuzz_seeds.h"
#include "tests/support/test_paths.h"

namespace imaging {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Names = std::vector<std::u16string>;

void writeSeed(const char* name, const Bytes& bytes) {
  velmora::test::writeSeed("drop_files", name, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

TEST(DropFileList, HeaderGivesListOffsetAndWidthAndNeedsTwentyBytes) {
  const Bytes wide = test::DropFilesBlock({u"a"}, true);
  const auto header = ReadDropFilesHeader(wide);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->pFiles, 20u);
  EXPECT_TRUE(header->fWide);
  EXPECT_FALSE(ReadDropFilesHeader(test::DropFilesBlock({u"a"}, false))->fWide);
  // Nineteen bytes is one short of the 20-byte header, so no header comes back.
  EXPECT_FALSE(ReadDropFilesHeader(std::span(wide).first(19)));
  writeSeed("wide", wide);
  writeSeed("ansi", test::DropFilesBlock({u"C:\\a.png", u"C:\\b.gif"}, false));
}

TEST(DropFileList, WideNamesStopAtTheCountTheListEndOrTheBlockEnd) {
  const Names two = {u"C:\\p\u00e9.png", u"D:\\\u4e2d.gif"};
  const Bytes block = test::DropFilesBlock(two, true);
  Bytes cut(block.begin(), block.end() - 6);  // the second name loses its NUL and last unit
  struct Case {
    const char* what;
    Bytes bytes;
    std::uint32_t offset;
    std::size_t count;
    Names expected;
  };
  // At most `count` names are read, and reading stops at the empty name that ends the list. A name
  // with no NUL before the block's end is dropped. An offset of block.size() - 2 lands on the
  // closing NUL, which reads as an empty first name, so nothing is read.
  const Case cases[] = {
      {"all names", block, 20, 2, two},
      {"fewer asked for", block, 20, 1, {two[0]}},
      {"more asked for than listed", block, 20, 5, two},
      {"second name cut off", cut, 20, 2, {two[0]}},
      {"odd trailing byte", Bytes(block.begin(), block.end() - 5), 20, 2, {two[0]}},
      {"offset past the block", block, 4000, 2, {}},
      {"offset at the terminator", block, static_cast<std::uint32_t>(block.size() - 2), 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadWideDropNames(c.bytes, c.offset, c.count), c.expected);
  }
  // The cut block, with its name left open at the end, becomes a seed for the fuzzer.
  writeSeed("cut", cut);
}

}  // namespace
}  // namespace imaging
