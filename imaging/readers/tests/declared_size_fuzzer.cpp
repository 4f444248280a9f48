// Feeds arbitrary bytes to the size checks of the formats only the platform decodes:
// JPEG frame headers, TIFF directories, metafile headers at a low and a high screen
// resolution and metafile records with the bitmaps they carry, to the PNG chunk count
// and inflation, and to the whole check in front of every decoder.
#include <cstdint>
#include <span>

#include "imaging/readers/declared_size.h"
#include "imaging/readers/jpeg_frames.h"
#include "imaging/readers/metafile_bounds.h"
#include "imaging/readers/metafile_records.h"
#include "imaging/readers/png_chunks.h"
#include "imaging/readers/png_inflation.h"
#include "imaging/readers/tiff_directories.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  imaging::JpegFramesWithinBounds(bytes);
  imaging::TiffWithinBounds(bytes);
  imaging::MetafileRecordsSound(bytes);
  imaging::PngChunksWithinBound(bytes);
  imaging::PngInflationWithinBound(bytes);
  for (std::int32_t pixelsPerInch : {96, 480}) {
    imaging::MetafileWithinPixelLimit(bytes, pixelsPerInch);
    imaging::CheckDeclaredSizes(bytes, pixelsPerInch);
  }
  return 0;
}
