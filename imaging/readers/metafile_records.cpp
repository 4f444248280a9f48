/*
 * Sorts the data by its first bytes into a placeable Windows metafile, an enhanced metafile or a
 * bare Windows metafile, and hands each to its record walk. A placeable file's records are walked
 * from just past its header, with the bounding box and units taken from that header. Data of no
 * metafile family is passed as sound.
 */
#include "imaging/readers/metafile_records.h"

#include <cmath>

#include "imaging/readers/byte_fields.h"
#include "imaging/readers/metafile_walks.h"

namespace imaging {

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
// The platform's loaders know a placeable metafile by the key's lower half alone.
constexpr std::uint16_t kPlaceableKeyLow = 0xCDD7;
// The placeable header's length; the Windows records begin right after it.
constexpr std::size_t kPlaceableHeader = 22;
constexpr std::uint32_t kEnhancedHeader = 1;
constexpr std::uint32_t kEnhancedSignature = 0x464D4520;  // " EMF"

// The bounding box (left, top, right, bottom) and the units to an inch.
PlaceableFrame placeableFrame(std::span<const std::uint8_t> data) {
  const auto signed16 = [&](std::size_t at) {
    return static_cast<double>(static_cast<std::int16_t>(Little16(data, at)));
  };
  // The box's corners are signed, and fabs keeps a reversed box positive: left 200 and right -100
  // give a width of 300.
  return {{std::fabs(signed16(10) - signed16(6)), std::fabs(signed16(12) - signed16(8))},
          static_cast<double>(Little16(data, 14))};
}

}  // namespace

bool BeginsAsMetafile(std::span<const std::uint8_t> data) {
  return (data.size() >= 2 && Little16(data, 0) == kPlaceableKeyLow) ||
         (data.size() >= 44 && Little32(data, 0) == kEnhancedHeader && Little32(data, 40) == kEnhancedSignature) ||
         IsWindowsHeader(data);
}

bool MetafileRecordsSound(std::span<const std::uint8_t> data) {
  // Data matching only the key's lower half, or shorter than the header, is refused here, since
  // the loaders still take it as placeable.
  if (data.size() >= 2 && Little16(data, 0) == kPlaceableKeyLow)
    return data.size() >= kPlaceableHeader && Little32(data, 0) == kPlaceableKey &&
           WindowsRecordsSound(data.subspan(kPlaceableHeader), placeableFrame(data));
  if (data.size() >= 44 && Little32(data, 0) == kEnhancedHeader && Little32(data, 40) == kEnhancedSignature)
    return EnhancedRecordsSound(data);
  // Without a placeable header there is no frame to pass.
  if (IsWindowsHeader(data)) return WindowsRecordsSound(data, std::nullopt);
  return true;
}

}  // namespace imaging
