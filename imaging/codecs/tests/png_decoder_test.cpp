// The own PNG decode path: the generated suite of every sample layout, and the
// chunk walk's rules for CRCs, chunk order and broken headers.
#include <gtest/gtest.h>

#include "imaging/codecs/png_decoder.h"
#include "imaging/codecs/tests/codec_fixtures.h"

namespace imaging {
namespace {

using test::Bytes;

TEST(PngDecoder, GeneratedSuiteWithAndWithoutZlib) {
  const std::vector<std::string> names = test::pngSuiteNames();
  ASSERT_FALSE(names.empty()) << "the generated PNG suite is missing";
  for (const std::string& name : names) {
    const Bytes png = test::readFile(test::pngSuitePath(name, ".png"));
    const Bytes expected = test::readFile(test::pngSuitePath(name, ".bgra"));
    // The sample's bytes are also written as a seed under "png_decode", once per sample, outside
    // the zlib loop.
    test::writeSeed("png_decode", name, png);
    for (bool withZlib : {false, true}) {
      // A fresh zlib and buffer for each pass, so nothing from the first decode carries into the
      // second.
      test::LinkedZlib zlib;
      test::PixelBuffer image;
      const PngDecodeResult result = DecodePngImage(png, withZlib ? &zlib : nullptr, image);
      ASSERT_TRUE(result.decoded) << name << (withZlib ? " with zlib" : " own inflate");
      EXPECT_EQ(image.bits, expected) << name << (withZlib ? " with zlib" : " own inflate");
      // The expected alpha flag comes from the sample's name alone: a "_trns" part, or '4' or '6'
      // as its second character.
      const bool transparent = name.find("_trns") != std::string::npos || name[1] == '4' || name[1] == '6';
      EXPECT_EQ(result.hasAlpha, transparent) << name;
    }
  }
}

// A 2 x 1 grey image (pixels 10 and 200) with the chunks given around it.
Bytes greyImageData() { return test::zlibCompress(Bytes{0, 10, 200}, 9); }

// Flips all bits of the last byte, which lies in the chunk's closing four-byte CRC, so the stored
// CRC no longer matches.
Bytes withCrcBroken(Bytes chunk) {
  chunk.back() ^= 0xFF;
  return chunk;
}

// Zeroes the whole CRC. The "stored CRC 0" case expects such a chunk to decode in both modes, so a
// CRC of 0 is read as one not to check rather than as a mismatch.
Bytes withCrcZero(Bytes chunk) {
  std::fill(chunk.end() - 4, chunk.end(), std::uint8_t{0});
  return chunk;
}

// There are two expectations because the decoder checks IHDR and IDAT CRCs only when zlib is
// given: a broken one fails with zlib and passes without it.
struct WalkCase {
  const char* name;
  std::vector<Bytes> chunks;
  bool decodesWithZlib;
  bool decodesWithoutZlib;
};

TEST(PngDecoder, ChunkWalk) {
  // The header is 2 wide, 1 high, 8-bit, colour type 0; the failing header cases each vary one of
  // these or the fifth argument, interlace.
  const Bytes header = test::ihdr(2, 1, 8, 0);
  const Bytes idat = test::pngChunk("IDAT", greyImageData());
  const Bytes iend = test::pngChunk("IEND", {});
  // 0xFFFFFFF4 plus the 12 bytes of length, type and CRC is 0x100000000, which wraps to 0 in 32
  // bits, and the case expects failure, so the walk must not accept that length as fitting. "later
  // IHDR replaces earlier" gives the grey pixels only if the second header's 2 x 1 grey layout is
  // the one used.
  const std::vector<WalkCase> cases = {
      {"plain", {header, idat, iend}, true, true},
      {"ends after IHDR", {header}, false, false},
      {"no IDAT", {header, iend}, false, false},
      {"unknown critical chunk skipped", {header, test::pngChunk("ZZZZ", {1, 2, 3}), idat, iend}, true, true},
      {"ancillary CRC not checked", {header, withCrcBroken(test::pngChunk("tEXt", {'a'})), idat, iend}, true, true},
      {"IDAT CRC checked with zlib only", {header, withCrcBroken(idat), iend}, false, true},
      {"stored CRC 0 not checked", {header, withCrcZero(idat), iend}, true, true},
      {"IHDR CRC checked", {withCrcBroken(header), idat, iend}, false, true},
      {"PLTE not a multiple of 3",
       {test::ihdr(2, 1, 8, 3), test::pngChunk("PLTE", Bytes(10, 0)), idat, iend},
       false,
       false},
      {"PLTE of a grey image ignored", {header, test::pngChunk("PLTE", Bytes(10, 0)), idat, iend}, true, true},
      {"later IHDR replaces earlier", {test::ihdr(5, 5, 16, 6), header, idat, iend}, true, true},
      {"colour type 5", {test::ihdr(2, 1, 8, 5), idat, iend}, false, false},
      {"bit depth 3", {test::ihdr(2, 1, 3, 0), idat, iend}, false, false},
      {"interlace 2", {test::ihdr(2, 1, 8, 0, 2), idat, iend}, false, false},
      {"width 0", {test::ihdr(0, 1, 8, 0), idat, iend}, false, false},
      {"compression method 1",
       {test::pngChunk("IHDR", {0, 0, 0, 2, 0, 0, 0, 1, 8, 0, 1, 0, 0}), idat, iend},
       false,
       false},
      {"IHDR too short", {test::pngChunk("IHDR", {0, 0, 0, 2, 0, 0, 0, 1, 8, 0}), idat, iend}, false, false},
      {"chunk length 0xFFFFFFF4",
       {header, Bytes{0xFF, 0xFF, 0xFF, 0xF4, 'I', 'D', 'A', 'T', 0, 0, 0, 0}},
       false,
       false},
      {"truncated chunk", {header, Bytes(idat.begin(), idat.end() - 5)}, false, false},
  };
  for (const WalkCase& c : cases) {
    const Bytes png = test::pngFile(c.chunks);
    for (bool withZlib : {true, false}) {
      test::LinkedZlib zlib;
      test::PixelBuffer image;
      const PngDecodeResult result = DecodePngImage(png, withZlib ? &zlib : nullptr, image);
      const bool expected = withZlib ? c.decodesWithZlib : c.decodesWithoutZlib;
      EXPECT_EQ(result.decoded, expected) << c.name << (withZlib ? " with zlib" : " without zlib");
      if (result.decoded) {
        // Every decoding case holds the same 2 x 1 grey picture, so success always means levels 10
        // and 200 as opaque BGRA.
        EXPECT_EQ(image.bits, (Bytes{10, 10, 10, 255, 200, 200, 200, 255})) << c.name;
      } else {
        // A failed decode must leave nothing in the buffer.
        EXPECT_TRUE(image.bits.empty()) << c.name;
      }
    }
    // &c - cases.data() is the case's index, so the seeds are named walk_0 for "plain", walk_1 for
    // the next case and so on; each case writes one seed, after both decodes.
    test::writeSeed("png_decode", std::string("walk_") + std::to_string(&c - cases.data()), png);
  }
}

// Pictures common readers show although the file is not quite right: the image data is
// complete, so the picture is.
TEST(PngDecoder, CompletePicturesInImperfectFiles) {
  const Bytes header = test::ihdr(2, 1, 8, 0);
  const Bytes idat = test::pngChunk("IDAT", greyImageData());
  const Bytes iend = test::pngChunk("IEND", {});
  // Opaque BGRA of grey levels 10 and 200, which every case except the palette one must produce.
  const Bytes grey = {10, 10, 10, 255, 200, 200, 200, 255};
  // A palette of one entry, red; pixel 0 uses it, pixel 1 lies beyond it.
  const Bytes palette = test::pngChunk("PLTE", {255, 0, 0});
  // Filter byte 0 followed by indices 0 and 1. The expected output is red as BGRA (0, 0, 255) for
  // pixel 0 and opaque black for index 1, which has no palette entry.
  const Bytes indexed = test::pngChunk("IDAT", test::zlibCompress(Bytes{0, 0, 1}, 9));
  struct Case {
    const char* name;
    std::vector<Bytes> chunks;
    Bytes expected;
  };
  // Extra filtered rows, surplus stored bytes, and a missing or cut IEND all come after a complete
  // picture, so each case must decode in both modes. Level 0 in the second case produces stored
  // deflate blocks rather than compressed ones.
  const std::vector<Case> cases = {
      {"image data for three more rows",
       {header, test::pngChunk("IDAT", test::zlibCompress(Bytes{0, 10, 200, 0, 1, 2, 0, 3, 4, 0, 5, 6}, 9)), iend},
       grey},
      {"stored image data longer than needed",
       {header, test::pngChunk("IDAT", test::zlibCompress(Bytes{0, 10, 200, 7, 7, 7, 7}, 0)), iend},
       grey},
      {"no IEND", {header, idat}, grey},
      {"IEND cut short", {header, idat, Bytes(iend.begin(), iend.end() - 4)}, grey},
      {"index beyond the palette", {test::ihdr(2, 1, 8, 3), palette, indexed, iend}, {0, 0, 255, 255, 0, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    const Bytes png = test::pngFile(c.chunks);
    for (bool withZlib : {true, false}) {
      test::LinkedZlib zlib;
      test::PixelBuffer image;
      // Unlike ChunkWalk, every case here must decode, both with zlib and without.
      EXPECT_TRUE(DecodePngImage(png, withZlib ? &zlib : nullptr, image).decoded)
          << c.name << (withZlib ? " with zlib" : " without zlib");
      EXPECT_EQ(image.bits, c.expected) << c.name << (withZlib ? " with zlib" : " without zlib");
    }
    test::writeSeed("png_decode", c.name, png);
  }
}

// tRNS {0, 10} on a grey image keys level 10, so that pixel comes out as 0, 0, 0, 0 and hasAlpha
// is set.
TEST(PngDecoder, TransparencyChunkWithBadCrcIsIgnored) {
  const Bytes trns = test::pngChunk("tRNS", {0, 10});
  const Bytes header = test::ihdr(2, 1, 8, 0);
  const Bytes idat = test::pngChunk("IDAT", greyImageData());
  const Bytes iend = test::pngChunk("IEND", {});
  test::LinkedZlib zlib;
  test::PixelBuffer keyed;
  EXPECT_TRUE(DecodePngImage(test::pngFile({header, trns, idat, iend}), &zlib, keyed).hasAlpha);
  EXPECT_EQ(keyed.bits, (Bytes{0, 0, 0, 0, 200, 200, 200, 255}));
  test::PixelBuffer ignored;
  // With its CRC broken, the tRNS chunk is dropped while the decode still succeeds, unlike the
  // tEXt in ChunkWalk, whose bad CRC is never looked at. The pixels stay opaque and hasAlpha stays
  // false.
  const PngDecodeResult result =
      DecodePngImage(test::pngFile({header, withCrcBroken(trns), idat, iend}), &zlib, ignored);
  EXPECT_TRUE(result.decoded);
  EXPECT_FALSE(result.hasAlpha);
  EXPECT_EQ(ignored.bits, (Bytes{10, 10, 10, 255, 200, 200, 200, 255}));
}

TEST(PngDecoder, OwnInflateTakesOverWhenZlibRefuses) {
  // Deflate data with a wrong Adler-32: zlib refuses it, the own inflate does not.
  Bytes data = greyImageData();
  // Flipping the lowest bit of the last byte alters the Adler-32 that closes the zlib stream and
  // leaves the deflate blocks intact.
  data.back() ^= 1;
  const Bytes png = test::pngFile({test::ihdr(2, 1, 8, 0), test::pngChunk("IDAT", data), test::pngChunk("IEND", {})});
  test::LinkedZlib zlib;
  test::PixelBuffer image;
  EXPECT_TRUE(DecodePngImage(png, &zlib, image).decoded);
  // zlib was tried exactly once before the own inflate took over, so the fallback does not retry
  // zlib.
  EXPECT_EQ(zlib.uncompressCalls, 1);
  EXPECT_EQ(image.bits, (Bytes{10, 10, 10, 255, 200, 200, 200, 255}));
}

TEST(PngDecoder, PixelCountLimit) {
  // An empty final stored block: inflating succeeds with all zeros, so the
  // decoder reaches the image; the sink refuses it to spare the memory.
  const Bytes idat = test::pngChunk("IDAT", {0x78, 0x9C, 0x01, 0x00, 0x00, 0xFF, 0xFF});
  const Bytes iend = test::pngChunk("IEND", {});
  struct Case {
    std::uint32_t width, height;
    bool reachesImage;
  };
  // 8191 x 8192 = 67,100,672 pixels still reach the buffer, while 8192 x 8192 = 67,108,864 and
  // 2147483647 x 1 do not, so the decoder's limit lies between the first two counts.
  for (const Case& c : {Case{8191, 8192, true}, Case{8192, 8192, false}, Case{0x7FFFFFFF, 1, false}}) {
    test::PixelBuffer image;
    // refuse makes the buffer turn the picture down; a non-zero width afterwards is the sign that
    // the decoder handed it a size.
    image.refuse = true;
    // The buffer refuses every picture: whether the decoder reached it is what is checked.
    (void)DecodePngImage(test::pngFile({test::ihdr(c.width, c.height, 1, 0), idat, iend}), nullptr, image);
    EXPECT_EQ(image.width != 0, c.reachesImage) << c.width << " x " << c.height;
  }
}

// pngFile with no chunks yields a bare signature, which is accepted. Seven bytes are too short,
// and eight bytes with a wrong last byte are rejected.
TEST(PngDecoder, Signature) {
  EXPECT_TRUE(HasPngSignature(test::pngFile({})));
  EXPECT_FALSE(HasPngSignature(Bytes{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A}));
  EXPECT_FALSE(HasPngSignature(Bytes{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0B}));
}

}  // namespace
}  // namespace imaging
