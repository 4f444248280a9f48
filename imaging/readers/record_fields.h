// Reading a metafile record's fields by a row of its family's table: the counts,
// object indexes and spans a row names, judged in 64 bits so that no count wraps.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "imaging/readers/byte_fields.h"
#include "imaging/readers/metafile_rules.h"

namespace imaging {

// Whether `needed` bytes fit the record.
inline bool Fits(std::uint64_t needed, std::size_t recordBytes) { return needed <= recordBytes; }

// A field of 2 or 4 bytes; the caller has checked that it lies inside the record.
inline std::uint64_t FieldValue(std::span<const std::uint8_t> record, std::size_t at, std::uint8_t width) {
  return width == 2 ? Little16(record, at) : Little32(record, at);
}

// The fixed part and every counted element after it, `fixed` bytes of which the record holds.
inline std::uint64_t CountedBytes(std::span<const std::uint8_t> record, std::uint64_t fixed,
                                  const std::vector<CountField>& counts) {
  std::uint64_t needed = fixed;
  for (const CountField& count : counts) needed += FieldValue(record, count.at, count.width) * count.unitBytes;
  return needed;
}

// Each limited value within its limits.
inline bool LimitsHold(std::span<const std::uint8_t> record, const std::vector<LimitField>& limits,
                       std::uint8_t width) {
  for (const LimitField& limit : limits) {
    const std::uint64_t value = FieldValue(record, limit.at, width);
    if (value < limit.least || value > limit.most) return false;
  }
  return true;
}

// Each index names an entry of the player's object table, or a stock object where the
// row allows one (an index of `stockMark` set).
inline bool IndexesFit(std::span<const std::uint8_t> record, const std::vector<IndexField>& indexes, std::uint8_t width,
                       std::uint64_t objects, std::uint64_t stockMark) {
  for (const IndexField& field : indexes) {
    const std::uint64_t index = FieldValue(record, field.at, width);
    if (index >= objects && !(field.stockAllowed && (index & stockMark) != 0)) return false;
  }
  return true;
}

}  // namespace imaging
