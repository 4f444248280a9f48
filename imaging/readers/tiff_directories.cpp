#include "imaging/readers/tiff_directories.h"

#include <optional>
#include <set>

#include "imaging/image/pixel_limit.h"

namespace imaging {

namespace {

constexpr std::uint16_t kImageWidth = 256;
constexpr std::uint16_t kImageLength = 257;
constexpr std::uint16_t kClassic = 42;
constexpr std::uint16_t kBigTiff = 43;

class TiffBytes {
 public:
  TiffBytes(std::span<const std::uint8_t> data, bool bigEndian) : data_(data), bigEndian_(bigEndian) {}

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

// The first value of the entry at `at`, kept in the entry when it fits, else where
// the entry points; none when it is not inside the data.
std::optional<std::int64_t> firstValue(const TiffBytes& in, const Widths& widths, std::uint64_t at) {
  const auto type = in.value(at + 2, 2);
  const auto count = in.value(at + 4, widths.offset);
  if (!type || !count || *count == 0) return std::nullopt;
  const std::size_t size = valueBytes(static_cast<std::uint16_t>(*type));
  if (size == 0) return std::nullopt;
  std::uint64_t where = at + 4 + widths.offset;
  if (*count > widths.offset / size) {
    const auto pointed = in.value(where, widths.offset);
    if (!pointed) return std::nullopt;
    where = *pointed;
  }
  const auto raw = in.value(where, size);
  if (!raw) return std::nullopt;
  // A negative size reads as one far beyond the limit.
  if (isSigned(static_cast<std::uint16_t>(*type)) && (*raw >> (8 * size - 1)) != 0) return -1;
  return static_cast<std::int64_t>(*raw);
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

  // Directories that do not overlap hold fewer entries than the file holds bytes; a
  // chain that reads more is walked no further, or it would take quadratic time.
  std::uint64_t entriesLeft = data.size();
  std::set<std::uint64_t> visited;
  for (std::uint64_t directory = first; directory != 0 && visited.insert(directory).second;) {
    const auto count = in.value(directory, widths.count);
    if (!count) return true;
    std::optional<std::int64_t> width;
    std::optional<std::int64_t> length;
    const std::uint64_t entries = directory + widths.count;
    bool whole = true;
    for (std::uint64_t i = 0; i < *count; ++i) {
      const std::uint64_t at = entries + i * widths.entry;
      if (!in.inside(at, widths.entry)) {
        whole = false;
        break;
      }
      if (entriesLeft-- == 0) return false;
      const std::uint64_t tag = *in.value(at, 2);
      if (tag == kImageWidth) width = firstValue(in, widths, at);
      if (tag == kImageLength) length = firstValue(in, widths, at);
    }
    // Decoders need both sizes; an image without one is not decoded.
    if (width && length && !WithinPixelLimit(*width, *length)) return false;
    // A directory cut off by the end of the data ends the chain.
    if (!whole) return true;
    const auto next = in.value(entries + *count * widths.entry, widths.offset);
    if (!next) return true;
    directory = *next;
  }
  return true;
}

}  // namespace imaging
