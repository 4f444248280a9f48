/*
 * Builds test image files byte by byte: little-endian writers for the GIF, icon and BMP fields,
 * big-endian ones for PNG's, and an LZW encoder that GifBuilder::frame runs over each frame's
 * indices. GifBuilder appends blocks to its public byte vector in call order, so the caller picks
 * the block sequence, including cut-off or unusual ones, and the builder does not check it. The
 * icon and BMP builders turn top-down pixel input into headers, tables and padded bottom-up rows.
 * WriteSeed hands finished files to the shared fuzz-seed helper.
 */
#include "imaging/readers/tests/reader_fixtures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "tests/support/fuzz_seeds.h"
#include "tests/support/test_paths.h"

namespace imaging::test {

namespace {

void put16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(Bytes& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

void putBig32(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// GIF's table size field N declares 2^(N+1) entries, so this returns the smallest N with 2^(N+1)
// >= entries: 4 entries give 1, 256 give 7, and 0, 1 or 2 entries give 0.
int tableBits(std::size_t entries) {
  int bits = 0;
  while ((std::size_t{2} << bits) < entries) ++bits;
  return bits;
}

// Bytes per row, rounded up to a multiple of 4: width 2 at 4 bits is 8 bits, which rounds to 32
// bits, so 4 bytes; width 20 at 24 bits is 480 bits, so 60 bytes.
std::size_t rowBytes(int width, int bits) { return static_cast<std::size_t>((width * bits + 31) / 32 * 4); }

}  // namespace

// Greedy LZW: the map turns a (prefix code, next index) pair into its code, and the prefix keeps
// growing while the pair is known. Codes start at clear+2 because clear and end (clear+1) are
// reserved, so minCodeSize 8 starts at 258 with 9-bit codes. An empty input gives only the clear
// and end codes.
Bytes EncodeGifData(const Bytes& indices, int minCodeSize) {
  const int clear = 1 << minCodeSize;
  std::map<std::pair<int, std::uint8_t>, int> table;
  int next = clear + 2;
  int codeSize = minCodeSize + 1;
  Bytes packed;
  std::uint32_t buffer = 0;
  int count = 0;
  auto emit = [&](int code) {
    buffer |= static_cast<std::uint32_t>(code) << count;
    count += codeSize;
    while (count >= 8) {
      packed.push_back(static_cast<std::uint8_t>(buffer));
      buffer >>= 8;
      count -= 8;
    }
  };
  emit(clear);
  int prefix = -1;
  for (std::uint8_t index : indices) {
    if (prefix < 0) {
      prefix = index;
      continue;
    }
    auto found = table.find({prefix, index});
    if (found != table.end()) {
      prefix = found->second;
      continue;
    }
    emit(prefix);
    // At 4096 codes the table is full, so no entry is added: a clear code goes out at the current
    // width, and the table and width start over.
    if (next < 4096) {
      table[{prefix, index}] = next++;
      // The decoder widens its codes one code later than the encoder adds an entry.
      if (next - 1 == (1 << codeSize) && codeSize < 12) ++codeSize;
    } else {
      emit(clear);
      table.clear();
      next = clear + 2;
      codeSize = minCodeSize + 1;
    }
    prefix = index;
  }
  if (prefix >= 0) emit(prefix);
  // The decoder adds one more entry on that last code and may widen before the end code.
  if (prefix >= 0 && next > clear + 2 && next == (1 << codeSize) && codeSize < 12) ++codeSize;
  emit(clear + 1);
  if (count > 0) packed.push_back(static_cast<std::uint8_t>(buffer));

  Bytes out{static_cast<std::uint8_t>(minCodeSize)};
  // Splits the codes into sub-blocks of at most 255 bytes, each after its length byte: 600 packed
  // bytes make blocks of 255, 255 and 90, then the 0 terminator.
  for (std::size_t at = 0; at < packed.size(); at += 255) {
    const std::size_t size = std::min<std::size_t>(255, packed.size() - at);
    out.push_back(static_cast<std::uint8_t>(size));
    out.insert(out.end(), packed.begin() + at, packed.begin() + at + size);
  }
  out.push_back(0);
  return out;
}

GifBuilder::GifBuilder(const std::string& signature, int screenWidth, int screenHeight, const Bytes& globalTable) {
  bytes.assign(signature.begin(), signature.end());
  put16(bytes, screenWidth);
  put16(bytes, screenHeight);
  bytes.push_back(globalTable.empty() ? 0 : static_cast<std::uint8_t>(0x80 | tableBits(globalTable.size() / 3)));
  bytes.push_back(0);
  bytes.push_back(0);
  bytes.insert(bytes.end(), globalTable.begin(), globalTable.end());
}

GifBuilder& GifBuilder::control(bool transparent, std::uint8_t index) {
  // Graphic control extension: block size 4, the transparency flag in bit 0, a delay of 10 written
  // low byte first, the transparent index, then the terminator.
  bytes.insert(bytes.end(), {0x21, 0xF9, 4, static_cast<std::uint8_t>(transparent ? 1 : 0), 10, 0, index, 0});
  return *this;
}

GifBuilder& GifBuilder::extension(std::uint8_t label, const Bytes& firstBlock) {
  bytes.push_back(0x21);
  bytes.push_back(label);
  bytes.push_back(static_cast<std::uint8_t>(firstBlock.size()));
  bytes.insert(bytes.end(), firstBlock.begin(), firstBlock.end());
  // A second three-byte sub-block and the terminator follow the caller's block, so a reader has to
  // skip more than one sub-block.
  bytes.insert(bytes.end(), {3, 'a', 'b', 'c', 0});
  return *this;
}

GifBuilder& GifBuilder::zero() {
  bytes.push_back(0);
  return *this;
}

GifBuilder& GifBuilder::frame(int left, int top, int width, int height, const Bytes& indices, const Bytes& localTable,
                              bool interlaced, int minCodeSize) {
  bytes.push_back(0x2C);
  put16(bytes, left);
  put16(bytes, top);
  put16(bytes, width);
  put16(bytes, height);
  std::uint8_t packed = interlaced ? 0x40 : 0;
  if (!localTable.empty()) packed |= static_cast<std::uint8_t>(0x80 | tableBits(localTable.size() / 3));
  bytes.push_back(packed);
  bytes.insert(bytes.end(), localTable.begin(), localTable.end());
  Bytes stored;
  if (interlaced) {
    // The four GIF interlace passes: rows 0, 8, 16 and so on, then 4, 12 and on, then 2, 6 and on,
    // then every odd row. Height 5 stores rows 0, 4, 2, 1, 3. indices must hold width*height
    // bytes.
    for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
      for (int row = start; row < height; row += step)
        stored.insert(stored.end(), indices.begin() + row * width, indices.begin() + (row + 1) * width);
  } else {
    stored = indices;
  }
  const Bytes data = EncodeGifData(stored, minCodeSize);
  bytes.insert(bytes.end(), data.begin(), data.end());
  return *this;
}

GifBuilder& GifBuilder::trailer() {
  bytes.push_back(0x3B);
  return *this;
}

// Each entry steps by 7, -3 and 13 from the one before; 7 shares no factor with 256, so the red
// values differ for up to 256 entries.
Bytes Palette(int count) {
  Bytes table;
  for (int i = 0; i < count; ++i) {
    table.push_back(static_cast<std::uint8_t>(10 + i * 7));
    table.push_back(static_cast<std::uint8_t>(200 - i * 3));
    table.push_back(static_cast<std::uint8_t>(i * 13 + 1));
  }
  return table;
}

// Writes the directory header (reserved 0, type, count), one 16-byte entry per image, then each
// image's data back to back in the same order. Offsets start just past the directory, at 6 + 16
// per image: images of 100 and 200 bytes get offsets 38 and 138. offsetShift changes only the
// offset that is stored, never where the data goes.
Bytes BuildIconFile(std::uint16_t idType, const std::vector<IconImage>& images) {
  Bytes out;
  put16(out, 0);
  put16(out, idType);
  put16(out, static_cast<std::uint32_t>(images.size()));
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (const IconImage& image : images) {
    out.push_back(image.width);
    out.push_back(image.height);
    out.push_back(0);
    out.push_back(0);
    put16(out, 1);
    put16(out, image.directoryBitCount);
    put32(out, static_cast<std::uint32_t>(image.data.size()));
    put32(out, static_cast<std::uint32_t>(offset + image.offsetShift));
    offset += static_cast<std::uint32_t>(image.data.size());
  }
  for (const IconImage& image : images) out.insert(out.end(), image.data.begin(), image.data.end());
  return out;
}

// A 40-byte BITMAPINFOHEADER, then the 4-byte table entries, the colour rows and the AND mask,
// both written bottom-up and padded to 4 bytes. headerBitCount only fills the header field; bits
// alone decides how pixels are packed. A 2 x 2, 4-bit entry with 16 table entries comes to 40 + 64
// + 8 + 8 = 120 bytes.
Bytes BitmapEntryData(int width, int height, int bits, const Bytes& table, const Bytes& pixels, const Bytes& mask,
                      std::uint16_t headerBitCount) {
  Bytes out;
  put32(out, 40);
  put32(out, width);
  put32(out, height * 2);
  put16(out, 1);
  put16(out, headerBitCount);
  for (int i = 0; i < 4; ++i) put32(out, 0);
  const std::size_t entries = table.size() / 4;
  // Written only when the table holds fewer than 2^bits entries; otherwise 0, which means the full
  // table for the depth.
  put32(out, bits <= 8 && entries < (std::size_t{1} << bits) ? static_cast<std::uint32_t>(entries) : 0);
  put32(out, 0);
  out.insert(out.end(), table.begin(), table.end());
  const std::size_t colourRow = rowBytes(width, bits);
  const std::size_t pixelBytes = bits <= 8 ? 1 : static_cast<std::size_t>(bits / 8);
  for (int row = height - 1; row >= 0; --row) {
    Bytes line(colourRow, 0);
    for (int x = 0; x < width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(row) * width + x) * pixelBytes;
      if (bits <= 8) {
        const int bit = x * bits;
        // Packs the most significant bits first: at 4 bits, x=0 shifts by 4 into the high nibble
        // and x=1 shifts by 0 into the low one. Each value has to fit in bits.
        line[bit / 8] |= static_cast<std::uint8_t>(pixels[at] << (8 - bits - bit % 8));
      } else {
        std::copy(pixels.begin() + at, pixels.begin() + at + pixelBytes, line.begin() + x * pixelBytes);
      }
    }
    out.insert(out.end(), line.begin(), line.end());
  }
  const std::size_t maskRow = rowBytes(width, 1);
  for (int row = height - 1; row >= 0; --row) {
    Bytes line(maskRow, 0);
    for (int x = 0; x < width; ++x)
      if (!mask.empty() && mask[static_cast<std::size_t>(row) * width + x]) line[x / 8] |= 0x80 >> (x % 8);
    out.insert(out.end(), line.begin(), line.end());
  }
  return out;
}

// Signature, then the IHDR chunk: length 13, big-endian width and height, depth, colour type, zero
// compression, filter and interlace, and a CRC field of 0. That makes 33 bytes with no image data.
Bytes PngHead(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colourType) {
  Bytes out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  putBig32(out, 13);
  out.insert(out.end(), {'I', 'H', 'D', 'R'});
  putBig32(out, width);
  putBig32(out, height);
  out.insert(out.end(), {depth, colourType, 0, 0, 0});
  putBig32(out, 0);
  return out;
}

// Copies width*bits/8 source bytes per row into zero-padded rows; a negative height writes a
// top-down file of |height| rows. For BuildBmp(2, 2, 32, rows), rows are 8 bytes and the header 40
// with no table, so the file is 70 bytes with pixels at 54.
Bytes BuildBmp(int width, int height, int bits, const Bytes& topDownRows, const BmpHeader& header) {
  const int rows = height < 0 ? -height : height;
  const std::size_t row = rowBytes(width, bits);
  const std::size_t given = static_cast<std::size_t>(width) * bits / 8;
  Bytes pixels;
  for (int r = 0; r < rows; ++r) {
    // Bottom-up files store the bottom row first.
    const int source = height > 0 ? rows - 1 - r : r;
    Bytes line(row, 0);
    std::copy_n(topDownRows.begin() + static_cast<std::size_t>(source) * given, given, line.begin());
    pixels.insert(pixels.end(), line.begin(), line.end());
  }

  Bytes info;
  put32(info, header.size);
  if (header.size == 12) {
    put16(info, static_cast<std::uint32_t>(width));
    put16(info, static_cast<std::uint32_t>(height));
    put16(info, 1);
    put16(info, static_cast<std::uint32_t>(bits));
  } else {
    put32(info, static_cast<std::uint32_t>(width));
    put32(info, static_cast<std::uint32_t>(height));
    put16(info, 1);
    put16(info, static_cast<std::uint32_t>(bits));
    put32(info, header.compression);
    put32(info, header.sizeImage ? header.sizeImage : static_cast<std::uint32_t>(pixels.size()));
    put32(info, 0);
    put32(info, 0);
    put32(info, header.colorsUsed);
    put32(info, 0);
    const bool bitFields = header.compression == 3 || header.compression == 6;
    // V4 and V5 headers get four masks right after their first 40 bytes and are then zero-filled
    // to their full size. A 40-byte header with compression 3 or 6 gets three or four masks past
    // its end, and the resize below leaves those alone.
    if (header.size > 40 || bitFields) {
      const std::size_t masks = header.size > 40 || header.compression == 6 ? 4 : 3;
      for (std::size_t i = 0; i < masks; ++i) put32(info, header.masks[i]);
    }
    info.resize(std::max<std::size_t>(info.size(), header.size), 0);
  }
  // A grey ramp: 4 colours give levels 0, 85, 170 and 255. Entries take 3 bytes after the core
  // header and 4 bytes after the others.
  const std::size_t colours = header.colorsUsed ? header.colorsUsed : bits <= 8 ? std::size_t{1} << bits : 0;
  for (std::size_t i = 0; i < colours; ++i) {
    const auto level = static_cast<std::uint8_t>(i * 255 / std::max<std::size_t>(colours - 1, 1));
    info.insert(info.end(), {level, level, level});
    if (header.size != 12) info.push_back(0);
  }

  Bytes out{'B', 'M'};
  put32(out, static_cast<std::uint32_t>(14 + info.size() + pixels.size()));
  put32(out, 0);
  put32(out, static_cast<std::uint32_t>(14 + info.size()));
  out.insert(out.end(), info.begin(), info.end());
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

void WriteSeed(const std::string& corpus, const std::string& name, const Bytes& bytes) {
  velmora::test::writeSeed(corpus, name, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace imaging::test
