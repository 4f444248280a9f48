/*
 * Fills an image object from bytes or from a file. The icon parser is tried first, then GDI+ for
 * every other format, and the image kind is set from the byte signature. The file version reads
 * the whole file and passes the bytes on.
 */
#include "imaging/control/picture_source.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "imaging/platform/cgdiplus.h"
#include "imaging/readers/ico_reader.h"

namespace imaging {
namespace {

// False for input shorter than the prefix.
bool startsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> prefix) {
    if (bytes.size() < prefix.size()) return false;
    std::size_t i = 0;
    for (std::uint8_t b : prefix) {
        if (bytes[i++] != b) return false;
    }
    return true;
}

}  // namespace

bool LoadPictureBytes(c32bppDIB& image, std::span<const std::uint8_t> bytes, bool keepOriginal,
                      std::int32_t iconWidth, std::int32_t iconHeight, std::int32_t iconBitDepth) {
    image.DestroyDIB();
    // PNG-coded icon entries are decoded through GDI+ with the image's token.
    cICOparser icons([](std::span<const std::uint8_t> png, c32bppDIB& entry, ULONG_PTR token) {
        return cGDIPlus().LoadWithGdiPlus({}, png, entry, token);
    });
    std::int32_t length = 0;
    if (icons.LoadStream(bytes, iconWidth, iconHeight, &image, 0, length, iconBitDepth, image.gdiToken())) {
        // A parse that yields no bitmap fails without trying GDI+.
        if (!image.Handle()) return false;
        if (keepOriginal) image.SetOriginalBytes(bytes);
        return true;
    }
    // Empty input fails without a GDI+ call.
    if (bytes.empty() || !cGDIPlus().LoadWithGdiPlus({}, bytes, image, image.gdiToken())) {
        image.DestroyDIB();
        return false;
    }
    // GDI+ reads every format alike; the kind follows the source's signature.
    if (!startsWith(bytes, {0x89, 'P', 'N', 'G'})) {
        // Non-PNG sources are tagged as GIF, or else as a premultiplied or plain bitmap according
        // to Alpha().
        const bool gif = startsWith(bytes, {'G', 'I', 'F'});
        image.SetImageKind(gif ? ikGif : image.Alpha() ? ikPremultipliedBitmap : ikBitmap);
    }
    if (keepOriginal) image.SetOriginalBytes(bytes);
    return true;
}

bool LoadPictureFile(c32bppDIB& image, const std::string& fileName, bool keepOriginal, std::int32_t iconWidth,
                     std::int32_t iconHeight, std::int32_t iconBitDepth) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) {
        image.DestroyDIB();
        return false;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return LoadPictureBytes(image, bytes, keepOriginal, iconWidth, iconHeight, iconBitDepth);
}

}  // namespace imaging
