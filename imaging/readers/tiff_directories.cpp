#include "imaging/readers/tiff_directories.h"

#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "imaging/image/pixel_limit.h"

namespace imaging {

namespace {

constexpr std::uint16_t kImageWidth = 256;
constexpr std::uint16_t kImageLength = 257;
constexpr std::uint16_t kCompression = 259;
constexpr std::uint16_t kPhotometric = 262;
constexpr std::uint16_t kRowsPerStrip = 278;
constexpr std::uint16_t kStripByteCounts = 279;
constexpr std::uint16_t kTileWidth = 322;
constexpr std::uint16_t kTileLength = 323;
constexpr std::uint16_t kTileByteCounts = 325;
// Tags whose values are the offsets of more directories: reduced images, and the Exif,
// GPS and interoperability data that the platform reads as metadata.
constexpr std::uint16_t kSubImages = 330;
constexpr std::uint16_t kExif = 34665;
constexpr std::uint16_t kGps = 34853;
constexpr std::uint16_t kInteroperability = 40965;
constexpr std::uint16_t kClassic = 42;
constexpr std::uint16_t kBigTiff = 43;

class TiffBytes {
 public:
  TiffBytes(std::span<const std::uint8_t> data, bool bigEndian) : data_(data), bigEndian_(bigEndian) {}

  std::size_t size() const { return data_.size(); }

  bool inside(std::uint64_t at, std::uint64_t size) const { return at <= data_.size() && size <= data_.size() - at; }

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

// Bytes of one value of each field type; 0 for a type no decoder defines.
std::size_t typeBytes(std::uint16_t type) {
  switch (type) {
    case 1:  // BYTE
    case 2:  // ASCII
    case 6:  // SBYTE
    case 7:  // UNDEFINED
      return 1;
    case 3:  // SHORT
    case 8:  // SSHORT
      return 2;
    case 4:   // LONG
    case 9:   // SLONG
    case 11:  // FLOAT
    case 13:  // IFD
      return 4;
    case 5:   // RATIONAL
    case 10:  // SRATIONAL
    case 12:  // DOUBLE
    case 16:  // LONG8
    case 17:  // SLONG8
    case 18:  // IFD8
      return 8;
    default:
      return 0;
  }
}

// The types decoders accept for a size, a count or an offset.
bool isInteger(std::uint16_t type) {
  return type == 1 || type == 3 || type == 4 || type == 6 || type == 8 || type == 9 || type == 13 || type >= 16;
}

bool isSigned(std::uint16_t type) { return type == 6 || type == 8 || type == 9 || type == 17; }

// Sizes of the directory parts: classic TIFF and BigTIFF differ only in these.
struct Widths {
  std::size_t count;   // the entry count in front of a directory
  std::size_t entry;   // one entry
  std::size_t offset;  // an offset, also a value kept in the entry itself
};

// Where the values of an entry lie: kept in the entry when they fit, else where the
// entry points.
struct Values {
  std::uint64_t at = 0;
  std::uint64_t count = 0;
  std::size_t size = 0;
  bool isInteger = false;
  bool isSigned = false;
};

// The values of the entry at `at`, which lies inside the data. None for a type no
// decoder defines, or values that do not lie wholly inside the data: decoders read them
// wherever the entry points, for as many bytes as its count says.
std::optional<Values> valuesOf(const TiffBytes& in, const Widths& widths, std::uint64_t at) {
  const auto type = static_cast<std::uint16_t>(*in.value(at + 2, 2));
  const std::uint64_t count = *in.value(at + 4, widths.offset);
  const std::size_t size = typeBytes(type);
  if (size == 0 || count > in.size() / size) return std::nullopt;
  Values values{at + 4 + widths.offset, count, size, isInteger(type), isSigned(type)};
  if (count * size > widths.offset) {
    values.at = *in.value(values.at, widths.offset);
    if (!in.inside(values.at, count * size)) return std::nullopt;
  }
  return values;
}

// The value at `index` of `values`, which lie inside the data.
std::int64_t valueAt(const TiffBytes& in, const Values& values, std::uint64_t index) {
  const std::uint64_t raw = *in.value(values.at + index * values.size, values.size);
  // A negative size reads as one far beyond the limit.
  if (values.isSigned && (raw >> (8 * values.size - 1)) != 0) return -1;
  return static_cast<std::int64_t>(raw);
}

// The first value of a size; none when the entry holds no integer.
std::optional<std::int64_t> firstValue(const TiffBytes& in, const Values& values) {
  if (!values.isInteger || values.count == 0) return std::nullopt;
  return valueAt(in, values, 0);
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

// Byte counts, read while `valuesLeft` lasts, add up to no more than the data holds, as
// decoders allocate by them.
bool byteCountsWithinFile(const TiffBytes& in, const Values& values, std::uint64_t& valuesLeft) {
  if (!values.isInteger) return true;
  if (values.count > valuesLeft) return false;
  valuesLeft -= values.count;
  std::uint64_t total = 0;
  for (std::uint64_t i = 0; i < values.count; ++i) {
    const std::int64_t bytes = valueAt(in, values, i);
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

// Kinds the platform's decoder reads the directory of and then fails on, or draws
// wrongly: JPEG compression (old and new style) and CMYK separations.
bool kindDecoded(std::uint16_t tag, std::optional<std::int64_t> value) {
  constexpr std::int64_t kOldJpeg = 6, kJpeg = 7, kSeparated = 5;
  if (!value) return true;
  if (tag == kCompression) return *value != kOldJpeg && *value != kJpeg;
  return *value != kSeparated;
}

// The walk over every directory: the chain from the first and each directory a tag points at.
class DirectoryWalk {
 public:
  DirectoryWalk(const TiffBytes& in, const Widths& widths) : in_(in), widths_(widths), valuesLeft_(in.size()) {}

  bool sound(std::uint64_t first) {
    visit(first);
    while (!pending_.empty()) {
      const std::uint64_t directory = pending_.back();
      pending_.pop_back();
      if (!directorySound(directory)) return false;
    }
    return true;
  }

 private:
  // Offset 0 names no directory; one already walked ends its chain there.
  void visit(std::uint64_t directory) {
    if (directory != 0 && visited_.insert(directory).second) pending_.push_back(directory);
  }

  bool directorySound(std::uint64_t directory) {
    // Decoders read a directory whole, with the offset of the next one after it.
    const auto count = in_.value(directory, widths_.count);
    const std::uint64_t entries = directory + widths_.count;
    if (!count || *count > in_.size() / widths_.entry || !in_.inside(entries, *count * widths_.entry + widths_.offset))
      return false;
    Layout layout;
    std::set<std::uint64_t> tags;
    for (std::uint64_t i = 0; i < *count; ++i) {
      // Directories that do not overlap hold fewer entries and values than the file
      // holds bytes; a walk that reads more would take quadratic time.
      if (valuesLeft_-- == 0) return false;
      const std::uint64_t at = entries + i * widths_.entry;
      const std::uint64_t tag = *in_.value(at, 2);
      // Decoders differ in which of a tag given twice they keep: the check could judge
      // another value than the one decoded.
      if (!tags.insert(tag).second) return false;
      const std::optional<Values> values = valuesOf(in_, widths_, at);
      if (!values || !entrySound(static_cast<std::uint16_t>(tag), *values, layout)) return false;
    }
    // Decoders need both sizes; an image without one is not decoded.
    if (layout.width && layout.length && !WithinPixelLimit(*layout.width, *layout.length)) return false;
    if (!layoutWithinFile(layout, in_.size())) return false;
    visit(*in_.value(entries + *count * widths_.entry, widths_.offset));
    return true;
  }

  bool entrySound(std::uint16_t tag, const Values& values, Layout& layout) {
    switch (tag) {
      case kImageWidth:
        layout.width = firstValue(in_, values);
        return true;
      case kImageLength:
        layout.length = firstValue(in_, values);
        return true;
      case kRowsPerStrip:
        layout.rowsPerStrip = firstValue(in_, values);
        return true;
      case kTileWidth:
        layout.tileWidth = firstValue(in_, values);
        return true;
      case kTileLength:
        layout.tileLength = firstValue(in_, values);
        return true;
      case kCompression:
      case kPhotometric:
        return kindDecoded(tag, firstValue(in_, values));
      case kStripByteCounts:
      case kTileByteCounts:
        return byteCountsWithinFile(in_, values, valuesLeft_);
      case kSubImages:
      case kExif:
      case kGps:
      case kInteroperability:
        if (values.isInteger)
          for (std::uint64_t i = 0; i < values.count; ++i) visit(static_cast<std::uint64_t>(valueAt(in_, values, i)));
        return true;
      default:
        return true;
    }
  }

  const TiffBytes& in_;
  const Widths widths_;
  std::uint64_t valuesLeft_;
  std::set<std::uint64_t> visited_;
  std::vector<std::uint64_t> pending_;
};

}  // namespace

bool TiffWithinBounds(std::span<const std::uint8_t> data) {
  if (data.size() < 8) return true;
  const bool bigEndian = data[0] == 'M' && data[1] == 'M';
  if (!bigEndian && !(data[0] == 'I' && data[1] == 'I')) return true;
  const TiffBytes in(data, bigEndian);
  const std::uint64_t version = *in.value(2, 2);
  if (version == kClassic) return DirectoryWalk(in, {2, 12, 4}).sound(*in.value(4, 4));
  if (version != kBigTiff || *in.value(4, 2) != 8) return true;
  const auto first = in.value(8, 8);
  return first && DirectoryWalk(in, {8, 20, 8}).sound(*first);
}

}  // namespace imaging
