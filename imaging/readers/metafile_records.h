// The records of a Windows metafile (placeable or not) or an enhanced metafile, walked
// one by one before any platform player sees them: the players trust every size,
// count, object index and bitmap a record gives, and fault or spin when one lies.
#pragma once

#include <cstdint>
#include <span>

namespace imaging {

// False when `data` begins a metafile whose header is not sane or one of whose records
// is of a kind without a row in its family's table, is shorter than its kind needs,
// reaches past the file or the size the header declares, names an object outside the
// header's object table, counts more elements than it holds, names bytes outside
// itself or carries a bitmap that is not sane or lies outside it; when the records draw
// a curve or pen larger than the players take, or map the drawing in a way that cannot
// be followed (see DrawingExtents); also false for data that only half begins as a
// placeable metafile, which the platform's loaders still take for one. True for
// anything else.
bool MetafileRecordsSound(std::span<const std::uint8_t> data);

// Whether `data` begins as a metafile of either family (or as the platform's loaders
// take for a placeable one).
bool BeginsAsMetafile(std::span<const std::uint8_t> data);

}  // namespace imaging
