// The mapping, drawing extents and ink of the two metafile families, followed record by
// record beside the record walks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "imaging/readers/drawing_extents.h"
#include "imaging/readers/metafile_rules.h"

namespace imaging {

// An enhanced metafile's, from its header record.
DrawingExtents EnhancedDrawingExtents(std::span<const std::uint8_t> header);
// False when the record changes the mapping in a way that cannot be followed, saves a
// state too many, makes a pen beyond its bound, or draws ink beyond a record's bound
// (see DrawingExtents::Inked), or its row says nothing of its ink.
bool FollowEnhancedRecord(std::span<const std::uint8_t> record, const EnhancedRecordRule& rule,
                          DrawingExtents& extents);

// A placeable Windows metafile's bounding box, in its own units, and their number to an inch.
struct PlaceableFrame {
  DeviceSize box;
  double unitsPerInch = 0;
};

// A Windows metafile's; without a placeable header no player draws it, and it has no
// size to judge a curve or a pen by.
DrawingExtents WindowsDrawingExtents(const std::optional<PlaceableFrame>& frame);
// As for enhanced metafiles.
bool FollowWindowsRecord(std::span<const std::uint8_t> record, const WindowsRecordRule& rule, DrawingExtents& extents);

}  // namespace imaging
