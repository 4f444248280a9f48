/*
 * Tests the GIF reader by building files with the fixture builder, parsing them for their first
 * frame and decoding that frame into a buffer of four bytes per pixel. Decoded pixels are compared
 * with the palette colours of the indices that were encoded. ParseGif must run before
 * DecodeGifFrame, which works from the frame the parse found; decode() keeps that order and
 * returns an empty buffer if either step fails. Other cases check the single-frame stream the
 * parse rebuilds, which graphic control applies to the frame, which signatures and damaged files
 * are taken, and how a code stream that ends early fills the rest of the frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "imaging/readers/gif_format.h"
#include "imaging/readers/tests/reader_fixtures.h"

namespace imaging {
namespace {

using test::Bytes;
using test::GifBuilder;
using test::Palette;

// The same seed always gives the same indices. Positions with i % 7 below 3 take (i / 31) %
// colours, and the rest come from the generator, so every index stays below colours. For example,
// with 4 colours, i = 35 gives 35 % 7 = 0, so the index is (35 / 31) % 4 = 1.
Bytes indicesOf(int count, int colours, unsigned seed) {
  std::mt19937 random(seed);
  Bytes indices(static_cast<std::size_t>(count));
  // Runs of equal indices as well as noise, so the dictionary grows long strings.
  for (std::size_t i = 0; i < indices.size(); ++i)
    indices[i] = static_cast<std::uint8_t>(i % 7 < 3 ? (i / 31) % colours : random() % colours);
  return indices;
}

// The decoded pixels, or an empty buffer when nothing was decoded.
Bytes decode(const Bytes& file, GifFrame& frame) {
  frame = ParseGif(file);
  if (frame.status != GifParseStatus::Frame) return {};
  // Width times height is widened to size_t before it is multiplied, so a large frame cannot
  // overflow int.
  Bytes pixels(static_cast<std::size_t>(frame.width) * frame.height * 4, 0);
  if (!DecodeGifFrame(file, frame, pixels.data())) return {};
  return pixels;
}

// B, G, R, A of the pixel at (x, y), y = 0 the top row.
Bytes pixelAt(const Bytes& pixels, const GifFrame& frame, int x, int y) {
  // Rows are stored bottom-up, so display row y is memory row height - 1 - y. With height 5, y = 0
  // reads memory row 4.
  const std::size_t at = (static_cast<std::size_t>(frame.height - 1 - y) * frame.width + x) * 4;
  return Bytes(pixels.begin() + at, pixels.begin() + at + 4);
}

Bytes colour(const Bytes& table, int index) {
  // Palette entries are R, G, B triples, while decoded pixels are B, G, R, A. The channels are
  // swapped and alpha is set to 255 so that whole pixels can be compared.
  return {table[index * 3 + 2], table[index * 3 + 1], table[index * 3], 255};
}

TEST(GifFormat, DecodedIndicesMatchWhatWasEncoded) {
  struct Case {
    const char* name;
    int width, height, colours, minCodeSize;
    bool interlaced;
  };
  // The 19-row interlaced case has rows in every interlace pass, on a height that is not a
  // multiple of 8. The 1 x 1 case decodes a single index.
  const Case cases[] = {
      {"small palette", 7, 5, 4, 2, false},
      {"dictionary fills and is cleared", 300, 200, 256, 8, false},
      {"interlaced", 9, 19, 16, 4, true},
      {"one row", 1, 1, 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes table = Palette(c.colours);
    const Bytes indices = indicesOf(c.width * c.height, c.colours, 7);
    const Bytes file = GifBuilder("GIF89a", c.width, c.height, table)
                           .frame(0, 0, c.width, c.height, indices, {}, c.interlaced, c.minCodeSize)
                           .trailer()
                           .bytes;
    GifFrame frame;
    const Bytes pixels = decode(file, frame);
    ASSERT_FALSE(pixels.empty());
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        ASSERT_EQ(pixelAt(pixels, frame, x, y), colour(table, indices[y * c.width + x])) << x << "," << y;
    test::WriteSeed("gif", std::string(c.name) + ".gif", file);
  }
}

TEST(GifFormat, FirstFrameAtItsOwnSizeWithItsOffsetDropped) {
  const Bytes global = Palette(4);
  const Bytes local = Palette(8);
  // The picture has a 100 x 100 screen, an application extension, a 10 x 10 frame at 5, 5 with its
  // own 8-colour table, then a control and a second frame. Only the first frame is decoded.
  const Bytes file = GifBuilder("GIF89a", 100, 100, global)
                         .extension(0xFF, Bytes{'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'})
                         .frame(5, 5, 10, 10, indicesOf(100, 8, 1), local)
                         .control(true, 0)
                         .frame(0, 0, 100, 100, indicesOf(10000, 4, 2))
                         .trailer()
                         .bytes;
  GifFrame frame;
  const Bytes pixels = decode(file, frame);
  ASSERT_FALSE(pixels.empty());
  EXPECT_EQ(frame.width, 10);
  EXPECT_EQ(frame.height, 10);
  EXPECT_EQ(frame.transparentIndex, -1) << "the control after the frame is not its own";
  EXPECT_EQ(pixelAt(pixels, frame, 0, 0), colour(local, indicesOf(100, 8, 1)[0])) << "the local table";

  const Bytes& stream = frame.frameStream;
  // The 13 bytes of header and screen descriptor plus the 12-byte global table for 4 colours put
  // the image descriptor at offset 25.
  const std::size_t descriptor = 13 + global.size();
  // The stream is that prefix, the frame's bytes from frameStart to frameEnd, and two more bytes,
  // the last of which is the trailer.
  ASSERT_EQ(stream.size(), descriptor + frame.frameEnd - frame.frameStart + 2);
  // Bytes 6 to 9 hold the screen width and height, little-endian.
  EXPECT_EQ(Bytes(stream.begin() + 6, stream.begin() + 10), (Bytes{10, 0, 10, 0})) << "screen = frame size";
  EXPECT_EQ(stream[descriptor], 0x2C) << "the application extension is not carried over";
  // The four bytes after the 0x2C separator are the frame's left and top. They are zeroed, which
  // is how the 5, 5 offset is dropped.
  EXPECT_EQ(Bytes(stream.begin() + descriptor + 1, stream.begin() + descriptor + 5), Bytes(4, 0));
  EXPECT_EQ(stream.back(), 0x3B);
  test::WriteSeed("gif", "animated.gif", file);
}

TEST(GifFormat, TransparencyFollowsTheLastControlBeforeTheFrame) {
  const Bytes global = Palette(4);
  const Bytes indices = {0, 1, 2, 3, 2, 1};
  GifFrame frame;

  // The control, with transparency on for index 2, comes just before the frame, and no trailer
  // follows.
  const Bytes transparent = GifBuilder("GIF89a", 3, 2, global).control(true, 2).frame(0, 0, 3, 2, indices).bytes;
  Bytes pixels = decode(transparent, frame);
  ASSERT_FALSE(pixels.empty());
  EXPECT_EQ(frame.transparentIndex, 2);
  // A transparent pixel decodes to all four bytes zero. With width 3, pixel (2, 0) holds index 2
  // and pixel (1, 0) holds index 1.
  EXPECT_EQ(pixelAt(pixels, frame, 2, 0), Bytes(4, 0));
  EXPECT_EQ(pixelAt(pixels, frame, 1, 0), colour(global, 1));
  // The rebuilt stream carries the control and a ramp instead of the frame's table.
  EXPECT_EQ(Bytes(frame.frameStream.begin() + 13, frame.frameStream.begin() + 25),
            (Bytes{0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3}));
  // Offset 25 follows the 12 ramp bytes, so the control's extension introducer comes before the
  // image descriptor.
  EXPECT_EQ(frame.frameStream[25], 0x21);

  // Two controls come in a row, and only the later one, with transparency off, applies.
  const Bytes later =
      GifBuilder("GIF89a", 3, 2, global).control(true, 2).control(false, 2).frame(0, 0, 3, 2, indices).bytes;
  pixels = decode(later, frame);
  ASSERT_FALSE(pixels.empty());
  EXPECT_EQ(frame.transparentIndex, -1);
  EXPECT_EQ(pixelAt(pixels, frame, 2, 0), colour(global, 2));
  // Byte 3 of the copied control is its packed flags byte.
  EXPECT_EQ(frame.frameStream[25 + 3], 0) << "the later control, without its flag, is copied";
  // Without transparency, the global table is copied unchanged instead of being replaced by a
  // ramp.
  EXPECT_EQ(Bytes(frame.frameStream.begin() + 13, frame.frameStream.begin() + 25), Bytes(global.begin(), global.end()));
}

TEST(GifFormat, BlocksBeforeTheFrameAreSkipped) {
  // The extensions labelled 0xFE, 0x01 and 0xFF, along with the builder's zero() blocks, all come
  // before the frame and are passed over. The file ends without a trailer.
  const Bytes file = GifBuilder("GIF89a", 2, 1, Palette(2))
                         .zero()
                         .extension(0xFE, {'h', 'i'})
                         .extension(0x01, Bytes(12, 1))
                         .extension(0xFF, Bytes(11, 'x'))
                         .zero()
                         .frame(0, 0, 2, 1, {1, 0})
                         .bytes;
  GifFrame frame;
  EXPECT_FALSE(decode(file, frame).empty());
}

TEST(GifFormat, WhatIsTakenAndWhatIsNot) {
  const Bytes indices = {1, 0};
  auto plain = [&](const std::string& signature) {
    return GifBuilder(signature, 2, 1, Palette(2)).frame(0, 0, 2, 1, indices).trailer().bytes;
  };
  Bytes cutOff = plain("GIF89a");
  // Dropping the last four bytes removes the trailer and cuts into the frame's data.
  cutOff.resize(cutOff.size() - 4);
  Bytes shortTable = GifBuilder("GIF89a", 2, 1, Palette(256)).bytes;
  // 256 colours need 768 table bytes after the 13-byte header, so cutting the file to 200 bytes
  // leaves the table short.
  shortTable.resize(200);

  struct Case {
    const char* name;
    Bytes file;
    GifParseStatus expected;
  };
  // Signature and version match in any case, but only versions 87a and 89a are taken. Six bytes of
  // signature with nothing after is corrupt, while three bytes is not taken at all.
  const Case cases[] = {
      {"GIF87a", plain("GIF87a"), GifParseStatus::Frame},
      {"upper-case version", plain("GIF89A"), GifParseStatus::Frame},
      {"lower-case signature", plain("gif87a"), GifParseStatus::Frame},
      {"other version", plain("GIF88a"), GifParseStatus::NotTaken},
      {"no colour table", GifBuilder("GIF89a", 2, 1, {}).frame(0, 0, 2, 1, indices).bytes, GifParseStatus::NotTaken},
      {"trailer before any frame", GifBuilder("GIF89a", 2, 1, Palette(2)).trailer().bytes, GifParseStatus::NotTaken},
      {"cut off in the frame data", cutOff, GifParseStatus::Corrupt},
      {"global table beyond the data", shortTable, GifParseStatus::Corrupt},
      {"signature only", Bytes{'G', 'I', 'F', '8', '9', 'a'}, GifParseStatus::Corrupt},
      {"too short for a signature", Bytes{'G', 'I', 'F'}, GifParseStatus::NotTaken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseGif(c.file).status, c.expected);
    test::WriteSeed("gif", std::string(c.name) + ".gif", c.file);
  }
}

TEST(GifFormat, DataThatEndsEarlyLeavesTheRestAtIndexZero) {
  const Bytes table = Palette(4);
  Bytes file = GifBuilder("GIF89a", 4, 4, table).frame(0, 0, 4, 4, Bytes(16, 3), {}, false, 2).bytes;
  // Minimum code size 2, one sub-block: clear (4), the literal 3, then 7, which names no entry.
  const Bytes data = {2, 2, 0xDC, 0x01, 0};
  Bytes broken = file;
  // 13 header bytes, the 12-byte table and the 10-byte image descriptor put the image data at
  // offset 35. The file is cut there and the hand-made data is appended.
  broken.resize(13 + 12 + 10 + data.size());
  std::copy(data.begin(), data.end(), broken.begin() + 13 + 12 + 10);
  GifFrame frame;
  const Bytes pixels = decode(broken, frame);
  ASSERT_FALSE(pixels.empty());
  // Only pixel (0, 0) gets a decoded index before the stream fails. Later pixels stay at index 0
  // instead of the 3 that was encoded.
  EXPECT_EQ(pixelAt(pixels, frame, 0, 0), colour(table, 3));
  EXPECT_EQ(pixelAt(pixels, frame, 1, 0), colour(table, 0));
  EXPECT_EQ(pixelAt(pixels, frame, 3, 3), colour(table, 0));
}

}  // namespace
}  // namespace imaging
