// The picture size a metafile declares: a Windows metafile's placeable header or an
// enhanced metafile's header, in pixels as the platform's decoders turn it into them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace imaging {

struct PictureSize {
  std::int64_t width = 0;
  std::int64_t height = 0;
};

// The size in pixels a placeable Windows metafile is drawn at: its bounding box in
// inches at the screen's `pixelsPerInch`; nullopt for anything else.
std::optional<PictureSize> PlaceablePictureSize(std::span<const std::uint8_t> data, std::int32_t pixelsPerInch);

// False when `data` begins a placeable Windows metafile or an enhanced metafile whose
// picture is larger than the library decodes at the screen's `pixelsPerInch`; true
// for anything else.
bool MetafileWithinPixelLimit(std::span<const std::uint8_t> data, std::int32_t pixelsPerInch);

}  // namespace imaging
