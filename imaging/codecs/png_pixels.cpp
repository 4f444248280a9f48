// Filter reversal, Adam7 pass walking and sample conversion of the PNG reader.
#include "png_pixels.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace imaging {
namespace {

// One Adam7 pass, or the whole image. The pass holds the pixel at startRow and startColumn, and
// every rowStep-th row and columnStep-th column after it.
struct Pass {
  int startRow;
  int startColumn;
  int rowStep;
  int columnStep;
};

// Passes 1 to 7 are Adam7; the last one is the whole, non-interlaced image.
constexpr std::array<Pass, 8> kPassTable = {
    {{0, 0, 8, 8}, {0, 4, 8, 8}, {4, 0, 8, 4}, {0, 2, 4, 4}, {2, 0, 4, 2}, {0, 1, 2, 2}, {1, 0, 2, 1}, {0, 0, 1, 1}}};
// Index of the last table entry, the whole-image pass. Loops over p < kWholeImage therefore visit
// exactly the seven Adam7 passes.
constexpr std::size_t kWholeImage = 7;

// A bitsPerPixel of 0 marks a header that cannot be decoded. filterDistance is how many bytes back
// the filters find the same byte of the previous pixel; it is at least 1 for pixels smaller than a
// byte. For example, RGBA at 16 bits gives 64 bits and a distance of 8 bytes.
struct PixelSizes {
  int bitsPerPixel = 0;
  int filterDistance = 0;
};

// Colour types 2, 4 and 6 below 8 bits are not PNG and have no whole-byte
// pixels to filter against; they are refused rather than guessed at.
PixelSizes pixelSizes(const PngHeader& header) {
  // Depths other than 1, 2, 4, 8 and 16, and colour types other than 0, 2, 3, 4 and 6, come back
  // as {0, 0}.
  const int depth = header.bitDepth;
  if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) return {};
  switch (header.colourType) {
    case 0:
    case 3:
      // Grey and palette samples have a distance of 1 byte below 16 bits and 2 bytes at 16. A
      // 16-bit palette passes here and is then left transparent by deepPixel.
      return {depth, depth == 16 ? 2 : 1};
    case 2:
      return depth < 8 ? PixelSizes{} : PixelSizes{3 * depth, depth / 8 * 3};
    case 4:
      return depth < 8 ? PixelSizes{} : PixelSizes{2 * depth, depth / 8 * 2};
    case 6:
      return depth < 8 ? PixelSizes{} : PixelSizes{4 * depth, depth / 8 * 4};
    default:
      return {};
  }
}

// Rounds up to whole bytes: 5 pixels of 2 bits make 10 bits, so (10 + 7) / 8 = 2 bytes.
std::size_t rowByteCount(std::size_t pixels, int bitsPerPixel) {
  return (pixels * static_cast<std::size_t>(bitsPerPixel) + 7) / 8;
}

// Counts the positions start, start + step, and so on below extent: the whole groups of step, plus
// one if the remainder reaches past start. For example, width 13 with start 4 and step 8 gives 1 +
// (5 > 4) = 2 columns, 4 and 12; width 10 gives only column 4.
std::size_t passCount(std::int32_t extent, int start, int step) {
  const auto whole = static_cast<std::size_t>(extent / step);
  return whole + (extent % step > start ? 1 : 0);
}

struct PassSize {
  std::size_t rows = 0;
  std::size_t columns = 0;
  std::size_t rowBytes = 0;
  // Each stored row is preceded by its filter byte, hence rowBytes + 1 bytes per row.
  std::size_t bytes() const { return rows * (rowBytes + 1); }
};

PassSize passSize(const PngHeader& header, const Pass& pass, int bitsPerPixel) {
  PassSize size;
  size.rows = passCount(header.height, pass.startRow, pass.rowStep);
  size.columns = passCount(header.width, pass.startColumn, pass.columnStep);
  size.rowBytes = rowByteCount(size.columns, bitsPerPixel);
  return size;
}

// Reverses the filters of `rows` rows laid rowBytes + 1 apart; false on a filter
// byte above 4 (the row itself is then left as stored).
bool unfilterRows(std::uint8_t* data, std::size_t rows, std::size_t rowBytes, int distance) {
  // Unknown filters are only reported: rows with an unknown filter byte are skipped and the other
  // rows are still reversed.
  bool allKnown = true;
  const std::size_t stride = rowBytes + 1;
  const auto d = static_cast<std::size_t>(distance);
  for (std::size_t r = 0; r < rows; ++r) {
    // Rows are reversed top to bottom in place, so `above` already holds the previous row's
    // reconstructed bytes, as the filters require. On the first row `above` is null and every up
    // or up-left neighbour counts as 0.
    std::uint8_t* row = data + r * stride + 1;
    const std::uint8_t* above = r == 0 ? nullptr : row - stride;
    auto up = [&](std::size_t i) -> unsigned { return above ? above[i] : 0; };
    // A forward loop reads left neighbours that are already reconstructed, since i - d < i. The
    // first d bytes have no left pixel and take 0.
    auto left = [&](std::size_t i) -> unsigned { return i >= d ? row[i - d] : 0; };
    auto upLeft = [&](std::size_t i) -> unsigned { return above && i >= d ? above[i - d] : 0; };
    switch (row[-1]) {
      case 0:
        break;
      case 1:
        // The first d bytes have a left value of 0, so they stay as stored and the loop starts at
        // d.
        for (std::size_t i = d; i < rowBytes; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - d]);
        break;
      case 2:
        // On the first row the Up filter adds zero, so the row is left as stored.
        if (above) {
          for (std::size_t i = 0; i < rowBytes; ++i) row[i] = static_cast<std::uint8_t>(row[i] + above[i]);
        }
        break;
      case 3:
        // The sum is taken as unsigned, up to 510, before halving, so it does not wrap at 8 bits.
        // For example, left 200 and up 100 add 150.
        for (std::size_t i = 0; i < rowBytes; ++i) row[i] = static_cast<std::uint8_t>(row[i] + (left(i) + up(i)) / 2);
        break;
      case 4:
        for (std::size_t i = 0; i < rowBytes; ++i) {
          row[i] = static_cast<std::uint8_t>(row[i] + PaethPredictor(static_cast<std::uint8_t>(left(i)),
                                                                     static_cast<std::uint8_t>(up(i)),
                                                                     static_cast<std::uint8_t>(upLeft(i))));
        }
        break;
      default:
        allKnown = false;
        break;
    }
  }
  return allKnown;
}

// Writes B, G, R, A premultiplied. A fully transparent pixel only gets alpha 0, so its colour
// bytes keep whatever the zeroed target held.
void storePixel(std::uint8_t* target, unsigned red, unsigned green, unsigned blue, unsigned alpha) {
  if (alpha == 0) {
    target[3] = 0;
    return;
  }
  if (alpha != 255) {
    // Integer premultiplication rounds down: red 200 at alpha 128 becomes 25600 / 255 = 100.
    red = red * alpha / 255;
    green = green * alpha / 255;
    blue = blue * alpha / 255;
  }
  target[0] = static_cast<std::uint8_t>(blue);
  target[1] = static_cast<std::uint8_t>(green);
  target[2] = static_cast<std::uint8_t>(red);
  target[3] = static_cast<std::uint8_t>(alpha);
}

// Reads a big-endian 16-bit sample, as PNG stores it.
unsigned sample16(const std::uint8_t* p) { return (unsigned{p[0]} << 8) | p[1]; }

// Converts the rows of one pass into the image; transparency keys are compared
// on the samples' full width, so 16-bit colours differing only in their low
// byte stay visible.
class PassConverter {
 public:
  PassConverter(const PngSampleInfo& info, std::uint8_t* bits) : info_(info), bits_(bits) {
    // A tRNS key holds 16-bit samples: three (6 bytes) for RGB and one (2 bytes) for grey. A
    // shorter table gives no key.
    const std::size_t keyBytes = info.header.colourType == 2 ? 6 : 2;
    hasKey_ = info.transparentKey != -1 && info.alphaTable.size() >= keyBytes;
    if (hasKey_) {
      for (std::size_t i = 0; i < keyBytes / 2; ++i) key_[i] = sample16(&info.alphaTable[2 * i]);
    }
  }

  bool convert(const std::uint8_t* data, const Pass& pass, const PassSize& size) {
    const PngHeader& h = info_.header;
    const int depth = h.bitDepth;
    const std::size_t stride = size.rowBytes + 1;
    // The target has width x 4 bytes per row, whatever the pass.
    const std::size_t rowSpan = static_cast<std::size_t>(h.width) * 4;
    for (std::size_t r = 0; r < size.rows; ++r) {
      const std::size_t y = pass.startRow + r * pass.rowStep;
      // Rows are bottom-up, so image row 0 lands in the last target row, height - 1.
      std::uint8_t* row = bits_ + (static_cast<std::size_t>(h.height) - 1 - y) * rowSpan;
      const std::uint8_t* src = data + r * stride + 1;
      // k numbers the pixels within the pass row, while x is the image column. In pass 2 (start
      // column 4, step 8), pixel k = 1 is column 12.
      std::size_t k = 0;
      for (std::size_t x = pass.startColumn; x < static_cast<std::size_t>(h.width); x += pass.columnStep, ++k) {
        // 16-bit samples go to deepPixel, and 8-bit RGB, grey-alpha and RGBA go to truePixel. Grey
        // or palette at 8 bits or fewer goes to indexedPixel, which looks grey up in the palette
        // PrepareGreyPalette builds.
        bool ok = depth == 16                                            ? deepPixel(src, k, row + 4 * x)
                  : depth == 8 && h.colourType != 0 && h.colourType != 3 ? truePixel(src, k, row + 4 * x)
                                                                         : indexedPixel(src, k, row + 4 * x);
        if (!ok) return false;
      }
    }
    return true;
  }

 private:
  bool transparent(unsigned red, unsigned green, unsigned blue) const {
    return hasKey_ && red == key_[0] && green == key_[1] && blue == key_[2];
  }

  bool truePixel(const std::uint8_t* src, std::size_t k, std::uint8_t* target) const {
    switch (info_.header.colourType) {
      case 6: {
        const std::uint8_t* p = src + 4 * k;
        storePixel(target, p[0], p[1], p[2], p[3]);
        return true;
      }
      case 4: {
        const std::uint8_t* p = src + 2 * k;
        storePixel(target, p[0], p[0], p[0], p[1]);
        return true;
      }
      default: {
        const std::uint8_t* p = src + 3 * k;
        // An RGB pixel is opaque unless its three samples equal the tRNS key.
        storePixel(target, p[0], p[1], p[2], transparent(p[0], p[1], p[2]) ? 0 : 255);
        return true;
      }
    }
  }

  bool indexedPixel(const std::uint8_t* src, std::size_t k, std::uint8_t* target) const {
    const int depth = info_.header.bitDepth;
    // Sub-byte samples are packed from the high bit down. At depth 2, k = 5 starts at bit 10, so
    // byte 1 is shifted right by 8 - 2 - 2 = 4 and masked with 3.
    const std::size_t bit = k * depth;
    const unsigned shift = 8 - depth - bit % 8;
    const unsigned s = (src[bit / 8] >> shift) & ((1u << depth) - 1);
    // An index beyond the palette shows black rather than failing the picture.
    static constexpr std::uint8_t kBlack[3] = {0, 0, 0};
    // The entry's three bytes must lie inside the palette, hence the check on 3 * s + 2.
    const std::uint8_t* entry = 3 * s + 2 < info_.palette.size() ? &info_.palette[3 * s] : kBlack;
    if (info_.header.colourType == 3) {
      unsigned alpha = 255;
      // Palette alpha comes from tRNS by index, and indices past the table stay opaque.
      if (info_.transparentKey != -1) alpha = s < info_.alphaTable.size() ? info_.alphaTable[s] : 255;
      storePixel(target, entry[0], entry[1], entry[2], alpha);
      return true;
    }
    // A grey sample equal to the key is left untouched, so it stays transparent in the zeroed
    // target.
    if (hasKey_ && s == key_[0]) return true;
    storePixel(target, entry[0], entry[1], entry[2], 255);
    return true;
  }

  // Only the high byte of each 16-bit sample reaches the image.
  bool deepPixel(const std::uint8_t* src, std::size_t k, std::uint8_t* target) const {
    switch (info_.header.colourType) {
      case 6: {
        const std::uint8_t* p = src + 8 * k;
        storePixel(target, p[0], p[2], p[4], p[6]);
        return true;
      }
      case 4: {
        const std::uint8_t* p = src + 4 * k;
        storePixel(target, p[0], p[0], p[0], p[2]);
        return true;
      }
      case 2: {
        const std::uint8_t* p = src + 6 * k;
        // The key is compared on all 16 bits, while only the high bytes p[0], p[2] and p[4] are
        // stored.
        const bool clear = transparent(sample16(p), sample16(p + 2), sample16(p + 4));
        storePixel(target, p[0], p[2], p[4], clear ? 0 : 255);
        return true;
      }
      case 0: {
        const std::uint8_t* p = src + 2 * k;
        const bool clear = hasKey_ && sample16(p) == key_[0];
        storePixel(target, p[0], p[0], p[0], clear ? 0 : 255);
        return true;
      }
      default:  // palette at 16 bits is not PNG: the pixels stay transparent
        return true;
    }
  }

  // Held by reference, so the PngSampleInfo must outlive the converter.
  const PngSampleInfo& info_;
  std::uint8_t* bits_;
  bool hasKey_ = false;
  std::array<unsigned, 3> key_{};
};

}  // namespace

std::uint8_t PaethPredictor(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
  // Computed in int, so a + b - c can range from -255 to 510 without wrapping; ties favour a, then
  // b. For example, a 10, b 20 and c 15 give p 15 and distances 5, 5 and 0, so c is returned.
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  if (pb <= pc) return b;
  return c;
}

std::size_t DecodedDataSize(const PngHeader& header) {
  const PixelSizes sizes = pixelSizes(header);
  // Also returns 0 for an empty image, so callers see nothing to decode.
  if (sizes.bitsPerPixel == 0 || header.width < 1 || header.height < 1) return 0;
  if (header.interlaceMethod == 0) return passSize(header, kPassTable[kWholeImage], sizes.bitsPerPixel).bytes();
  std::size_t total = 0;
  // Interlaced data is the seven passes back to back, each with its own filter bytes.
  for (std::size_t p = 0; p < kWholeImage; ++p) total += passSize(header, kPassTable[p], sizes.bitsPerPixel).bytes();
  return total;
}

void PrepareGreyPalette(PngSampleInfo& info) {
  const PngHeader& h = info.header;
  // Only grey or palette images that still have no palette get one. Its 256 entries cover any
  // 8-bit index.
  if ((h.colourType != 0 && h.colourType != 3) || !info.palette.empty()) return;
  info.palette.assign(256 * 3, 0);
  if (h.colourType == 0) {
    if (h.bitDepth > 8) return;
    // Grey levels are spread evenly: depth 2 gives top 3 and a step of 255 / 3 = 85, so the levels
    // are 0, 85, 170 and 255; at depth 8 the step is 1. 16-bit grey keeps the all-zero palette,
    // since deepPixel does not use it.
    const unsigned top = (1u << h.bitDepth) - 1;
    for (unsigned i = 1; i <= top; ++i) {
      std::fill_n(&info.palette[3 * i], 3, static_cast<std::uint8_t>(i * (255 / top)));
    }
  } else if (h.bitDepth == 1) {
    std::fill_n(&info.palette[3], 3, std::uint8_t{255});
  }
}

bool UnfilterNonInterlaced(std::span<std::uint8_t> decoded, const PngSampleInfo& info, std::uint8_t* bits) {
  const PixelSizes sizes = pixelSizes(info.header);
  if (sizes.bitsPerPixel == 0) return false;
  const PassSize size = passSize(info.header, kPassTable[kWholeImage], sizes.bitsPerPixel);
  if (decoded.size() < size.bytes()) return false;
  // The result is ignored, so a bad filter byte leaves its row as stored and conversion goes on.
  unfilterRows(decoded.data(), size.rows, size.rowBytes, sizes.filterDistance);
  return PassConverter(info, bits).convert(decoded.data(), kPassTable[kWholeImage], size);
}

bool UnfilterInterlaced(std::span<const std::uint8_t> decoded, const PngSampleInfo& info, std::uint8_t* bits) {
  const PixelSizes sizes = pixelSizes(info.header);
  if (sizes.bitsPerPixel == 0) return false;
  std::size_t largest = 0;
  for (std::size_t p = 0; p < kWholeImage; ++p) {
    largest = std::max(largest, passSize(info.header, kPassTable[p], sizes.bitsPerPixel).bytes());
  }
  // decoded is read-only, so each pass is copied into one buffer big enough for the largest pass
  // and unfiltered there.
  std::vector<std::uint8_t> work(largest);
  // One converter serves all passes, so the tRNS key is read once.
  PassConverter converter(info, bits);
  std::size_t offset = 0;
  for (std::size_t p = 0; p < kWholeImage; ++p) {
    const PassSize size = passSize(info.header, kPassTable[p], sizes.bitsPerPixel);
    // Empty passes take no bytes and leave offset unchanged. An example is pass 2 of an image 4 or
    // fewer pixels wide.
    if (size.rows == 0 || size.columns == 0) continue;
    // offset never exceeds decoded.size(), because each earlier step was checked, so the
    // subtraction does not wrap.
    if (decoded.size() - offset < size.bytes()) return false;
    std::copy_n(decoded.begin() + static_cast<std::ptrdiff_t>(offset), size.bytes(), work.begin());
    if (!unfilterRows(work.data(), size.rows, size.rowBytes, sizes.filterDistance)) return false;
    offset += size.bytes();
    if (!converter.convert(work.data(), kPassTable[p], size)) return false;
  }
  return true;
}

}  // namespace imaging
