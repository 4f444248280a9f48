/*
 * Builds test files byte by byte. It writes JPEG streams segment by segment, classic and BigTIFF
 * files with their directories, Windows and enhanced metafiles with bitmap records, and PNG
 * pictures with chunks, zlib streams and animation frames. Every builder appends to a Bytes vector
 * and patches forward offsets once their targets are written. The zlib writers compute their own
 * Adler-32 and each PNG chunk its CRC, so the checksums match the bytes they cover.
 */
#include "imaging/readers/tests/declared_size_fixtures.h"

#include <algorithm>
#include <utility>

#include "core/services/crc32_update.h"

namespace imaging::test {

namespace {

void putBig16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

void putBig32(Bytes& out, std::uint32_t value) {
  putBig16(out, value >> 16);
  putBig16(out, value);
}

// `value` in `size` bytes, in the given byte order.
void putValue(Bytes& out, std::uint64_t value, std::size_t size, bool bigEndian) {
  // With bigEndian the most significant of the `size` bytes goes first; otherwise the least. Bits
  // above size x 8 are dropped.
  for (std::size_t i = 0; i < size; ++i) {
    const std::size_t shift = 8 * (bigEndian ? size - 1 - i : i);
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

void putLittle(Bytes& out, std::uint64_t value, std::size_t size) { putValue(out, value, size, false); }

}  // namespace

// Start of image, then a JFIF application segment with a 14-byte payload.
JpegBuilder::JpegBuilder() {
  bytes = {0xFF, 0xD8};
  segment(0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
}

// 8-bit precision, height before width, then one component with no subsampling that uses
// quantisation table 0.
JpegBuilder& JpegBuilder::frame(std::uint8_t marker, std::uint16_t width, std::uint16_t height) {
  Bytes payload = {8};
  putBig16(payload, height);
  putBig16(payload, width);
  payload.insert(payload.end(), {1, 1, 0x11, 0});  // one component, no subsampling, table 0
  return segment(marker, payload);
}

// Quantisation table 0 holds 64 entries of 1 at 8-bit precision.
JpegBuilder& JpegBuilder::tables() {
  Bytes quantisation = {0};
  quantisation.resize(1 + 64, 1);
  segment(0xDB, quantisation);
  // DC table 0 and AC table 0, each one code of one bit: DC difference 0, end of block.
  Bytes huffman;
  // Each table has a class byte and 16 counts of codes by length, of which only one code has
  // length 1, followed by its single symbol 0.
  for (std::uint8_t tableClass : {0x00, 0x10}) {
    huffman.push_back(tableClass);
    huffman.push_back(1);
    huffman.insert(huffman.end(), 15, 0);
    huffman.push_back(0);
  }
  return segment(0xC4, huffman);
}

// Scan header for one component using tables 0, then `dataBytes` zeros as entropy-coded data.
JpegBuilder& JpegBuilder::scan(std::size_t dataBytes, std::uint8_t first, std::uint8_t last) {
  segment(0xDA, {1, 1, 0x00, first, last, 0});
  bytes.insert(bytes.end(), dataBytes, 0);
  return *this;
}

// The length field counts itself, so it is the payload plus 2.
JpegBuilder& JpegBuilder::segment(std::uint8_t marker, const Bytes& payload) {
  bytes.push_back(0xFF);
  bytes.push_back(marker);
  putBig16(bytes, static_cast<std::uint32_t>(payload.size() + 2));
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  return *this;
}

JpegBuilder& JpegBuilder::raw(const Bytes& data) {
  bytes.insert(bytes.end(), data.begin(), data.end());
  return *this;
}

JpegBuilder& JpegBuilder::end() { return raw({0xFF, 0xD9}); }

// Adds quantisation and Huffman pairs of 69 + 40 = 109 bytes until at least `tableBytes` follow
// the frame, so the total may pass `tableBytes` by up to 108.
Bytes JpegWithRepeatedTables(std::size_t tableBytes) {
  JpegBuilder jpeg;
  jpeg.frame(0xC0, 16, 16);
  const std::size_t start = jpeg.bytes.size();
  while (jpeg.bytes.size() - start < tableBytes) jpeg.tables();
  return jpeg.scan(8).end().bytes;
}

// Bytes of one value of a field type.
std::size_t tiffTypeBytes(std::uint16_t type) {
  // Bytes per value of each TIFF field type; unknown types count as 4.
  switch (type) {
    case 1:
    case 2:
    case 6:
    case 7:
      return 1;
    case 3:
    case 8:
      return 2;
    case 5:
    case 10:
    case 12:
    case 16:
    case 17:
    case 18:
      return 8;
    default:
      return 4;
  }
}

// Reads `size` bytes as one unsigned value in the given order.
std::uint64_t getValue(const Bytes& in, std::size_t at, std::size_t size, bool bigEndian) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value = (value << 8) | in[at + (bigEndian ? i : size - 1 - i)];
  return value;
}

// Writes the byte-order mark and version 42, or 43 for BigTIFF followed by offset size 8 and a
// reserved 0. Each image then gets a directory, the values too large for their entries, and its
// pixels as one strip or tile. The previous next-directory pointer is patched to each new
// directory, so the last pointer stays zero.
Bytes BuildTiff(bool bigEndian, const std::vector<TiffImage>& images, bool bigTiff) {
  // Classic entries are 2 + 2 + 4 + 4 = 12 bytes and BigTIFF entries 2 + 2 + 8 + 8 = 20.
  const std::size_t offsetBytes = bigTiff ? 8 : 4;
  const std::size_t countBytes = bigTiff ? 8 : 2;
  Bytes out = bigEndian ? Bytes{'M', 'M'} : Bytes{'I', 'I'};
  putValue(out, bigTiff ? 43 : 42, 2, bigEndian);
  if (bigTiff) {
    putValue(out, 8, 2, bigEndian);
    putValue(out, 0, 2, bigEndian);
  }
  // Overwrites one offset slot at `at` with `value` in the file's byte order.
  const auto patch = [&](std::size_t at, std::uint64_t value) {
    Bytes b;
    putValue(b, value, offsetBytes, bigEndian);
    std::copy(b.begin(), b.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
  };
  const std::size_t firstAt = out.size();
  putValue(out, 0, offsetBytes, bigEndian);
  std::size_t pointerAt = firstAt;
  for (const TiffImage& image : images) {
    // Points the previous offset at this directory.
    patch(pointerAt, out.size());
    std::vector<TiffField> fields = {{256, image.sizeType, {image.width}},
                                     {257, image.sizeType, {image.length}},
                                     {258, 3, {8}},  // bits per sample
                                     {262, 3, {image.photometric}},
                                     {277, 3, {1}}};  // samples per pixel
    fields.insert(fields.end(), image.fields.begin(), image.fields.end());
    // The pixels' place is patched in once the directory is written.
    const std::uint16_t offsetsTag = image.tileSize != 0 ? 324 : 273;
    if (!image.pixels.empty()) {
      fields.push_back({offsetsTag, 4, {0}});
      const std::uint16_t countsTag = image.tileSize != 0 ? 325 : 279;
      fields.push_back({countsTag, 4, {image.pixels.size()}});
      if (image.tileSize != 0) {
        fields.push_back({322, 4, {image.tileSize}});
        fields.push_back({323, 4, {image.tileSize}});
      } else {
        fields.push_back({278, 4, {image.length}});
      }
    }
    // TIFF requires entries in ascending tag order; a stable sort keeps any repeated tag in the
    // order the caller gave.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const TiffField& a, const TiffField& b) { return a.tag < b.tag; });
    putValue(out, fields.size(), countBytes, bigEndian);
    std::vector<std::pair<std::size_t, const TiffField*>> outside;
    std::size_t pixelsAt = 0;
    for (const TiffField& field : fields) {
      putValue(out, field.tag, 2, bigEndian);
      putValue(out, field.type, 2, bigEndian);
      putValue(out, field.values.size(), offsetBytes, bigEndian);
      const std::size_t size = tiffTypeBytes(field.type);
      // Remembers the slot of the pixel offset so it can be patched once the pixels' place is
      // known.
      if (field.tag == offsetsTag && !image.pixels.empty()) pixelsAt = out.size();
      // Three SHORTs take 6 bytes, more than a classic 4-byte slot. Such values go after the
      // directory, and the slot holds a zero that is patched to their offset.
      if (field.values.size() * size > offsetBytes) {
        outside.push_back({out.size(), &field});
        out.insert(out.end(), offsetBytes, 0);
        continue;
      }
      // Values are kept left-justified in the entry's value field.
      for (std::uint64_t value : field.values) putValue(out, value, size, bigEndian);
      out.insert(out.end(), offsetBytes - field.values.size() * size, 0);
    }
    // This image's next-directory pointer, left zero unless a later image patches it.
    pointerAt = out.size();
    putValue(out, 0, offsetBytes, bigEndian);
    for (const auto& [at, field] : outside) {
      patch(at, out.size());
      const std::size_t size = tiffTypeBytes(field->type);
      for (std::uint64_t value : field->values) putValue(out, value, size, bigEndian);
    }
    if (!image.pixels.empty()) {
      // The offset entry has type 4, so its value takes 4 bytes left-justified even in an 8-byte
      // BigTIFF slot.
      const Bytes offset = [&] {
        Bytes b;
        putValue(b, out.size(), 4, bigEndian);
        return b;
      }();
      std::copy(offset.begin(), offset.end(), out.begin() + static_cast<std::ptrdiff_t>(pixelsAt));
      out.insert(out.end(), image.pixels.begin(), image.pixels.end());
    }
  }
  return out;
}

Bytes WithTiffOffset(Bytes tiff, std::size_t at, std::uint64_t offset, bool bigEndian, bool bigTiff) {
  Bytes value;
  putValue(value, offset, bigTiff ? 8 : 4, bigEndian);
  std::copy(value.begin(), value.end(), tiff.begin() + static_cast<std::ptrdiff_t>(at));
  return tiff;
}

// Returns where the value slot of the first directory's entry for `tag` starts, after the 2-byte
// tag, the 2-byte type and a count of 4 or 8 bytes. Returns 0 when no entry has that tag.
std::size_t TiffValueAt(const Bytes& tiff, std::uint16_t tag, bool bigEndian, bool bigTiff) {
  const std::size_t countBytes = bigTiff ? 8 : 2;
  const std::size_t entryBytes = bigTiff ? 20 : 12;
  const std::size_t directory = bigTiff ? getValue(tiff, 8, 8, bigEndian) : getValue(tiff, 4, 4, bigEndian);
  const std::uint64_t count = getValue(tiff, directory, countBytes, bigEndian);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = directory + countBytes + i * entryBytes;
    if (getValue(tiff, entry, 2, bigEndian) == tag) return entry + 4 + (bigTiff ? 8 : 4);
  }
  return 0;
}

// Writes a 9-word header, the records, and a 3-word end record with function 0. Sizes are counted
// in 16-bit words, and each record takes 3 words plus its parameters. Two records of one parameter
// make 9 + 3 + 4 + 4 = 20 words, and the largest is 4.
Bytes WindowsMetafile(const std::vector<WmfRecord>& records, std::uint16_t objects) {
  constexpr std::uint32_t kHeaderWords = 9;
  constexpr std::uint32_t kEndWords = 3;
  std::uint32_t words = kHeaderWords + kEndWords;
  std::uint32_t largest = kEndWords;
  for (const WmfRecord& record : records) {
    const auto size = static_cast<std::uint32_t>(3 + record.parameters.size());
    words += size;
    largest = std::max(largest, size);
  }
  Bytes out;
  putLittle(out, 1, 2);  // in memory
  putLittle(out, kHeaderWords, 2);
  putLittle(out, 0x300, 2);
  putLittle(out, words, 4);
  putLittle(out, objects, 2);
  putLittle(out, largest, 4);
  putLittle(out, 0, 2);
  for (const WmfRecord& record : records) {
    putLittle(out, 3 + record.parameters.size(), 4);
    putLittle(out, record.function, 2);
    for (std::uint16_t parameter : record.parameters) putLittle(out, parameter, 2);
  }
  putLittle(out, kEndWords, 4);
  putLittle(out, 0, 2);
  return out;
}

// Two records that each set the background mode to transparent.
std::vector<WmfRecord> BackgroundModeRecords() {
  constexpr std::uint16_t kSetBackgroundMode = 0x0102;
  constexpr std::uint16_t kTransparent = 1;
  return {{kSetBackgroundMode, {kTransparent}}, {kSetBackgroundMode, {kTransparent}}};
}

// The 22-byte placeable header goes before an ordinary Windows metafile.
Bytes PlaceableMetafile(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                        std::uint16_t unitsPerInch, const std::vector<WmfRecord>& records, std::uint16_t objects) {
  Bytes out;
  putLittle(out, 0x9AC6CDD7, 4);
  putLittle(out, 0, 2);  // handle
  for (std::int16_t edge : {left, top, right, bottom}) putLittle(out, static_cast<std::uint16_t>(edge), 2);
  putLittle(out, unitsPerInch, 2);
  putLittle(out, 0, 4);
  // The checksum XORs the 10 little-endian words written so far.
  std::uint16_t checksum = 0;
  for (std::size_t i = 0; i < out.size(); i += 2) checksum ^= static_cast<std::uint16_t>(out[i] | (out[i + 1] << 8));
  putLittle(out, checksum, 2);
  const Bytes metafile = WindowsMetafile(records, objects);
  out.insert(out.end(), metafile.begin(), metafile.end());
  return out;
}

// Record size is 8 bytes of type and size plus 4 per field.
Bytes EmfRecord(std::uint32_t type, const std::vector<std::uint32_t>& fields) {
  Bytes out;
  putLittle(out, type, 4);
  putLittle(out, 8 + 4 * fields.size(), 4);
  for (std::uint32_t field : fields) putLittle(out, field, 4);
  return out;
}

// The header's record count includes the header and end record: 2 + records.size().
Bytes EnhancedMetafile(const EmfHeader& header, const std::vector<Bytes>& records) {
  constexpr std::uint32_t kHeaderBytes = 88;
  // Palette count 0, palette offset 16, and 20 as the record's own size: 8 + 3 x 4.
  const Bytes end = EmfRecord(14, {0, 16, 20});  // EMR_EOF: no palette
  std::size_t bytes = kHeaderBytes + end.size();
  for (const Bytes& record : records) bytes += record.size();
  Bytes out;
  putLittle(out, 1, 4);
  putLittle(out, kHeaderBytes, 4);
  for (std::int32_t v : header.bounds) putLittle(out, static_cast<std::uint32_t>(v), 4);
  for (std::int32_t v : header.frame) putLittle(out, static_cast<std::uint32_t>(v), 4);
  putLittle(out, 0x464D4520, 4);
  putLittle(out, 0x10000, 4);
  putLittle(out, bytes, 4);
  putLittle(out, 2 + records.size(), 4);
  putLittle(out, header.handles, 2);
  putLittle(out, 0, 2);
  putLittle(out, 0, 4);  // no description
  putLittle(out, 0, 4);
  putLittle(out, 0, 4);  // no palette
  for (std::int32_t v : header.devicePixels) putLittle(out, static_cast<std::uint32_t>(v), 4);
  for (std::int32_t v : header.deviceMillimetres) putLittle(out, static_cast<std::uint32_t>(v), 4);
  for (const Bytes& record : records) out.insert(out.end(), record.begin(), record.end());
  out.insert(out.end(), end.begin(), end.end());
  return out;
}

namespace {

void setLittle32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

constexpr std::uint32_t kSourceCopy = 0x00CC0020;
constexpr std::uint32_t kOne = 0x3F800000;  // 1.0 as a float, for a source transform

}  // namespace

// A 40-byte header of 3 x 2 pixels with no compression; the fourth word packs 1 plane into its low
// half and `bitCount` into its high half.
Bytes BitmapInfo(std::uint16_t bitCount) {
  Bytes info;
  for (std::uint32_t v : {40u, 3u, 2u, 1u | std::uint32_t{bitCount} << 16}) putLittle(info, v, 4);
  info.resize(40, 0);
  return info;
}

// Each row holds the record's name, its type, its fixed part's size, where its bitmap offset and
// size fields start, and drawing fields to preset. Most of these set sizes of 3 and 2, as in
// BitmapInfo.
const std::vector<BitmapRecordKind> kBitmapRecordKinds = {
    {"BITBLT", 76, 100, 84, {{32, 3}, {36, 2}, {40, kSourceCopy}, {52, kOne}, {64, kOne}}},
    {"STRETCHBLT", 77, 108, 84, {{32, 3}, {36, 2}, {40, kSourceCopy}, {52, kOne}, {64, kOne}, {100, 3}, {104, 2}}},
    {"MASKBLT", 78, 128, 84, {{32, 3}, {36, 2}, {40, kSourceCopy}, {52, kOne}, {64, kOne}}},
    {"PLGBLT", 79, 140, 96, {{32, 3}, {44, 2}, {56, 3}, {60, 2}, {64, kOne}, {76, kOne}}},
    {"SETDIBITSTODEVICE", 80, 76, 48, {{40, 3}, {44, 2}, {72, 2}}},
    {"STRETCHDIBITS", 81, 80, 48, {{40, 3}, {44, 2}, {68, kSourceCopy}, {72, 3}, {76, 2}}},
    {"ALPHABLEND", 114, 108, 84, {{32, 3}, {36, 2}, {40, 0x00FF0000}, {52, kOne}, {64, kOne}, {100, 3}, {104, 2}}},
    {"TRANSPARENTBLT", 116, 108, 84, {{32, 3}, {36, 2}, {52, kOne}, {64, kOne}, {100, 3}, {104, 2}}},
    {"CREATEMONOBRUSH", 93, 32, 16, {{8, 1}}},
    {"CREATEDIBPATTERNBRUSHPT", 94, 32, 16, {{8, 1}}},
    {"EXTCREATEPEN", 95, 52, 12, {{8, 1}}},
};

// The record's size field covers the fixed part, the info and `bits` bytes of 0x5A. Starting at
// kind.fields come the info's offset and size, then the bits' offset and size. A BITBLT with 40
// bytes of info and 24 of bits is 164 bytes.
Bytes BitmapRecord(const BitmapRecordKind& kind, const Bytes& info, std::size_t bits) {
  Bytes record(kind.fixed, 0);
  setLittle32(record, 0, kind.type);
  setLittle32(record, 4, static_cast<std::uint32_t>(kind.fixed + info.size() + bits));
  for (const RecordField& field : kind.drawing) setLittle32(record, field.at, field.value);
  setLittle32(record, kind.fields, static_cast<std::uint32_t>(kind.fixed));
  setLittle32(record, kind.fields + 4, static_cast<std::uint32_t>(info.size()));
  setLittle32(record, kind.fields + 8, static_cast<std::uint32_t>(kind.fixed + info.size()));
  setLittle32(record, kind.fields + 12, static_cast<std::uint32_t>(bits));
  record.insert(record.end(), info.begin(), info.end());
  record.resize(record.size() + bits, 0x5A);
  return record;
}

// Parameters by index: the raster operation's two words, heights and widths.
const std::vector<WindowsBitmapKind> kWindowsBitmapKinds = {
    {"DIBBITBLT", 0x0940, 22, {{0, 0x0020}, {1, 0x00CC}, {4, 2}, {5, 3}}},
    {"DIBSTRETCHBLT", 0x0B41, 26, {{0, 0x0020}, {1, 0x00CC}, {2, 2}, {3, 3}, {6, 2}, {7, 3}}},
    {"STRETCHDIB", 0x0F43, 28, {{0, 0x0020}, {1, 0x00CC}, {3, 2}, {4, 3}, {7, 2}, {8, 3}}},
    {"SETDIBTODEV", 0x0D33, 24, {{1, 2}, {5, 2}, {6, 3}}},
    {"DIBCREATEPATTERNBRUSH", 0x0142, 10, {{0, 5}}},
};

// kind.dib is the DIB's byte offset inside the record. The 6 bytes of size and function come
// first, so DIBBITBLT's 22 leaves 8 parameter words before it. The DIB is then packed into
// little-endian words, and an odd last byte is dropped.
WmfRecord WindowsBitmapRecord(const WindowsBitmapKind& kind, const Bytes& info, std::size_t bits) {
  WmfRecord record{kind.function, std::vector<std::uint16_t>((kind.dib - 6) / 2, 0)};
  for (const RecordField& field : kind.drawing) record.parameters[field.at] = static_cast<std::uint16_t>(field.value);
  Bytes dib = info;
  dib.resize(dib.size() + bits, 0x5A);
  for (std::size_t i = 0; i + 1 < dib.size(); i += 2)
    record.parameters.push_back(static_cast<std::uint16_t>(dib[i] | dib[i + 1] << 8));
  return record;
}

Bytes PngChunk(const char* type, const Bytes& data) {
  Bytes out;
  putBig32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers type and data but not the length. It starts from all ones and is inverted at
  // the end.
  const std::uint32_t crc = ~core::crc32Update(0xFFFFFFFF, out.data() + typeAt, out.size() - typeAt);
  putBig32(out, crc);
  return out;
}

namespace {

constexpr std::uint64_t kAdlerBase = 65521;

// Adler-32 puts b in the high 16 bits and a in the low, big-endian.
void putAdler(Bytes& out, std::uint64_t a, std::uint64_t b) { putBig32(out, static_cast<std::uint32_t>(b << 16 | a)); }

// Deflate bits, first bit lowest; Huffman codes go most significant bit first.
struct BitWriter {
  // Deflate output so far; a new byte is pushed whenever `used` returns to 0.
  Bytes bytes;
  // The next free bit of the last byte, from 0 to 7.
  int used = 0;
  void put(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
      if (used == 0) bytes.push_back(0);
      bytes.back() |= static_cast<std::uint8_t>(((value >> i) & 1) << used);
      used = (used + 1) % 8;
    }
  }
  // Sends `count` bits from the most significant down, one at a time through put, as deflate's
  // Huffman codes require.
  void code(std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) put((value >> i) & 1, 1);
  }
  // A literal of the fixed code.
  void literal(std::uint8_t value) {
    // The fixed code gives literals 0 to 143 eight bits from 0x30, and 144 to 255 nine bits from
    // 0x190. For 200 that is 0x190 + 56 = 0x1C8.
    if (value < 144)
      code(0x30 + value, 8);
    else
      code(0x190 + value - 144, 9);
  }
};

}  // namespace

// The first byte always goes out as a literal, and matches at distance 1 then copy it 258 at a
// time. For a count of 600, (599) / 258 = 2 matches cover 1 + 516 bytes, and 83 literals follow.
Bytes ZlibRun(std::uint8_t value, std::uint64_t count) {
  constexpr std::uint64_t kLongest = 258;
  BitWriter bits;
  bits.put(1, 1);  // the final block
  bits.put(1, 2);  // of fixed codes
  bits.literal(value);
  const std::uint64_t matches = (count - 1) / kLongest;
  for (std::uint64_t i = 0; i < matches; ++i) {
    bits.code(0xC5, 8);  // length 258: code 285
    bits.code(0, 5);     // distance 1
  }
  for (std::uint64_t i = 1 + matches * kLongest; i < count; ++i) bits.literal(value);
  bits.code(0, 7);  // end of block
  // 0x78 asks for deflate with a 32 KB window; 0x7801 = 30721 = 31 x 991, the multiple of 31 that
  // zlib's header check needs.
  Bytes out = {0x78, 0x01};
  out.insert(out.end(), bits.bytes.begin(), bits.bytes.end());
  // The sum over the run of 1 + i x value, in closed form.
  const unsigned __int128 n = count;
  const auto a = static_cast<std::uint64_t>((1 + n * value) % kAdlerBase);
  // b sums a after each byte. For a count of 3 and value 2, a runs 3, 5, 7, so a = 7 and b = 3 + 2
  // x 6 = 15. The 128-bit n keeps value x n(n + 1) / 2 from wrapping for long runs.
  const auto b = static_cast<std::uint64_t>((n + value * (n * (n + 1) / 2)) % kAdlerBase);
  putAdler(out, a, b);
  return out;
}

// Stored blocks hold at most 65535 bytes, so 70000 bytes become 65535 and 4465. Because the loop
// runs at least once, empty data still gets one final empty block.
Bytes ZlibStored(const Bytes& data) {
  constexpr std::size_t kMostStored = 65535;
  Bytes out = {0x78, 0x01};
  std::size_t at = 0;
  do {
    const std::size_t size = std::min(kMostStored, data.size() - at);
    // This block header byte sets only the final flag, on the last block; type 00 is stored, and
    // the rest of the byte is padding before the aligned lengths.
    out.push_back(at + size == data.size() ? 1 : 0);
    putLittle(out, size, 2);
    putLittle(out, ~size & 0xFFFF, 2);
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
  } while (at < data.size());
  std::uint64_t a = 1;
  std::uint64_t b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % kAdlerBase;
    b = (b + a) % kAdlerBase;
  }
  putAdler(out, a, b);
  return out;
}

// The header declares 8 bits per sample, compression and filter 0, and the given interlace. The
// caller's chunks go between IHDR and a single IDAT that holds all of `pixelData`.
Bytes PngPicture(std::uint32_t width, std::uint32_t height, std::uint8_t colourType, const Bytes& pixelData,
                 const std::vector<Bytes>& chunks, std::uint8_t interlace) {
  Bytes header;
  putBig32(header, width);
  putBig32(header, height);
  header.insert(header.end(), {8, colourType, 0, 0, interlace});
  Bytes out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  for (const Bytes& chunk : {PngChunk("IHDR", header)}) out.insert(out.end(), chunk.begin(), chunk.end());
  for (const Bytes& chunk : chunks) out.insert(out.end(), chunk.begin(), chunk.end());
  for (const Bytes& chunk : {PngChunk("IDAT", pixelData), PngChunk("IEND", {})})
    out.insert(out.end(), chunk.begin(), chunk.end());
  return out;
}

// Rows of filter byte 0 then `width` bytes, the layout 8-bit grey needs: 4 x 2 gives 2 x (1 + 4) =
// 10 bytes before compression.
Bytes GreyPixelData(std::uint32_t width, std::uint32_t height, std::uint8_t value) {
  Bytes rows;
  for (std::uint32_t y = 0; y < height; ++y) {
    rows.push_back(0);  // no filter
    rows.insert(rows.end(), width, value);
  }
  return ZlibStored(rows);
}

// Signature 8 + chunk frame 12 + header data 13 = 33.
Bytes WithChunksAfterHeader(Bytes png, const std::vector<Bytes>& chunks) {
  constexpr std::ptrdiff_t kAfterHeader = 8 + 12 + 13;
  Bytes inserted;
  for (const Bytes& chunk : chunks) inserted.insert(inserted.end(), chunk.begin(), chunk.end());
  png.insert(png.begin() + kAfterHeader, inserted.begin(), inserted.end());
  return png;
}

// Takes width and height from IHDR and gathers the data of every IDAT. It puts acTL and a first
// fcTL right after the header, so the IDAT is frame one. The other frames-1 come as fcTL and fdAT
// pairs before the last chunk. A nonzero `declaredFrames` lets acTL claim a different count than
// the frames written.
Bytes AnimatedPng(const Bytes& png, std::uint32_t frames, std::uint32_t declaredFrames) {
  const auto big32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]);
  };
  const std::uint32_t width = big32(16);
  const std::uint32_t height = big32(20);
  Bytes pixels;
  std::size_t end = 8;
  // Walks chunk by chunk, leaving `end` at the start of the last chunk.
  for (std::size_t at = 8; at + 8 <= png.size(); at += 12 + big32(at)) {
    if (std::equal(png.begin() + at + 4, png.begin() + at + 8, "IDAT"))
      pixels.insert(pixels.end(), png.begin() + at + 8, png.begin() + at + 8 + big32(at));
    end = at;
  }
  std::uint32_t sequence = 0;
  // fcTL and fdAT draw on one sequence: the first fcTL gets 0, then each extra frame takes the
  // next two numbers.
  const auto control = [&] {
    Bytes data;
    for (std::uint32_t v : {sequence++, width, height, 0u, 0u}) putBig32(data, v);
    data.insert(data.end(), {0, 1, 0, 10, 0, 0});  // a tenth of a second, no disposal, no blending
    return PngChunk("fcTL", data);
  };
  Bytes animation;
  putBig32(animation, declaredFrames != 0 ? declaredFrames : frames);
  putBig32(animation, 0);  // played for ever
  Bytes out = WithChunksAfterHeader(png, {PngChunk("acTL", animation), control()});
  // The insertion after the header moved the last chunk along by its size.
  end += out.size() - png.size();
  Bytes rest;
  for (std::uint32_t i = 1; i < frames; ++i) {
    const Bytes frameControl = control();
    Bytes data;
    putBig32(data, sequence++);
    data.insert(data.end(), pixels.begin(), pixels.end());
    const Bytes frameData = PngChunk("fdAT", data);
    rest.insert(rest.end(), frameControl.begin(), frameControl.end());
    rest.insert(rest.end(), frameData.begin(), frameData.end());
  }
  out.insert(out.begin() + static_cast<std::ptrdiff_t>(end), rest.begin(), rest.end());
  return out;
}

}  // namespace imaging::test
