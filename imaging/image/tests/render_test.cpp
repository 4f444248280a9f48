/*
 * Checks that Render's three drawing routes agree and leave the device contexts as they found
 * them. The three routes are AlphaBlend, GDI+, and the library's own blending, and choose()
 * switches the image's flags to pick one. Surface gives each draw a 32-bit top-down DIB section
 * whose pixels can be read after GdiFlush. Drawings from the own route serve as the reference, and
 * every other available route must match them within 3 per channel. Further cases cover DC
 * selection, the stretch mode, quarter turns, mirrored rotation and lightness.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <vector>

#include "imaging/image/c32bpp_dib.h"
#include "imaging/image/render.h"

namespace imaging {
namespace {

enum class Path { AlphaBlend, GdiPlus, Own };

// A picture with smooth colour and an alpha ramp, premultiplied.
void paint(c32bppDIB& image, int width, int height) {
  ASSERT_TRUE(image.InitializeDIB(width, height));
  std::uint8_t* p = image.BitsPointer();
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x, p += 4) {
      // Alpha falls from 255 at x = 0. For width 24 at x = 23 it is 255 - 191 = 64. Every channel
      // is scaled by a / 255, so it never exceeds alpha.
      const int a = 255 - x * 200 / width;
      p[0] = static_cast<std::uint8_t>(row * 255 / height * a / 255);
      p[1] = static_cast<std::uint8_t>(128 * a / 255);
      p[2] = static_cast<std::uint8_t>(x * 255 / width * a / 255);
      p[3] = static_cast<std::uint8_t>(a);
    }
}

// False when the path cannot run here (GDI+ switched off for the run).
bool choose(c32bppDIB& image, Path path) {
  // The own route is taken with both flags off.
  image.isAlphaBlendFriendly(path == Path::AlphaBlend);
  image.isGDIplusEnabled(path == Path::GdiPlus);
  // A route is unavailable only when the GDI+ flag reads back off after being requested.
  return path != Path::GdiPlus || image.isGDIplusEnabled();
}

// A memory DC holding a 32-bit top-down surface filled with one colour.
class Surface {
 public:
  Surface(int width, int height, std::uint32_t fill) : width_(width), height_(height) {
    BITMAPINFO info{};
    // A negative height makes the DIB section top-down, so bits_[y * width + x] is pixel (x, y).
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    previous_ = SelectObject(dc_, bitmap_);
    // Each 32-bit pixel receives the fill value.
    for (int i = 0; i < width * height; ++i) bits_[i] = fill;
  }
  ~Surface() {
    // The original object is selected back first, so the bitmap is no longer selected in the DC
    // when it is deleted.
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  std::uint32_t at(int x, int y) const {
    // GdiFlush completes any pending GDI drawing before the pixel memory is read. The mask drops
    // the alpha byte.
    GdiFlush();
    return bits_[y * width_ + x] & 0xFFFFFF;
  }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};

int largestChannelDifference(const Surface& a, const Surface& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(int((a.at(x, y) >> shift) & 255) - int((b.at(x, y) >> shift) & 255)));
  return worst;
}

TEST(Render, AlphaBlendGdiPlusAndOwnPathAgree) {
  c32bppDIB image;
  paint(image, 24, 16);
  struct Case {
    int opacity;
    int destWidth;
    std::vector<Path> paths;
  };
  const Case cases[] = {
      {100, 24, {Path::AlphaBlend, Path::GdiPlus, Path::Own}},
      {50, 24, {Path::AlphaBlend, Path::GdiPlus, Path::Own}},
      {100, -24, {Path::GdiPlus, Path::Own}},  // AlphaBlend cannot mirror
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "opacity " << c.opacity << " width " << c.destWidth);
    Surface reference(40, 30, 0xFFFFFF);
    ASSERT_TRUE(choose(image, Path::Own));
    // Destination (5, 7) with destination height 0. The last argument is the opacity percentage.
    ASSERT_TRUE(Render(image, reference.dc(), 5, 7, c.destWidth, 0, 0, 0, 0, 0, c.opacity));
    EXPECT_NE(reference.at(5, 7), 0xFFFFFFu);
    // Column 4 lies left of destX and must stay white, even with the mirrored width.
    EXPECT_EQ(reference.at(4, 7), 0xFFFFFFu);
    for (Path path : c.paths) {
      if (!choose(image, path)) continue;
      Surface drawn(40, 30, 0xFFFFFF);
      ASSERT_TRUE(Render(image, drawn.dc(), 5, 7, c.destWidth, 0, 0, 0, 0, 0, c.opacity)) << int(path);
      EXPECT_LE(largestChannelDifference(reference, drawn), 3) << int(path);
    }
  }
}

// The target owns a DC with its bitmap loaded. Render receives no DC and draws into the target
// image.
TEST(Render, DestinationImageIsLeftDeselected) {
  c32bppDIB image;
  paint(image, 8, 8);
  for (Path path : {Path::AlphaBlend, Path::GdiPlus, Path::Own}) {
    if (!choose(image, path)) continue;
    c32bppDIB target;
    target.ManageOwnDC(true);
    ASSERT_TRUE(target.InitializeDIB(8, 8));
    const HDC targetDc = target.LoadDIBinDC(true);
    ASSERT_NE(targetDc, nullptr);
    ASSERT_TRUE(Render(image, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 100, false, &target));
    // The own path writes the pixels directly and leaves the DC alone.
    EXPECT_EQ(GetCurrentObject(targetDc, OBJ_BITMAP) == target.Handle(), path == Path::Own) << int(path);
    // The first pixel's alpha matches the source, showing the image landed in the target's bits.
    EXPECT_EQ(target.BitsPointer()[3], image.BitsPointer()[3]);
  }
}

TEST(Render, SourceDcIsLeftAsFound) {
  c32bppDIB image;
  paint(image, 8, 8);
  ASSERT_TRUE(choose(image, Path::AlphaBlend));
  Surface target(8, 8, 0);
  ASSERT_TRUE(Render(image, target.dc()));
  // Not left selected anywhere: it can still be selected into another DC.
  const HDC probe = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(probe, image.Handle());
  EXPECT_TRUE(old != nullptr && old != HGDI_ERROR);
  SelectObject(probe, old);
  DeleteDC(probe);

  // With the image holding its own DC, Render must leave the bitmap selected there.
  const HDC own = image.LoadDIBinDC(true);
  ASSERT_TRUE(Render(image, target.dc()));
  EXPECT_EQ(GetCurrentObject(own, OBJ_BITMAP), image.Handle());
  // Releases the image's own DC selection.
  image.LoadDIBinDC(false);
}

TEST(Render, StretchModeIsRestored) {
  c32bppDIB image;
  paint(image, 8, 8);
  ASSERT_TRUE(choose(image, Path::AlphaBlend));
  Surface target(32, 32, 0);
  // A mode other than the one Render uses for stretching, so a restore can be observed.
  SetStretchBltMode(target.dc(), COLORONCOLOR);
  ASSERT_TRUE(Render(image, target.dc(), 0, 0, 32, 32));
  EXPECT_EQ(GetStretchBltMode(target.dc()), COLORONCOLOR);
}

TEST(Render, QuarterTurnPutsTheTopEdgeOnTheRight) {
  for (Path path : {Path::Own, Path::GdiPlus}) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(10, 20));
    std::uint32_t* p = reinterpret_cast<std::uint32_t*>(image.BitsPointer());
    // The top three rows red: an edge row may be lost to a sampler's rounding.
    for (int i = 0; i < 200; ++i) p[i] = i >= 170 ? 0xFFFF0000u : 0xFF0000FFu;
    if (!choose(image, path)) continue;
    // The flag is set after choose(), so both runs have it on and differ only in the GDI+ flag.
    image.isAlphaBlendFriendly(true);
    Surface target(40, 40, 0);
    // The image is turned by 90 degrees about destination (20, 20).
    ASSERT_TRUE(Render(image, target.dc(), 20, 20, 0, 0, 0, 0, 0, 0, 100, true, nullptr, -1, 0, 90, true));
    int reds = 0, blues = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        if (target.at(x, y) == 0xFF0000u) {
          ++reds;
          EXPECT_GE(x, 20) << int(path);
        } else if (target.at(x, y) == 0x0000FFu) {
          ++blues;
        }
      }
    // The source holds 30 red and 170 blue pixels. The lower bounds leave room for pixels lost to
    // sampling at the edges.
    EXPECT_GE(reds, 20) << int(path);
    EXPECT_GE(blues, 120) << int(path);
  }
}

TEST(Render, OwnRotationOfAMirrorExtendsLeftOfDestX) {
  c32bppDIB image;
  ASSERT_TRUE(image.InitializeDIB(10, 20));
  std::uint32_t* p = reinterpret_cast<std::uint32_t*>(image.BitsPointer());
  // Pixels with an index that is a multiple of 10 form column 0.
  for (int i = 0; i < 200; ++i) p[i] = i % 10 == 0 ? 0xFFFF0000u : 0xFF0000FFu;  // left column red
  ASSERT_TRUE(choose(image, Path::Own));
  Surface target(40, 40, 0);
  // 0.3 degrees takes the rotation path but turns nothing.
  ASSERT_TRUE(Render(image, target.dc(), 20, 10, -10, 0, 0, 0, 0, 0, 100, true, nullptr, -1, 0, 0.3f, false));
  for (int y = 10; y < 30; ++y) {
    EXPECT_EQ(target.at(19, y), 0xFF0000u) << y;
    EXPECT_EQ(target.at(10, y), 0x0000FFu) << y;
    // The surface was filled with 0, so untouched pixels read 0.
    EXPECT_EQ(target.at(9, y), 0u) << y;
    EXPECT_EQ(target.at(20, y), 0u) << y;
  }
}

TEST(Render, OwnRotationAppliesLightnessOnce) {
  for (float width : {4.0f, -4.0f}) {
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(4, 4));
    std::uint32_t* p = reinterpret_cast<std::uint32_t*>(image.BitsPointer());
    for (int i = 0; i < 16; ++i) p[i] = 0xFF000000u;
    ASSERT_TRUE(choose(image, Path::Own));
    Surface target(16, 16, 0xFFFFFF);
    // 50 is the lightness argument, passed for both the plain and the mirrored width.
    ASSERT_TRUE(Render(image, target.dc(), 8, 8, int(width), 0, 0, 0, 0, 0, 100, true, nullptr, -1, 50, 0.3f, true));
    // Opaque black lifted by 50 must read 0x7F in each channel for both widths.
    EXPECT_EQ(target.at(8, 8), 0x7F7F7Fu) << width;
  }
}

}  // namespace
}  // namespace imaging
