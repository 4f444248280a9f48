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
  // A scan header of the spectral band `first` to `last` and `dataBytes` zero bytes:
  // every block flat grey. The whole band is a sequential scan.
  JpegBuilder& scan(std::size_t dataBytes, std::uint8_t first = 0, std::uint8_t last = 63);
  JpegBuilder& segment(std::uint8_t marker, const Bytes& payload);
  JpegBuilder& raw(const Bytes& data);
  JpegBuilder& end();  // EOI
  Bytes bytes;
};

// A 16 x 16 grey JPEG whose tables are given again and again before its scan, until
// they hold `tableBytes` at least.
Bytes JpegWithRepeatedTables(std::size_t tableBytes);

// A field of a TIFF directory; values that do not fit the entry follow the directory.
struct TiffField {
  std::uint16_t tag = 0;
  std::uint16_t type = 4;
  std::vector<std::uint64_t> values;
};

// One image of a TIFF: its directory holds the sizes, as `sizeType` (3 SHORT, 4 LONG,
// 16 LONG8 in BigTIFF), the grey-sample fields and `fields`, in the order of their tags.
// With `pixels`, they follow the directory as one strip, or as one tile of `tileSize`
// square; without, nothing is there to decode.
struct TiffImage {
  std::uint32_t width = 0;
  std::uint32_t length = 0;
  std::uint16_t sizeType = 4;
  std::vector<TiffField> fields = {};
  Bytes pixels = {};
  std::uint32_t tileSize = 0;
  std::uint16_t photometric = 1;  // black is zero
};

// The directories are chained in the order given.
Bytes BuildTiff(bool bigEndian, const std::vector<TiffImage>& images, bool bigTiff = false);

// `tiff` with the offset at `at` (4 bytes, 8 in BigTIFF) set to `offset`.
Bytes WithTiffOffset(Bytes tiff, std::size_t at, std::uint64_t offset, bool bigEndian, bool bigTiff = false);

// Where the value, or the offset of the values, of the entry of `tag` in the first
// directory stands; 0 when there is none.
std::size_t TiffValueAt(const Bytes& tiff, std::uint16_t tag, bool bigEndian, bool bigTiff = false);

struct WmfRecord {
  std::uint16_t function = 0;
  std::vector<std::uint16_t> parameters;
};

// A Windows metafile of `records` and the end record, whose header declares its size,
// its largest record and `objects` objects.
Bytes WindowsMetafile(const std::vector<WmfRecord>& records, std::uint16_t objects);

// Two records that set the background mode: the file is then longer than the loaders' minimum.
std::vector<WmfRecord> BackgroundModeRecords();

// A placeable Windows metafile, of the background-mode records unless given others:
// the bounding box in the file's units, `unitsPerInch` of them to the inch.
Bytes PlaceableMetafile(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                        std::uint16_t unitsPerInch, const std::vector<WmfRecord>& records = BackgroundModeRecords(),
                        std::uint16_t objects = 0);

struct EmfHeader {
  std::array<std::int32_t, 4> bounds{};  // left, top, right, bottom in device pixels, ends included
  std::array<std::int32_t, 4> frame{};   // the same in hundredths of a millimetre
  std::array<std::int32_t, 2> devicePixels{1024, 768};
  std::array<std::int32_t, 2> deviceMillimetres{320, 240};
  std::uint16_t handles = 1;  // the object table, its entry 0 the metafile itself
};

// An enhanced metafile record of `type`: its size, then `fields`.
Bytes EmfRecord(std::uint32_t type, const std::vector<std::uint32_t>& fields);

// An enhanced metafile of its header, `records` and the end record; without records it
// draws nothing.
Bytes EnhancedMetafile(const EmfHeader& header, const std::vector<Bytes>& records = {});

// The header of a 3 x 2 bitmap of `bitCount` bits per pixel; at 24 bits its two rows
// take `kBitmapBits` bytes.
Bytes BitmapInfo(std::uint16_t bitCount = 24);
inline constexpr std::size_t kBitmapBits = 24;

// A field of a record and its value.
struct RecordField {
  std::size_t at = 0;
  std::uint32_t value = 0;
};

// An enhanced metafile record that carries a bitmap: where its fixed part ends, where
// the offset and size of the bitmap's header and of its bits stand, and the fields that
// make it copy the 3 x 2 bitmap to the same size.
struct BitmapRecordKind {
  const char* name = "";
  std::uint32_t type = 0;
  std::size_t fixed = 0;
  std::size_t fields = 0;
  std::vector<RecordField> drawing;
};

extern const std::vector<BitmapRecordKind> kBitmapRecordKinds;

// A record of the kind whose bitmap (`info`, then `bits` bytes) follows its fixed part;
// a kind that makes an object makes object 1.
Bytes BitmapRecord(const BitmapRecordKind& kind, const Bytes& info = BitmapInfo(), std::size_t bits = kBitmapBits);

// A Windows metafile record that carries a bitmap: where the bitmap begins, and the
// parameters (by index) that make it copy the 3 x 2 bitmap to the same size.
struct WindowsBitmapKind {
  const char* name = "";
  std::uint16_t function = 0;
  std::size_t dib = 0;
  std::vector<RecordField> drawing;
};

extern const std::vector<WindowsBitmapKind> kWindowsBitmapKinds;

// A record of the kind, then the bitmap: `info` and `bits` bytes.
WmfRecord WindowsBitmapRecord(const WindowsBitmapKind& kind, const Bytes& info = BitmapInfo(),
                              std::size_t bits = kBitmapBits);

// A PNG chunk of `type` (four letters) with its CRC.
Bytes PngChunk(const char* type, const Bytes& data);

// A zlib stream that inflates to `count` (at least 1) copies of `value`, about a
// hundred-and-sixtieth of that in size.
Bytes ZlibRun(std::uint8_t value, std::uint64_t count);

// A zlib stream of `data` in stored blocks.
Bytes ZlibStored(const Bytes& data);

// A complete PNG of 8-bit samples of `colourType`: its header, `chunks`, one pixel
// data chunk of `pixelData` (a zlib stream) and the end.
Bytes PngPicture(std::uint32_t width, std::uint32_t height, std::uint8_t colourType, const Bytes& pixelData,
                 const std::vector<Bytes>& chunks = {}, std::uint8_t interlace = 0);

// The zlib stream of a PNG of `width` x `height` 8-bit grey samples, all `value`.
Bytes GreyPixelData(std::uint32_t width, std::uint32_t height, std::uint8_t value);

// `png` with `chunks` after its header chunk.
Bytes WithChunksAfterHeader(Bytes png, const std::vector<Bytes>& chunks);

// `png` as an animation of `frames` frames, each the image its IDAT chunks hold; the
// animation control declares `declaredFrames`, or `frames` when 0.
Bytes AnimatedPng(const Bytes& png, std::uint32_t frames, std::uint32_t declaredFrames = 0);

}  // namespace imaging::test
