/*
 * Runs every format check on one source before any decoder sees it. A BMP, recognised by its BM
 * signature, is judged by its layout alone. For any other source, each check passes data that is
 * not its own format, so a source is refused as soon as any check fails. The icon directory is
 * read last, and its entry sizes decide between readable, own reader only and refused.
 */
#include "imaging/readers/declared_size.h"

#include "imaging/image/pixel_limit.h"
#include "imaging/readers/bmp_format.h"
#include "imaging/readers/byte_fields.h"
#include "imaging/readers/gif_format.h"
#include "imaging/readers/icon_directory.h"
#include "imaging/readers/jpeg_frames.h"
#include "imaging/readers/metafile_bounds.h"
#include "imaging/readers/metafile_records.h"
#include "imaging/readers/png_chunks.h"
#include "imaging/readers/png_inflation.h"
#include "imaging/readers/png_signature.h"
#include "imaging/readers/tiff_directories.h"

namespace imaging {

// The header chunk comes first in every PNG the platform reads.
bool PngWithinPixelLimit(std::span<const std::uint8_t> data) {
  // Too short, no signature, or a first chunk that is not the header passes here. The width sits
  // at byte 16 and the height at 20, after the 8-byte signature and the chunk's length and type.
  if (data.size() < 24 || !png::HasSignature(data) || Big32(data, 12) != png::kHeader) return true;
  return WithinPixelLimit(Big32(data, 16), Big32(data, 20));
}

bool PngWithinBounds(std::span<const std::uint8_t> data) {
  // The header's pixel count is checked first; the chunk and inflation walks run only if it
  // passes.
  return PngWithinPixelLimit(data) && PngChunksWithinBound(data) && PngInflationWithinBound(data);
}

DeclaredSizes CheckDeclaredSizes(std::span<const std::uint8_t> source, std::int32_t pixelsPerInch) {
  const BmpLayout bmp = ReadBmpLayout(source);
  if (bmp.isBmp) return bmp.route == BmpRoute::Refused ? DeclaredSizes::Refused : DeclaredSizes::Readable;
  if (!PngWithinBounds(source) || !GifWithinPixelLimit(source) || !JpegFramesWithinBounds(source) ||
      !TiffWithinBounds(source) || !MetafileWithinPixelLimit(source, pixelsPerInch) || !MetafileRecordsSound(source))
    return DeclaredSizes::Refused;
  IconDirectory directory;
  // Only a damaged directory refuses here; any other read result goes on to the entry sizes.
  if (directory.Read(source) == IconReadResult::Corrupt) return DeclaredSizes::Refused;
  const IconEntrySizes icon = directory.EntrySizes();
  if (icon.tooLarge == 0) return DeclaredSizes::Readable;
  // With some entries too large, the library's own reader may still skip them if at least one
  // entry is acceptable; otherwise the source is refused.
  return icon.acceptable > 0 ? DeclaredSizes::OwnIconReaderOnly : DeclaredSizes::Refused;
}

}  // namespace imaging
