#include "imaging/readers/metafile_records.h"

#include "imaging/readers/byte_fields.h"
#include "imaging/readers/metafile_walks.h"

namespace imaging {

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
// The platform's loaders know a placeable metafile by the key's lower half alone.
constexpr std::uint16_t kPlaceableKeyLow = 0xCDD7;
constexpr std::size_t kPlaceableHeader = 22;
constexpr std::uint32_t kEnhancedHeader = 1;
constexpr std::uint32_t kEnhancedSignature = 0x464D4520;  // " EMF"

}  // namespace

bool MetafileRecordsSound(std::span<const std::uint8_t> data) {
  if (data.size() >= 2 && Little16(data, 0) == kPlaceableKeyLow)
    return data.size() >= kPlaceableHeader && Little32(data, 0) == kPlaceableKey &&
           WindowsRecordsSound(data.subspan(kPlaceableHeader));
  if (data.size() >= 44 && Little32(data, 0) == kEnhancedHeader && Little32(data, 40) == kEnhancedSignature)
    return EnhancedRecordsSound(data);
  if (IsWindowsHeader(data)) return WindowsRecordsSound(data);
  return true;
}

}  // namespace imaging
