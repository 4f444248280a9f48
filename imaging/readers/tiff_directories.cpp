#include "imaging/readers/tiff_directories.h"

#include <limits>
#include <optional>
#include <set>

#include "imaging/image/pixel_limit.h"

namespace imaging {

namespace {

constexpr std::uint16_t kImageWidth = 256;
constexpr std::uint16_t kImageLength = 257;
constexpr std::uint16_t kStripOffsets = 273;
constexpr std::uint16_t kRowsPerStrip = 278;
constexpr std::uint16_t kStripByteCounts = 279;
constexpr std::uint16_t kTileWidth = 322;
constexpr std::uint16_t kTileLength = 323;
constexpr std::uint16_t kTileOffsets = 324;
constexpr std::uint16_t kTileByteCounts = 325;
constexpr std::uint16_t kClassic = 42;
constexpr std::uint16_t kBigTiff = 43;

class TiffBytes {
 public:
  TiffBytes(std::span<const std::uint8_t> data, bool bigEndian) : data_(data), bigEndian_(bigEndian) {}

  std::size_t size() const { return data_.size(); }

  bool inside(std::uint64_t at, std::size_t size) const { return at <= data_.size() && size <= data_.size() - at; }

  // An unsigned value of up to 8 bytes at `at`; none when it is not inside the data.
  std::optional<std::uint64_t> value(std::uint64_t at, std::size_t size) const {
    if (!inside(at, size)) return std::nullopt;
    std::uint64_t result = 0;
    for (std::size_t i = 0; i < size; ++i) {
      const std::uint64_t byte = data_[static_cast<std::size_t>(at) + (bigEndian_ ? i : size - 1 - i)];
      result = (result << 8) | byte;
    }
    return result;
  }

 private:
  std::span<const std::uint8_t> data_;
  bool bigEndian_;
};

// Bytes of one value of the field types decoders accept for a size; 0 for the others.
std::size_t valueBytes(std::uint16_t type) {
  switch (type) {
    case 1:  // BYTE
    case 6:  // SBYTE
      return 1;
    case 3:  // SHORT
    case 8:  // SSHORT
      return 2;
    case 4:   // LONG
    case 9:   // SLONG
    case 13:  // IFD
      return 4;
    case 16:  // LONG8
    case 17:  // SLONG8
    case 18:  // IFD8
      return 8;
    default:
      return 0;
  }
}

bool isSigned(std::uint16_t type) { return type == 6 || type == 8 || type == 9 || type == 17; }

// Sizes of the directory parts: classic TIFF and BigTIFF differ only in these.
struct Widths {
  std::size_t count;   // the entry count in front of a directory
  std::size_t entry;   // one entry
  std::size_t offset;  // an offset, also a value kept in the entry itself
};

// Where the values of the entry at `at` lie: kept in the entry when they fit, else where
// the entry points. None for a field type no decoder takes for a size or a count.
struct Values {
  std::uint64_t at = 0;
  std::uint64_t count = 0;
  std::size_t size = 0;
  bool isSigned = false;
};

std::optional<Values> valuesOf(const TiffBytes& in, const Widths& widths, std::uint64_t at) {
  const auto type = in.value(at + 2, 2);
  const auto count = in.value(at + 4, widths.offset);
  if (!type || !count) return std::nullopt;
  const std::size_t size = valueBytes(static_cast<std::uint16_t>(*type));
  if (size == 0) return std::nullopt;
  Values values{at + 4 + widths.offset, *count, size, isSigned(static_cast<std::uint16_t>(*type))};
  if (*count > widths.offset / size) {
    const auto pointed = in.value(values.at, widths.offset);
    if (!pointed) return std::nullopt;
    values.at = *pointed;
  }
  return values;
}

// The value at `index` of `values`, which the caller has found inside the data.
std::int64_t valueAt(const TiffBytes& in, const Values& values, std::uint64_t index) {
  const std::uint64_t raw = *in.value(values.at + index * values.size, values.size);
  // A negative size reads as one far beyond the limit.
  if (values.isSigned && (raw >> (8 * values.size - 1)) != 0) return -1;
  return static_cast<std::int64_t>(raw);
}

bool valuesInside(const TiffBytes& in, const Values& values) {
  return values.count <= std::numeric_limits<std::size_t>::max() / values.size &&
         in.inside(values.at, static_cast<std::size_t>(values.count * values.size));
}

// The first value of the entry at `at`; none when it is not inside the data.
std::optional<std::int64_t> firstValue(const TiffBytes& in, const Widths& widths, std::uint64_t at) {
  const auto values = valuesOf(in, widths, at);
  if (!values || values->count == 0 || !in.inside(values->at, values->size)) return std::nullopt;
  return valueAt(in, *values, 0);
}

// The sizes of one directory that decoders allocate by.
struct Layout {
  std::optional<std::int64_t> width;
  std::optional<std::int64_t> length;
  std::optional<std::int64_t> rowsPerStrip;
  std::optional<std::int64_t> tileWidth;
  std::optional<std::int64_t> tileLength;
};

std::int64_t piecesAcross(std::int64_t size, std::int64_t piece) { return size / piece + (size % piece != 0); }

// The offsets or byte counts of every strip or tile lie inside the data; byte counts,
// read while `valuesLeft` lasts, add up to no more than the data holds, as decoders
// allocate by them.
bool piecesWithinFile(const TiffBytes& in, const Widths& widths, std::uint64_t at, std::uint64_t* valuesLeft) {
  const auto values = valuesOf(in, widths, at);
  if (!values) return true;
  if (!valuesInside(in, *values)) return false;
  if (!valuesLeft) return true;
  if (values->count > *valuesLeft) return false;
  *valuesLeft -= values->count;
  std::uint64_t total = 0;
  for (std::uint64_t i = 0; i < values->count; ++i) {
    const std::int64_t bytes = valueAt(in, *values, i);
    if (bytes < 0) return false;
    total += static_cast<std::uint64_t>(bytes);
    if (total > in.size()) return false;
  }
  return true;
}

// Decoders keep a table of every strip or tile the sizes imply and a buffer for a whole
// tile: neither may outgrow what a file of this size can hold.
bool layoutWithinFile(const Layout& layout, std::uint64_t fileBytes) {
  const auto limit = static_cast<std::int64_t>(fileBytes);
  if (layout.tileWidth && layout.tileLength) {
    if (!WithinPixelLimit(*layout.tileWidth, *layout.tileLength)) return false;
    if (layout.width && layout.length && *layout.tileWidth > 0 && *layout.tileLength > 0 && *layout.width >= 0 &&
        *layout.length >= 0) {
      const std::int64_t across = piecesAcross(*layout.width, *layout.tileWidth);
      const std::int64_t down = piecesAcross(*layout.length, *layout.tileLength);
      if (across != 0 && down > limit / across) return false;
    }
  }
  if (layout.rowsPerStrip && *layout.rowsPerStrip > 0 && layout.length && *layout.length >= 0 &&
      piecesAcross(*layout.length, *layout.rowsPerStrip) > limit)
    return false;
  return true;
}

}  // namespace

bool TiffWithinPixelLimit(std::span<const std::uint8_t> data) {
  if (data.size() < 8) return true;
  const bool bigEndian = data[0] == 'M' && data[1] == 'M';
  if (!bigEndian && !(data[0] == 'I' && data[1] == 'I')) return true;
  const TiffBytes in(data, bigEndian);
  const std::uint64_t version = *in.value(2, 2);
  Widths widths{2, 12, 4};
  std::uint64_t first = 0;
  if (version == kClassic) {
    first = *in.value(4, 4);
  } else if (version == kBigTiff && *in.value(4, 2) == 8) {
    widths = {8, 20, 8};
    const auto offset = in.value(8, 8);
    if (!offset) return true;
    first = *offset;
  } else {
    return true;
  }

  // Directories that do not overlap hold fewer entries and values than the file holds
  // bytes; a chain that reads more is walked no further, or it would take quadratic time.
  std::uint64_t valuesLeft = data.size();
  std::set<std::uint64_t> visited;
  for (std::uint64_t directory = first; directory != 0 && visited.insert(directory).second;) {
    const auto count = in.value(directory, widths.count);
    if (!count) return true;
    Layout layout;
    std::set<std::uint64_t> tags;
    const std::uint64_t entries = directory + widths.count;
    bool whole = true;
    for (std::uint64_t i = 0; i < *count; ++i) {
      const std::uint64_t at = entries + i * widths.entry;
      if (!in.inside(at, widths.entry)) {
        whole = false;
        break;
      }
      if (valuesLeft-- == 0) return false;
      const std::uint64_t tag = *in.value(at, 2);
      // Decoders differ in which of a tag given twice they keep: the check could judge
      // another value than the one decoded.
      if (!tags.insert(tag).second) return false;
      switch (tag) {
        case kImageWidth:
          layout.width = firstValue(in, widths, at);
          break;
        case kImageLength:
          layout.length = firstValue(in, widths, at);
          break;
        case kRowsPerStrip:
          layout.rowsPerStrip = firstValue(in, widths, at);
          break;
        case kTileWidth:
          layout.tileWidth = firstValue(in, widths, at);
          break;
        case kTileLength:
          layout.tileLength = firstValue(in, widths, at);
          break;
        case kStripOffsets:
        case kTileOffsets:
          if (!piecesWithinFile(in, widths, at, nullptr)) return false;
          break;
        case kStripByteCounts:
        case kTileByteCounts:
          if (!piecesWithinFile(in, widths, at, &valuesLeft)) return false;
          break;
        default:
          break;
      }
    }
    // Decoders need both sizes; an image without one is not decoded.
    if (layout.width && layout.length && !WithinPixelLimit(*layout.width, *layout.length)) return false;
    if (!layoutWithinFile(layout, data.size())) return false;
    // A directory cut off by the end of the data ends the chain.
    if (!whole) return true;
    const auto next = in.value(entries + *count * widths.entry, widths.offset);
    if (!next) return true;
    directory = *next;
  }
  return true;
}

}  // namespace imaging
