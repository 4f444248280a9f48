// JPEG, TIFF and metafile files built byte by byte for the tests of the sizes they
// declare; only the platform decodes these formats.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "imaging/readers/tests/reader_fixtures.h"

namespace imaging::test {

// A JPEG assembled segment by segment, of one grey component.
class JpegBuilder {
 public:
  JpegBuilder();  // SOI and a JFIF APP0 segment
  // A frame header; `marker` 0xC0 is baseline, 0xC1 extended, 0xC2 progressive and so on.
  JpegBuilder& frame(std::uint8_t marker, std::uint16_t width, std::uint16_t height);
  // A quantisation table and the one-code Huffman tables that all-zero scan data uses.
  JpegBuilder& tables();
  // A sequential scan header and `dataBytes` zero bytes: every block flat grey.
  JpegBuilder& scan(std::size_t dataBytes);
  JpegBuilder& segment(std::uint8_t marker, const Bytes& payload);
  JpegBuilder& raw(const Bytes& data);
  JpegBuilder& end();  // EOI
  Bytes bytes;
};

// One image of a TIFF: its directory holds the sizes, as `sizeType` (3 SHORT, 4 LONG,
// 16 LONG8 in BigTIFF), and the grey-sample fields, but no strips: nothing to decode.
struct TiffImage {
  std::uint32_t width = 0;
  std::uint32_t length = 0;
  std::uint16_t sizeType = 4;
};

// The directories are chained in the order given.
Bytes BuildTiff(bool bigEndian, const std::vector<TiffImage>& images, bool bigTiff = false);

// A placeable Windows metafile that draws nothing: the bounding box in the file's
// units, `unitsPerInch` of them to the inch.
Bytes PlaceableMetafile(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                        std::uint16_t unitsPerInch);

struct EmfHeader {
  std::array<std::int32_t, 4> bounds{};  // left, top, right, bottom in device pixels, ends included
  std::array<std::int32_t, 4> frame{};   // the same in hundredths of a millimetre
  std::array<std::int32_t, 2> devicePixels{1024, 768};
  std::array<std::int32_t, 2> deviceMillimetres{320, 240};
};

// An enhanced metafile of its header and the end record: it draws nothing.
Bytes EnhancedMetafile(const EmfHeader& header);

}  // namespace imaging::test
