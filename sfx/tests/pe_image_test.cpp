// The archive is looked for exactly where the program image ends.
#include <gtest/gtest.h>

#include "sfx/pe_image.h"

namespace sfx {
namespace {

void put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// A PE32+ image: headers 0x200 bytes, two sections ending at 0x800, then
// `tail` bytes; optionally a certificate table right after the sections.
std::vector<uint8_t> image(size_t tail, uint32_t certificateSize) {
  std::vector<uint8_t> b(0x800 + certificateSize + tail, 0xCC);
  std::fill(b.begin(), b.begin() + 0x200, 0);
  b[0] = 'M';
  b[1] = 'Z';
  put32(b, 0x3C, 0x80);
  put32(b, 0x80, 0x00004550);
  put16(b, 0x86, 2);      // sections
  put16(b, 0x94, 240);    // optional header size
  put16(b, 0x98, 0x20B);  // PE32+
  put32(b, 0x98 + 60, 0x200);
  put32(b, 0x98 + 108, 16);  // data directories
  if (certificateSize != 0) {
    put32(b, 0x98 + 112 + 4 * 8, 0x800);
    put32(b, 0x98 + 112 + 4 * 8 + 4, certificateSize);
  }
  const size_t sections = 0x98 + 240;
  put32(b, sections + 16, 0x400);
  put32(b, sections + 20, 0x200);
  put32(b, sections + 40 + 16, 0x200);
  put32(b, sections + 40 + 20, 0x600);
  return b;
}

TEST(PeImage, EndIsTheLastSectionOrACertificateTableRightAfterIt) {
  struct Case {
    std::vector<uint8_t> bytes;
    std::optional<uint64_t> end;
  };
  std::vector<uint8_t> notPe = image(100, 0);
  notPe[0x80] = 'X';
  // Signed as a whole: the table follows the archive at the end of the file.
  std::vector<uint8_t> signedPackage = image(0x300, 0);
  signedPackage.resize(signedPackage.size() + 0x100);
  put32(signedPackage, 0x98 + 112 + 4 * 8, 0xB00);
  put32(signedPackage, 0x98 + 112 + 4 * 8 + 4, 0x100);
  std::vector<uint8_t> sectionPastEnd = image(0, 0);
  sectionPastEnd.resize(0x700);
  const Case cases[] = {
      {image(100, 0), 0x800}, {image(100, 0x100), 0x900},     {image(0, 0), 0x800},       {signedPackage, 0x800},
      {notPe, std::nullopt},  {sectionPastEnd, std::nullopt}, {{'M', 'Z'}, std::nullopt},
  };
  for (const Case& c : cases) {
    MemorySource source(c.bytes);
    EXPECT_EQ(peImageEnd(source), c.end);
  }
}

}  // namespace
}  // namespace sfx
