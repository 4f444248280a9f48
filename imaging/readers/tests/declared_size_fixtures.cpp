#include "imaging/readers/tests/declared_size_fixtures.h"

namespace imaging::test {

namespace {

void putBig16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

// `value` in `size` bytes, in the given byte order.
void putValue(Bytes& out, std::uint64_t value, std::size_t size, bool bigEndian) {
  for (std::size_t i = 0; i < size; ++i) {
    const std::size_t shift = 8 * (bigEndian ? size - 1 - i : i);
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

void putLittle(Bytes& out, std::uint64_t value, std::size_t size) { putValue(out, value, size, false); }

}  // namespace

JpegBuilder::JpegBuilder() {
  bytes = {0xFF, 0xD8};
  segment(0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
}

JpegBuilder& JpegBuilder::frame(std::uint8_t marker, std::uint16_t width, std::uint16_t height) {
  Bytes payload = {8};
  putBig16(payload, height);
  putBig16(payload, width);
  payload.insert(payload.end(), {1, 1, 0x11, 0});  // one component, no subsampling, table 0
  return segment(marker, payload);
}

JpegBuilder& JpegBuilder::tables() {
  Bytes quantisation = {0};
  quantisation.resize(1 + 64, 1);
  segment(0xDB, quantisation);
  // DC table 0 and AC table 0, each one code of one bit: DC difference 0, end of block.
  Bytes huffman;
  for (std::uint8_t tableClass : {0x00, 0x10}) {
    huffman.push_back(tableClass);
    huffman.push_back(1);
    huffman.insert(huffman.end(), 15, 0);
    huffman.push_back(0);
  }
  return segment(0xC4, huffman);
}

JpegBuilder& JpegBuilder::scan(std::size_t dataBytes) {
  segment(0xDA, {1, 1, 0x00, 0, 63, 0});
  bytes.insert(bytes.end(), dataBytes, 0);
  return *this;
}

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

Bytes BuildTiff(bool bigEndian, const std::vector<TiffImage>& images, bool bigTiff) {
  const std::size_t offsetBytes = bigTiff ? 8 : 4;
  const std::size_t countBytes = bigTiff ? 8 : 2;
  Bytes out = bigEndian ? Bytes{'M', 'M'} : Bytes{'I', 'I'};
  putValue(out, bigTiff ? 43 : 42, 2, bigEndian);
  if (bigTiff) {
    putValue(out, 8, 2, bigEndian);
    putValue(out, 0, 2, bigEndian);
  }
  const std::size_t firstAt = out.size();
  putValue(out, 0, offsetBytes, bigEndian);
  std::size_t pointerAt = firstAt;
  for (const TiffImage& image : images) {
    // Points the previous offset at this directory.
    const Bytes here = [&] {
      Bytes b;
      putValue(b, out.size(), offsetBytes, bigEndian);
      return b;
    }();
    std::copy(here.begin(), here.end(), out.begin() + static_cast<std::ptrdiff_t>(pointerAt));
    struct Field {
      std::uint16_t tag;
      std::uint16_t type;
      std::uint64_t value;
    };
    const Field fields[] = {{256, image.sizeType, image.width},
                            {257, image.sizeType, image.length},
                            {258, 3, 8},   // bits per sample
                            {262, 3, 1},   // black is zero
                            {277, 3, 1}};  // samples per pixel
    putValue(out, std::size(fields), countBytes, bigEndian);
    for (const Field& field : fields) {
      putValue(out, field.tag, 2, bigEndian);
      putValue(out, field.type, 2, bigEndian);
      putValue(out, 1, offsetBytes, bigEndian);
      // A value is kept left-justified in the entry's value field.
      const std::size_t size = field.type == 3 ? 2 : field.type == 16 ? 8 : 4;
      putValue(out, field.value, size, bigEndian);
      out.insert(out.end(), offsetBytes - size, 0);
    }
    pointerAt = out.size();
    putValue(out, 0, offsetBytes, bigEndian);
  }
  return out;
}

Bytes PlaceableMetafile(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                        std::uint16_t unitsPerInch) {
  Bytes out;
  putLittle(out, 0x9AC6CDD7, 4);
  putLittle(out, 0, 2);  // handle
  for (std::int16_t edge : {left, top, right, bottom}) putLittle(out, static_cast<std::uint16_t>(edge), 2);
  putLittle(out, unitsPerInch, 2);
  putLittle(out, 0, 4);
  std::uint16_t checksum = 0;
  for (std::size_t i = 0; i < out.size(); i += 2) checksum ^= static_cast<std::uint16_t>(out[i] | (out[i + 1] << 8));
  putLittle(out, checksum, 2);
  // The metafile header (sizes in 16-bit words), two records that set the background
  // mode, so that the file is longer than the loaders' minimum, and the end record.
  constexpr std::uint32_t kModeRecord = 4;
  const std::uint32_t words = 9 + 2 * kModeRecord + 3;
  putLittle(out, 1, 2);  // in memory
  putLittle(out, 9, 2);
  putLittle(out, 0x300, 2);
  putLittle(out, words, 4);
  putLittle(out, 0, 2);            // objects
  putLittle(out, kModeRecord, 4);  // the largest record
  putLittle(out, 0, 2);
  for (int i = 0; i < 2; ++i) {
    putLittle(out, kModeRecord, 4);
    putLittle(out, 0x0102, 2);  // META_SETBKMODE
    putLittle(out, 1, 2);       // transparent
  }
  putLittle(out, 3, 4);
  putLittle(out, 0, 2);
  return out;
}

Bytes EnhancedMetafile(const EmfHeader& header) {
  constexpr std::uint32_t kHeaderBytes = 88;
  constexpr std::uint32_t kEndBytes = 20;
  Bytes out;
  putLittle(out, 1, 4);
  putLittle(out, kHeaderBytes, 4);
  for (std::int32_t v : header.bounds) putLittle(out, static_cast<std::uint32_t>(v), 4);
  for (std::int32_t v : header.frame) putLittle(out, static_cast<std::uint32_t>(v), 4);
  putLittle(out, 0x464D4520, 4);
  putLittle(out, 0x10000, 4);
  putLittle(out, kHeaderBytes + kEndBytes, 4);
  putLittle(out, 2, 4);  // records
  putLittle(out, 1, 2);  // handles
  putLittle(out, 0, 2);
  putLittle(out, 0, 4);  // no description
  putLittle(out, 0, 4);
  putLittle(out, 0, 4);  // no palette
  for (std::int32_t v : header.devicePixels) putLittle(out, static_cast<std::uint32_t>(v), 4);
  for (std::int32_t v : header.deviceMillimetres) putLittle(out, static_cast<std::uint32_t>(v), 4);
  putLittle(out, 14, 4);  // EMR_EOF
  putLittle(out, kEndBytes, 4);
  putLittle(out, 0, 4);
  putLittle(out, 16, 4);
  putLittle(out, kEndBytes, 4);
  return out;
}

}  // namespace imaging::test
