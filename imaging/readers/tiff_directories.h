// The directories of a TIFF, in either byte order, classic or BigTIFF: where they and
// their values lie, and the sizes they declare for every image, tile and strip.
#pragma once

#include <cstdint>
#include <span>

namespace imaging {

// False when `data` begins a TIFF one of whose directories (first, next, or one a tag
// points at), or the values of one of whose fields, do not lie wholly inside the data;
// that gives a field of a type no decoder defines, or a tag twice in one directory; one
// of whose images or tiles declares more pixels than the library decodes, that implies
// more strips or tiles, or counts more strip or tile bytes, than the file holds; or
// whose directories overlap each other past any file a writer makes; or one of whose
// images is of a kind the platform's decoder cannot draw: CMYK, or JPEG-compressed.
// True for anything else.
bool TiffWithinBounds(std::span<const std::uint8_t> data);

}  // namespace imaging
