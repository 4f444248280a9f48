/*
 * Exercises the lifetime of c32bppDIB. The tests cover sizing and erasing the DIB section,
 * selecting it into a memory DC and releasing it with or without ManageOwnDC, and keeping original
 * bytes across DestroyDIB. They also check the AlphaBlend and GDI+ setters against the
 * WindowsVersion given to the constructor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "imaging/image/c32bpp_dib.h"

namespace imaging {
namespace {

bool allZero(const c32bppDIB& image) {
  const std::uint8_t* bits = image.BitsPointer();
  // Checks scanWidth × Height bytes, which is the whole section including any row padding.
  return std::all_of(bits, bits + image.scanWidth() * image.Height(), [](std::uint8_t b) { return b == 0; });
}

TEST(ImageObject, NewObjectIsBlankUntilDestroyed) {
  c32bppDIB image;
  // A new object reports ikBlank, but DestroyDIB moves it to ikNoImage, so the two are separate
  // states.
  EXPECT_EQ(image.ImageType(), ikBlank);
  EXPECT_EQ(image.Handle(), nullptr);
  EXPECT_FALSE(image.Alpha());
  image.DestroyDIB();
  EXPECT_EQ(image.ImageType(), ikNoImage);
}

TEST(ImageObject, InitializeSizes) {
  struct Case {
    std::int32_t width, height;
    bool ok;
    std::int32_t expectedHeight;
  };
  // A negative height is accepted and stored as its magnitude, so 10 × -5 gives a height of 5. A
  // negative width or a zero height fails and leaves no section.
  const Case cases[] = {{10, -5, true, 5}, {7, 3, true, 3}, {-1, 5, false, 0}, {5, 0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    c32bppDIB image;
    EXPECT_EQ(image.InitializeDIB(c.width, c.height), c.ok);
    EXPECT_EQ(image.Height(), c.expectedHeight);
    EXPECT_EQ(image.Handle() != nullptr, c.ok);
    EXPECT_EQ(image.BitsPointer() != nullptr, c.ok);
    EXPECT_EQ(image.ImageType(), c.ok ? ikBlank : ikNoImage);
    if (c.ok) {
      EXPECT_EQ(image.Width(), c.width);
      // 32-bit rows need no padding, so the stride is exactly four bytes per pixel.
      EXPECT_EQ(image.scanWidth(), c.width * 4);
      EXPECT_TRUE(image.Alpha());
      EXPECT_TRUE(allZero(image));
    }
  }
}

TEST(ImageObject, InitializeRejectsSizesBeyondTheHeader) {
  c32bppDIB image;
  // The byte count 65536 × 65536 × 4 is 2^34, which does not fit in 32 bits. The call must fail
  // and leave no section.
  EXPECT_FALSE(image.InitializeDIB(0x10000, 0x10000));
  EXPECT_EQ(image.Handle(), nullptr);
}

TEST(ImageObject, EraseReturnsALoadedImageToBlank) {
  c32bppDIB image;
  ASSERT_TRUE(image.InitializeDIB(3, 2));
  std::fill_n(image.BitsPointer(), 24, 0xAB);
  // Turning alpha off and setting a PNG kind first shows that EraseDIB resets both, not just the
  // bytes.
  image.SetHasAlpha(false);
  image.SetImageKind(ikPng);
  image.EraseDIB();
  EXPECT_TRUE(allZero(image));
  EXPECT_TRUE(image.Alpha());
  EXPECT_EQ(image.ImageType(), ikBlank);
}

TEST(ImageObject, LoadDIBinDCPairsSelectAndRelease) {
  c32bppDIB image;
  // Without a section there is nothing to select, so no DC is returned.
  EXPECT_EQ(image.LoadDIBinDC(true), nullptr) << "no section, no DC";
  ASSERT_TRUE(image.InitializeDIB(4, 4));
  HDC dc = image.LoadDIBinDC(true);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), image.Handle());
  // A second select hands back the same DC rather than making another.
  EXPECT_EQ(image.LoadDIBinDC(true), dc);
  EXPECT_EQ(image.LoadDIBinDC(false), nullptr);
  // Without ManageOwnDC, releasing deletes the DC, so GetObjectType on the old handle returns 0.
  // Releasing again still returns null.
  EXPECT_EQ(GetObjectType(dc), 0u) << "DC deleted without ManageOwnDC";
  EXPECT_EQ(image.LoadDIBinDC(false), nullptr);
}

TEST(ImageObject, OwnDCStaysBetweenUsesButNotPastDestroy) {
  c32bppDIB image;
  image.ManageOwnDC(true);
  ASSERT_TRUE(image.InitializeDIB(4, 4));
  HDC dc = image.LoadDIBinDC(true);
  ASSERT_NE(dc, nullptr);
  image.LoadDIBinDC(false);
  // With ManageOwnDC the DC survives a release with the section deselected, and the next select
  // returns the same handle. DestroyDIB still deletes it, and the setting stays on.
  EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC)) << "kept, the section deselected";
  EXPECT_NE(GetCurrentObject(dc, OBJ_BITMAP), image.Handle());
  EXPECT_EQ(image.LoadDIBinDC(true), dc);
  image.DestroyDIB();
  EXPECT_EQ(GetObjectType(dc), 0u);
  EXPECT_TRUE(image.ManageOwnDC());
}

TEST(ImageObject, ManageOwnDCOffDeletesTheDC) {
  c32bppDIB image;
  ASSERT_TRUE(image.InitializeDIB(2, 2));
  image.ManageOwnDC(true);
  HDC dc = image.LoadDIBinDC(true);
  // Turning ManageOwnDC off deletes a kept DC at once, and a later select creates a fresh one.
  image.ManageOwnDC(false);
  EXPECT_EQ(GetObjectType(dc), 0u);
  EXPECT_NE(image.LoadDIBinDC(true), nullptr) << "a fresh DC on demand";
}

TEST(ImageObject, DestroyEmptiesKeptBytesOnlyWithASection) {
  const std::uint8_t bytes[] = {1, 2, 3};
  std::vector<std::uint8_t> out;
  c32bppDIB image;
  // Original bytes set while there is no section survive DestroyDIB. Once a section exists,
  // DestroyDIB drops them, and GetOrginalFormat returns false with an empty vector.
  image.SetOriginalBytes(bytes);
  image.DestroyDIB();
  EXPECT_TRUE(image.GetOrginalFormat(out)) << "no section: kept";
  EXPECT_EQ(out, std::vector<std::uint8_t>(bytes, bytes + 3));
  ASSERT_TRUE(image.InitializeDIB(1, 1));
  image.SetOriginalBytes(bytes);
  image.DestroyDIB();
  EXPECT_FALSE(image.GetOrginalFormat(out));
  EXPECT_TRUE(out.empty());
}

TEST(ImageObject, CapabilitySettersHonourTheSystem) {
  struct Case {
    const char* system;
    WindowsVersion version;
    bool alphaBlendAtStart;
    bool alphaBlendCanBeSet;
    bool gdiPlusTried;
  };
  // Windows 98 starts without AlphaBlend but lets it be switched on, while Windows 95 and both NT
  // 4 cases refuse it. Switching it off works in every case.
  const Case cases[] = {
      {"Windows 95", {1, 4, 0, 0}, false, false, false}, {"Windows 98", {1, 4, 10, 0}, false, true, true},
      {"NT 4 SP5", {2, 4, 0, 5}, false, false, false},   {"NT 4 SP6", {2, 4, 0, 6}, false, false, true},
      {"Windows 7", {2, 6, 1, 0}, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    c32bppDIB image(c.version);
    EXPECT_EQ(image.isAlphaBlendFriendly(), c.alphaBlendAtStart);
    image.isAlphaBlendFriendly(true);
    EXPECT_EQ(image.isAlphaBlendFriendly(), c.alphaBlendCanBeSet);
    image.isAlphaBlendFriendly(false);
    EXPECT_FALSE(image.isAlphaBlendFriendly());
    // Where GDI+ is not tried, enabling it has no effect, and high-quality interpolation stays off
    // with it.
    if (!c.gdiPlusTried) {
      image.isGDIplusEnabled(true);
      EXPECT_FALSE(image.isGDIplusEnabled());
      EXPECT_FALSE(image.HighQualityInterpolation());
    }
  }
}

TEST(ImageObject, RunningSystemGetsAlphaBlend) {
  c32bppDIB image;
  EXPECT_TRUE(image.isAlphaBlendFriendly());
  // High-quality interpolation follows whether GDI+ is enabled on this machine, so the two are
  // compared with each other rather than asserted.
  EXPECT_EQ(image.HighQualityInterpolation(), image.isGDIplusEnabled());
}

}  // namespace
}  // namespace imaging
