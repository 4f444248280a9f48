// The two record walks behind the metafile check: each record judged by its kind's row
// in its family's table, a kind without a row refused.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "imaging/readers/metafile_extents.h"

namespace imaging {

// An enhanced metafile from its header record on.
bool EnhancedRecordsSound(std::span<const std::uint8_t> emf);

// Whether `wmf` begins with a Windows metafile's own header (after any placeable one).
bool IsWindowsHeader(std::span<const std::uint8_t> wmf);
// A Windows metafile from its own header on, and the frame its placeable header gives.
bool WindowsRecordsSound(std::span<const std::uint8_t> wmf, const std::optional<PlaceableFrame>& frame);

}  // namespace imaging
