// The mapping and drawing extents of the two metafile families, followed record by
// record beside the record walks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "imaging/readers/drawing_extents.h"

namespace imaging {

// An enhanced metafile's, from its header record.
DrawingExtents EnhancedDrawingExtents(std::span<const std::uint8_t> header);
// False when the record changes the mapping in a way that cannot be followed or draws
// a curve or makes a pen beyond its bound.
bool FollowEnhancedRecord(std::span<const std::uint8_t> record, std::uint32_t type, DrawingExtents& extents);

// A placeable Windows metafile's bounding box, in its own units, and their number to an inch.
struct PlaceableFrame {
  DeviceSize box;
  double unitsPerInch = 0;
};

// A Windows metafile's; without a placeable header no player draws it, and it has no
// size to judge a curve or a pen by.
DrawingExtents WindowsDrawingExtents(const std::optional<PlaceableFrame>& frame);
bool FollowWindowsRecord(std::span<const std::uint8_t> record, std::uint16_t function, DrawingExtents& extents);

}  // namespace imaging
