#include "picture_fixtures.h"

#include <cstring>

namespace imaging::fixtures {

namespace {

void fill(c32bppDIB& image, int width, int height, const std::function<std::uint32_t(int, int)>& rule) {
    image.InitializeDIB(width, height);
    bool alpha = false;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = rule(x, y);
            const std::uint32_t a = c >> 24;
            alpha = alpha || a != 255;
            std::uint8_t* p = image.BitsPointer() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
            p[0] = static_cast<std::uint8_t>((c & 0xFF) * a / 255);
            p[1] = static_cast<std::uint8_t>(((c >> 8) & 0xFF) * a / 255);
            p[2] = static_cast<std::uint8_t>(((c >> 16) & 0xFF) * a / 255);
            p[3] = static_cast<std::uint8_t>(a);
        }
    }
    image.SetHasAlpha(alpha);
    image.SetImageKind(alpha ? ikPremultipliedBitmap : ikBitmap);
}

}  // namespace

std::vector<std::uint8_t> MakePng(int width, int height, const std::function<std::uint32_t(int, int)>& rule) {
    c32bppDIB image;
    fill(image, width, height, rule);
    std::vector<std::uint8_t> bytes;
    image.SaveToStream_PNG(bytes);
    return bytes;
}

std::vector<std::uint8_t> MakeBmp(int width, int height, const std::function<std::uint32_t(int, int)>& rule) {
    c32bppDIB image;
    fill(image, width, height, rule);
    std::vector<std::uint8_t> bytes;
    image.SaveToStream(bytes);
    return bytes;
}

std::uint32_t PixelAt(const c32bppDIB& image, int x, int y) {
    std::uint32_t value = 0;
    std::memcpy(&value, image.BitsPointer() + (static_cast<std::size_t>(image.Height() - 1 - y) * image.Width() + x) * 4,
                4);
    return value;
}

}  // namespace imaging::fixtures
