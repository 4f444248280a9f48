// The image sizes a TIFF declares: the width and length of every image in its chain of
// image file directories, in either byte order, classic or BigTIFF.
#pragma once

#include <cstdint>
#include <span>

namespace imaging {

// False when `data` begins a TIFF one of whose images declares more pixels than the
// library decodes, or whose directories overlap each other past any file a writer
// makes; true for anything else.
bool TiffWithinPixelLimit(std::span<const std::uint8_t> data);

}  // namespace imaging
