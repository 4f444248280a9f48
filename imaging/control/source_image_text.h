// The texts of the image-source page: icon entry lines and their parsing, the order of
// the entry list, the size-and-format line and the open-file dialog's filter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/image/icon_sizes.h"
#include "imaging/image/image_kind.h"

namespace imaging {

// "016x016 {4 bit, 16 colors}", "048x048 {32 bit, True Color Alpha}".
std::string IconEntryText(const IconSizeRow& row);
// width x height + bit depth: the order of the entry list.
std::int32_t IconEntryKey(const IconSizeRow& row);
// Where an entry with `key` goes: before the first item whose key is greater.
std::size_t IconEntryInsertIndex(const std::vector<std::int32_t>& keys, std::int32_t key);

struct IconChoice {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t depth = 0;
  bool operator==(const IconChoice&) const = default;
};
// Width from the first three characters, height from the three at position 5, depth from
// the three behind "{".
IconChoice ParseIconEntry(const std::string& entry);

// "256 x 128 - PNG file"; the format is empty for kinds the page does not name.
std::string SourceInfoLine(std::int32_t width, std::int32_t height, ImageKind kind, bool alpha);

// NUL-separated pairs ending in one more NUL; TIFF entries only when GDI+ may be used.
std::string ImageOpenFilter(bool gdiPlusEnabled);

}  // namespace imaging
