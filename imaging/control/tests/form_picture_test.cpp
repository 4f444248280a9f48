#include "imaging/control/form_picture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imaging/control/tests/picture_fixtures.h"
#include "tests/support/test_paths.h"

namespace imaging {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The JPEG with its frame header declaring `width` x `height` instead: the data stays a
// picture the decoder draws, at that size.
Bytes declaring(Bytes jpeg, std::uint16_t width, std::uint16_t height) {
  for (std::size_t at = 2; at + 9 <= jpeg.size(); at += 2 + (jpeg[at + 2] << 8 | jpeg[at + 3])) {
    if (jpeg[at] != 0xFF) break;
    if (jpeg[at + 1] >= 0xC0 && jpeg[at + 1] <= 0xC2) {
      jpeg[at + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[at + 6] = static_cast<std::uint8_t>(height);
      jpeg[at + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[at + 8] = static_cast<std::uint8_t>(width);
      return jpeg;
    }
  }
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

// An icon of a fine 16 x 16 entry and, when asked, an entry whose header declares
// 67,000,000 x 3 behind a 32 x 32 directory entry.
Bytes icon(bool withEntryTooLarge) {
  Bytes file = fixtures::MakeIco(withEntryTooLarge ? std::vector<std::pair<int, int>>{{16, 16}, {32, 32}}
                                                   : std::vector<std::pair<int, int>>{{16, 16}},
                                 0xFF3366CC);
  if (withEntryTooLarge) {
    const std::size_t header = file[6 + 16 + 12] | file[6 + 16 + 13] << 8;
    const std::uint32_t width = 67000000;
    for (int i = 0; i < 4; ++i) file[header + 4 + i] = static_cast<std::uint8_t>(width >> (8 * i));
    file[header + 8] = 3;
    file[header + 9] = 0;
  }
  return file;
}

// Backgrounds the windows draw (the installer's and the uninstaller's "1.jpg", the
// preview's, the themes'): a picture declaring too large a size never reaches the
// platform's loader, which would try to draw it whole, and the caller goes on without it.
TEST(FormPicture, PicturesDeclaringTooLargeASizeAreRefusedBeforeThePlatformReadsThem) {
  const Bytes background = readFile("alpha_picture_fixtures\\background.jpg");
  ASSERT_FALSE(background.empty());
  struct Case {
    const char* name;
    Bytes bytes;
    bool shown;
  };
  const Case cases[] = {
      {"the background", background, true},
      {"the background declaring 8192 x 8192", declaring(background, 8192, 8192), false},
      {"the background declaring 33300 x 25200", declaring(background, 33300, 25200), false},
      {"an icon", icon(false), true},
      // The platform's loader may take any entry of an icon.
      {"an icon with one entry too large", icon(true), false},
  };
  const std::string folder = velmora::test::scratchFolder("form_picture");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder + "\\1.jpg";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    const forms::Picture picture = LoadFormPicture(*core::Path::from(path));
    EXPECT_EQ(!picture.empty(), c.shown);
    if (c.shown) {
      EXPECT_GT(picture.pixelSize().cx, 0);
    }
  }
  EXPECT_TRUE(LoadFormPicture(*core::Path::from(folder + "\\missing.jpg")).empty());
}

}  // namespace
}  // namespace imaging
