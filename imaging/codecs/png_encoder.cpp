// Layout choice, filtering and chunk assembly of the PNG writer. The layout is
// chosen on the image's own memory; only the samples of the chosen layout are
// copied out.
#include "png_encoder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "png_pixels.h"

namespace imaging {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::size_t kMaxPaletteEntries = 256;

enum ColorType : std::uint8_t { kGrey = 0, kRgb = 2, kPalette = 3, kRgba = 6 };

// transparentKey is -1 when there is no transparency. For a palette it is 1 plus the sorted
// position of the single non-opaque entry, or 0 when there are several. For grey it is the level
// that clear pixels take. For RGB it is a grey packed as v + v*256 + v*65536.
struct Layout {
  ColorType colorType = kRgb;
  std::int32_t transparentKey = -1;
  std::vector<std::uint8_t> palette;       // PLTE data
  std::vector<std::uint8_t> transparency;  // tRNS data
  std::vector<std::uint8_t> samples;       // memory-row order, bottom-up
  std::size_t bytesPerPixel = 1;
};

// Byte 0 lands in the lowest bits and byte 3 in the highest. The code treats byte 0 as blue, 1 as
// green, 2 as red and 3 as alpha, so a whole pixel sorts and compares as one number.
std::int32_t pixelValue(const std::uint8_t* p) {
  return static_cast<std::int32_t>(std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
                                   (std::uint32_t{p[3]} << 24));
}

unsigned channel(std::int32_t value, int shift) { return (static_cast<std::uint32_t>(value) >> shift) & 0xFF; }

// Colour bytes above their alpha are not premultiplied; they cannot be written.
bool unpremultiply(unsigned colour, unsigned alpha, std::uint8_t& out) {
  const unsigned value = colour * 255 / alpha;
  if (value > 255) return false;
  out = static_cast<std::uint8_t>(value);
  return true;
}

// choose tries a palette or grey layout first and falls back to true colour. view_ is a reference,
// so the view must outlive the chooser.
class LayoutChooser {
 public:
  explicit LayoutChooser(const PngPixelView& view)
      : view_(view), pixelCount_(static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height)) {}

  std::optional<Layout> choose() {
    if (auto layout = paletteAttempt()) return layout;
    return trueColour();
  }

 private:
  const std::uint8_t* pixel(std::size_t i) const { return view_.bits + 4 * i; }

  unsigned entryAlpha(std::int32_t value) const { return view_.alpha ? channel(value, 24) : 255; }

  // The table stays sorted, each value inserted at its binary-search position, and a 257th
  // distinct value ends the attempt. Alpha is part of the value, so one colour at two alpha levels
  // takes two entries.
  std::optional<Layout> paletteAttempt() const {
    std::vector<std::int32_t> table;
    table.reserve(kMaxPaletteEntries + 1);
    for (std::size_t i = 0; i < pixelCount_; ++i) {
      const std::int32_t value = pixelValue(pixel(i));
      const auto at = std::lower_bound(table.begin(), table.end(), value);
      if (at != table.end() && *at == value) continue;
      if (table.size() == kMaxPaletteEntries) return std::nullopt;
      table.insert(at, value);
    }

    Layout layout;
    layout.colorType = kPalette;
    std::size_t clearCount = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
      // The first non-opaque entry, at sorted position i, sets the key to i + 1; a second one
      // makes the count pass 1 and the key becomes 0. Alphas {255, 0, 255} give key 2.
      if (entryAlpha(table[i]) != 255 && ++clearCount == 1) layout.transparentKey = static_cast<std::int32_t>(i + 1);
    }
    if (clearCount > 1) layout.transparentKey = 0;

    // Grey levels carry one transparent level at most, so partial alpha needs
    // the palette's tRNS to survive.
    const bool onlyFullyClear =
        layout.transparentKey == -1 || (layout.transparentKey > 0 && entryAlpha(table[layout.transparentKey - 1]) == 0);
    const bool allGrey = std::all_of(table.begin(), table.end(), [](std::int32_t v) {
      return channel(v, 0) == channel(v, 8) && channel(v, 8) == channel(v, 16);
    });
    // Grey is chosen only when no entry is partly transparent and every entry's three colour bytes
    // are equal.
    if (onlyFullyClear && allGrey) return greyLayout(table);
    if (!fillPalette(table, layout)) return std::nullopt;
    return layout;
  }

  std::optional<Layout> greyLayout(const std::vector<std::int32_t>& table) const {
    Layout layout;
    layout.colorType = kGrey;
    if (view_.alpha) {
      // Every non-zero value marks its grey level as used, and a level left free stands for clear
      // pixels. With values 0, opaque black and opaque 0x80 grey, levels 0 and 0x80 are used, so
      // the key is 1.
      std::array<bool, 256> used{};
      for (std::int32_t value : table) {
        if (value != 0) used[channel(value, 0)] = true;
      }
      if (!used[0]) {
        layout.transparentKey = 0;
      } else {
        // The search stops below the table size; if every level there is used, the key stays -1.
        for (std::size_t level = 1; level < table.size(); ++level) {
          if (!used[level]) {
            layout.transparentKey = static_cast<std::int32_t>(level);
            break;
          }
        }
      }
    }
    layout.samples.resize(pixelCount_);
    for (std::size_t i = 0; i < pixelCount_; ++i) {
      const std::uint8_t* p = pixel(i);
      // Byte 3 is tested directly, even without alpha. A clear pixel with no key sends the chooser
      // on to true colour.
      if (p[3] == 0) {
        if (layout.transparentKey == -1) return std::nullopt;
        layout.samples[i] = static_cast<std::uint8_t>(layout.transparentKey);
      } else {
        layout.samples[i] = p[0];
      }
    }
    if (layout.transparentKey != -1) layout.transparency = {0, static_cast<std::uint8_t>(layout.transparentKey)};
    return layout;
  }

  // With transparency the entries that are not opaque lead, so tRNS can stop
  // after them; the opaque ones follow in descending order.
  bool fillPalette(const std::vector<std::int32_t>& table, Layout& layout) const {
    const std::size_t n = table.size();
    std::vector<std::uint8_t> indexOf(n);
    if (layout.transparentKey == -1) {
      for (std::size_t i = 0; i < n; ++i) indexOf[i] = static_cast<std::uint8_t>(i);
    } else {
      std::size_t front = 0;
      std::size_t back = n;
      for (std::size_t i = 0; i < n; ++i) {
        // indexOf maps a sorted position to a palette index. Alphas {255, 0, 255, 128} map to 3,
        // 0, 2, 1, so tRNS holds {0, 128}.
        indexOf[i] = static_cast<std::uint8_t>(entryAlpha(table[i]) != 255 ? front++ : --back);
      }
    }
    std::vector<std::int32_t> palette(n);
    for (std::size_t i = 0; i < n; ++i) palette[indexOf[i]] = table[i];

    layout.palette.resize(3 * n);
    for (std::size_t i = 0; i < n; ++i) {
      const unsigned alpha = entryAlpha(palette[i]);
      std::uint8_t* rgb = &layout.palette[3 * i];
      const std::array<unsigned, 3> colour = {channel(palette[i], 16), channel(palette[i], 8), channel(palette[i], 0)};
      for (std::size_t c = 0; c < 3; ++c) {
        if (alpha == 255) {
          rgb[c] = static_cast<std::uint8_t>(colour[c]);
        } else if (alpha != 0 && !unpremultiply(colour[c], alpha, rgb[c])) {
          return false;
        }
      }
      if (layout.transparentKey != -1 && alpha != 255) layout.transparency.push_back(static_cast<std::uint8_t>(alpha));
    }

    layout.samples.resize(pixelCount_);
    for (std::size_t i = 0; i < pixelCount_; ++i) {
      // The lookup always finds the pixel's value, because the table was built from every pixel.
      const auto at = std::lower_bound(table.begin(), table.end(), pixelValue(pixel(i)));
      layout.samples[i] = indexOf[static_cast<std::size_t>(at - table.begin())];
    }
    return true;
  }

  // With alpha, any partial alpha or any clear pixel that has colour forces RGBA. Otherwise a grey
  // key that no visible pixel uses lets RGB plus tRNS stand for clear pixels, and RGBA remains
  // when no channel leaves a level free.
  std::optional<Layout> trueColour() const {
    Layout layout;
    layout.colorType = kRgb;
    if (view_.alpha) {
      bool partial = false;
      for (std::size_t i = 0; i < pixelCount_ && !partial; ++i) {
        const std::uint8_t* p = pixel(i);
        partial = (p[3] != 0 && p[3] != 255) || (p[3] == 0 && (p[0] | p[1] | p[2]) != 0);
      }
      layout.colorType = partial ? kRgba : colourKey(layout.transparentKey) ? kRgb : kRgba;
    }
    layout.bytesPerPixel = layout.colorType == kRgba ? 4 : 3;
    layout.samples.resize(pixelCount_ * layout.bytesPerPixel);
    const std::int32_t key = layout.transparentKey;
    for (std::size_t i = 0; i < pixelCount_; ++i) {
      const std::uint8_t* p = pixel(i);
      std::uint8_t* out = &layout.samples[i * layout.bytesPerPixel];
      const unsigned alpha = p[3];
      // Any pixel whose byte 3 is 0 lands here, also without alpha. RGBA writes zeros, keyed RGB
      // writes the key's level, and RGB without a key writes 255 in every channel.
      if (alpha == 0) {
        const std::uint8_t fill = layout.colorType == kRgba ? 0
                                  : key == -1               ? 255
                                                            : static_cast<std::uint8_t>(key & 0xFF);
        std::fill_n(out, layout.bytesPerPixel, fill);
        continue;
      }
      for (std::size_t c = 0; c < 3; ++c) {
        // The memory order blue, green, red becomes the PNG order red, green, blue.
        const std::uint8_t colour = p[2 - c];
        if (alpha == 255) {
          out[c] = colour;
        } else if (!unpremultiply(colour, alpha, out[c])) {
          return std::nullopt;
        }
      }
      if (layout.colorType == kRgba) out[3] = static_cast<std::uint8_t>(alpha);
    }
    if (layout.colorType == kRgb && key != -1) {
      const auto v = static_cast<std::uint8_t>(key & 0xFF);
      layout.transparency = {0, v, 0, v, 0, v};
    }
    return layout;
  }

  // The lowest value one of the channels (blue, then green, then red) leaves
  // unused among the visible pixels becomes the grey key colour.
  bool colourKey(std::int32_t& key) const {
    for (std::size_t c = 0; c < 3; ++c) {
      std::array<bool, 256> used{};
      for (std::size_t i = 0; i < pixelCount_; ++i) {
        if (pixel(i)[3] != 0) used[pixel(i)[c]] = true;
      }
      const auto unused = std::find(used.begin(), used.end(), false);
      if (unused != used.end()) {
        const auto v = static_cast<std::int32_t>(unused - used.begin());
        key = v + v * 256 + v * 65536;
        return true;
      }
    }
    return false;
  }

  const PngPixelView& view_;
  std::size_t pixelCount_;
};

// Rows top first; palette and grey rows unfiltered, RGB and RGBA rows Paeth.
std::vector<std::uint8_t> filterRows(const Layout& layout, std::size_t width, std::size_t height) {
  const std::size_t bpp = layout.bytesPerPixel;
  const std::size_t rowBytes = width * bpp;
  const bool paeth = layout.colorType == kRgb || layout.colorType == kRgba;
  std::vector<std::uint8_t> stream;
  stream.reserve(height * (rowBytes + 1));
  for (std::size_t y = 0; y < height; ++y) {
    // Samples are bottom-up, so output row y is memory row height - 1 - y, and the image row above
    // it lies rowBytes later in memory.
    const std::uint8_t* row = &layout.samples[(height - 1 - y) * rowBytes];
    const std::uint8_t* above = y == 0 ? nullptr : row + rowBytes;
    // Filter type 4 is Paeth and 0 is none. Left, above and upper-left bytes outside the image
    // count as 0, and the difference wraps modulo 256.
    stream.push_back(paeth ? 4 : 0);
    for (std::size_t i = 0; i < rowBytes; ++i) {
      if (!paeth) {
        stream.push_back(row[i]);
        continue;
      }
      const std::uint8_t a = i >= bpp ? row[i - bpp] : 0;
      const std::uint8_t b = above ? above[i] : 0;
      const std::uint8_t c = above && i >= bpp ? above[i - bpp] : 0;
      stream.push_back(static_cast<std::uint8_t>(row[i] - PaethPredictor(a, b, c)));
    }
  }
  return stream;
}

// n + n / 100 + 12, the sum rounded to the nearest whole number, halves to even.
std::size_t compressCapacity(std::size_t n) {
  std::size_t capacity = n + 12 + n / 100;
  const std::size_t rest = n % 100;
  // For n = 150 the sum is 163 with a rest of 50; 163 is odd, so it becomes 164, the even
  // neighbour of 163.5. For n = 250 it stays at 264.
  if (rest > 50 || (rest == 50 && capacity % 2 == 1)) ++capacity;
  return capacity;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Writes the length, type and data, then a CRC computed over the type and data just appended. A
// failed CRC leaves the chunk partly written, and EncodePngImage clears it.
bool appendChunk(std::vector<std::uint8_t>& png, const char* type, std::span<const std::uint8_t> data, PngZlib& zlib) {
  putBigEndian(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  const std::optional<std::uint32_t> crc = zlib.crc32(std::span<const std::uint8_t>(png).subspan(typeAt));
  if (!crc) return false;
  putBigEndian(png, *crc);
  return true;
}

// Chunks go in PNG order: IHDR, then PLTE, then tRNS, then one IDAT holding the whole compressed
// stream, then IEND.
bool assemble(const Layout& layout, const PngPixelView& view, PngZlib& zlib, std::vector<std::uint8_t>& png) {
  png.assign(kSignature.begin(), kSignature.end());
  std::vector<std::uint8_t> header;
  putBigEndian(header, static_cast<std::uint32_t>(view.width));
  putBigEndian(header, static_cast<std::uint32_t>(view.height));
  // Bit depth 8 and the colour type come first, then the compression, filter and interlace
  // methods, all 0.
  header.insert(header.end(), {8, layout.colorType, 0, 0, 0});
  if (!appendChunk(png, "IHDR", header, zlib)) return false;
  if (layout.colorType == kPalette && !appendChunk(png, "PLTE", layout.palette, zlib)) return false;
  // RGBA carries its alpha in the samples, so it gets no tRNS.
  if (layout.transparentKey != -1 && layout.colorType != kRgba &&
      !appendChunk(png, "tRNS", layout.transparency, zlib)) {
    return false;
  }
  const std::vector<std::uint8_t> filtered =
      filterRows(layout, static_cast<std::size_t>(view.width), static_cast<std::size_t>(view.height));
  std::vector<std::uint8_t> compressed;
  if (!zlib.compress(compressed, compressCapacity(filtered.size()), filtered)) return false;
  if (!appendChunk(png, "IDAT", compressed, zlib)) return false;
  return appendChunk(png, "IEND", {}, zlib);
}

}  // namespace

bool EncodePngImage(const PngPixelView& view, PngZlib& zlib, std::vector<std::uint8_t>& png) {
  // The output is either a complete PNG or empty: it is cleared on entry and again on every
  // failure.
  png.clear();
  if (!view.bits || view.width < 1 || view.height < 1) return false;
  const std::optional<Layout> layout = LayoutChooser(view).choose();
  if (!layout || !assemble(*layout, view, zlib, png)) {
    png.clear();
    return false;
  }
  return true;
}

}  // namespace imaging
