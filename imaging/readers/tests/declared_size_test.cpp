#include "imaging/readers/declared_size.h"

#include <gtest/gtest.h>

#include <string>

#include "imaging/readers/tests/reader_fixtures.h"

namespace imaging {
namespace {

using test::Bytes;

Bytes withField(Bytes bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  return bytes;
}

// A GIF of a small screen whose second frame is `width` x `height`, sizes patched in;
// `second` is where that frame begins.
Bytes gifWithSecondFrame(std::uint16_t width, std::uint16_t height, std::size_t* second = nullptr) {
  test::GifBuilder gif("GIF89a", 2, 2, test::Palette(2));
  gif.frame(0, 0, 2, 2, {0, 1, 1, 0}, {}, false, 2).extension(0xFE, {'h', 'i'}).zero();
  const std::size_t at = gif.bytes.size();
  if (second) *second = at;
  gif.frame(0, 0, 2, 2, {0, 1, 1, 0}, {}, false, 2).trailer();
  gif.bytes[at + 5] = static_cast<std::uint8_t>(width);
  gif.bytes[at + 6] = static_cast<std::uint8_t>(width >> 8);
  gif.bytes[at + 7] = static_cast<std::uint8_t>(height);
  gif.bytes[at + 8] = static_cast<std::uint8_t>(height >> 8);
  return gif.bytes;
}

Bytes iconWithBitmapHeader(std::uint32_t width, std::uint32_t height) {
  test::IconImage entry{2, 2, 32, test::BitmapEntryData(2, 2, 32, {}, Bytes(16, 9), {}, 32)};
  entry.data = withField(withField(entry.data, 4, width), 8, height);
  return test::BuildIconFile(1, {entry});
}

// 8191 x 8192 is within the limit, 8192 x 8192 beyond it, in every format that declares sizes.
TEST(DeclaredSize, EachFormatIsHeldToThePixelLimit) {
  struct Case {
    std::string name;
    Bytes bytes;
    bool readable;
  };
  const Bytes rle = test::BuildBmp(1, 1, 8, {0}, {40, 1, {}, 0, 4});
  const Case cases[] = {
      {"PNG at the limit", test::PngHead(8191, 8192, 8, 6), true},
      {"PNG beyond", test::PngHead(8192, 8192, 8, 6), false},
      {"PNG of 25200 x 33300", test::PngHead(25200, 33300, 8, 6), false},
      {"PNG width 2^32 - 1", test::PngHead(0xFFFFFFFF, 0xFFFFFFFF, 8, 6), false},
      {"GIF screen at the limit", test::GifBuilder("GIF89a", 8191, 8192, test::Palette(2)).trailer().bytes, true},
      {"GIF screen beyond", test::GifBuilder("GIF89a", 8192, 8192, test::Palette(2)).trailer().bytes, false},
      {"GIF second frame at the limit", gifWithSecondFrame(8191, 8192), true},
      {"GIF second frame beyond", gifWithSecondFrame(8192, 8192), false},
      {"icon bitmap header at the limit", iconWithBitmapHeader(8191, 2 * 8192), true},
      {"icon bitmap header beyond", iconWithBitmapHeader(8192, 2 * 8192), false},
      {"icon bitmap header, negative height", iconWithBitmapHeader(8192, 0u - 2 * 8192), false},
      {"icon PNG entry at the limit", test::BuildIconFile(1, {{0, 0, 32, test::PngHead(8191, 8192, 8, 6)}}), true},
      {"icon PNG entry beyond", test::BuildIconFile(1, {{0, 0, 32, test::PngHead(25200, 33300, 8, 6)}}), false},
      {"BMP at the limit", withField(withField(rle, 18, 8191), 22, 8192), true},
      {"BMP beyond", withField(withField(rle, 18, 8192), 22, 8192), false},
      {"BMP short of its rows", Bytes(rle.begin(), rle.end() - 1), false},
      {"anything else", Bytes(100, 0xFF), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DeclaredSizesReadable(c.bytes), c.readable);
  }
}

TEST(DeclaredSize, CutFilesAreJudgedByWhatTheyHold) {
  // Nothing is read past the end: the large frame counts once its size is inside.
  std::size_t second = 0;
  const Bytes gif = gifWithSecondFrame(8192, 8192, &second);
  for (std::size_t size = 0; size <= gif.size(); ++size) {
    const Bytes cut(gif.begin(), gif.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_EQ(DeclaredSizesReadable(cut), size < second + 9) << size;
  }
  const Bytes icon = iconWithBitmapHeader(8192, 2 * 8192);
  const std::size_t header = 6 + 16;
  for (std::size_t size = 0; size <= icon.size(); ++size) {
    const Bytes cut(icon.begin(), icon.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_EQ(DeclaredSizesReadable(cut), size < header + 12) << size;
  }
}

}  // namespace
}  // namespace imaging
