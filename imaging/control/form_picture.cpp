#include "imaging/control/form_picture.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "imaging/image/picture_helpers.h"
#include "imaging/readers/declared_size.h"

namespace imaging {

// A picture load reads its stream alone and changes nothing: it needs no file port.
forms::Picture LoadFormPicture(const core::Path& path) {
  std::ifstream file(path.text(), std::ios::binary);
  if (!file) return {};
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // The platform's loader may take any entry of an icon: one entry too large refuses it.
  if (CheckDeclaredSizes(bytes, ScreenPixelsPerInch()) != DeclaredSizes::Readable) return {};
  return forms::Picture::fromBytes(bytes);
}

}  // namespace imaging
