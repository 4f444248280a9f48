// The entry sizes of the icon or cursor file an image was read from.
#include "imaging/image/c32bpp_dib.h"
#include "imaging/readers/ico_reader.h"

namespace imaging {

namespace {

bool madeFromIcon(ImageKind kind) {
  return kind == ikIcon || kind == ikCursor || kind == ikAlphaIcon || kind == ikPngIcon || kind == ikAlphaCursor;
}

}  // namespace

std::int32_t c32bppDIB::SourceIconSizes(std::vector<IconSizeRow>& sizeArray) const {
  if (!dibHandle || !madeFromIcon(imageKind)) return 0;
  if (originalBytes.empty()) {
    // Without the file only the image itself is known.
    sizeArray.assign(1, IconSizeRow{width, height, 32, -1});
    return 1;
  }
  cICOparser parser;
  std::int32_t length = 0;
  if (!parser.LoadStream(originalBytes, 32, 32, nullptr, 0, length, 32, gdiToken_)) return 0;
  sizeArray.clear();
  for (std::int32_t i = 1; i <= parser.IconCount(); ++i)
    sizeArray.push_back({parser.Width(i), parser.Height(i), parser.bitDepth(i), ColorCountOfDepth(parser.bitDepth(i))});
  return parser.IconCount();
}

}  // namespace imaging
