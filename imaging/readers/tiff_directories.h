// The sizes a TIFF declares: the width and length of every image in its chain of image
// file directories, its tiles, strips and their byte counts, in either byte order,
// classic or BigTIFF.
#pragma once

#include <cstdint>
#include <span>

namespace imaging {

// False when `data` begins a TIFF one of whose images or tiles declares more pixels than
// the library decodes, that implies more strips or tiles, or counts more strip or tile
// bytes, than the file holds, that gives a tag twice in one directory, or whose
// directories overlap each other past any file a writer makes; true for anything else.
bool TiffWithinPixelLimit(std::span<const std::uint8_t> data);

}  // namespace imaging
