// The picture size a metafile declares: a Windows metafile's placeable header or an
// enhanced metafile's header, in pixels as the platform's decoders turn it into them.
#pragma once

#include <cstdint>
#include <span>

namespace imaging {

// False when `data` begins a placeable Windows metafile or an enhanced metafile whose
// header declares more pixels than the library decodes, at the screen's
// `pixelsPerInch` or at the resolution the header itself gives; true for anything else.
bool MetafileWithinPixelLimit(std::span<const std::uint8_t> data, std::int32_t pixelsPerInch);

}  // namespace imaging
