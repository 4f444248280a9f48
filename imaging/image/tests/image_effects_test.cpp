/*
 * Tests pixel operations of c32bppDIB on small images: pixel reads, raw bit export and import,
 * alpha-shaped regions, scaled and mirrored copies, in-place mirroring, colour keying,
 * checkerboard and inverse, icon size listing and drop shadows. The helpers address pixels in
 * picture coordinates, top row first, over bottom-up section memory. fillNumbered gives every
 * pixel a distinct opaque colour so that moved pixels can be traced.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "imaging/image/c32bpp_dib.h"

namespace imaging {
namespace {

struct Bgra {
  std::uint8_t b = 0, g = 0, r = 0, a = 0;
  bool operator==(const Bgra&) const = default;
};

std::uint8_t* pixelAt(const c32bppDIB& image, int x, int y) {
  // Section rows are bottom-up, so picture row y sits at memory row Height − 1 − y. In a 3 × 2
  // image, pixel (2, 0) starts at byte (1 × 3 + 2) × 4 = 20.
  return image.BitsPointer() + (static_cast<std::size_t>(image.Height() - 1 - y) * image.Width() + x) * 4;
}
Bgra at(const c32bppDIB& image, int x, int y) {
  const std::uint8_t* p = pixelAt(image, x, y);
  return {p[0], p[1], p[2], p[3]};
}
void set(c32bppDIB& image, int x, int y, Bgra c) {
  std::uint8_t* p = pixelAt(image, x, y);
  p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = c.a;
}

// Every pixel opaque and distinct: blue = column, green = row.
void fillNumbered(c32bppDIB& image, int width, int height) {
  ASSERT_TRUE(image.InitializeDIB(width, height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) set(image, x, y, {std::uint8_t(x), std::uint8_t(y), 0, 255});
  // InitializeDIB leaves the image as ikBlank with alpha on. These calls mark it as an opaque
  // ikBitmap, which the tests below expect.
  image.SetHasAlpha(false);
  image.SetImageKind(ikBitmap);
}

// Deletes each region CreateRegion returns, since the caller owns it.
struct RegionDeleter {
  void operator()(HRGN region) const { DeleteObject(region); }
};
using Region = std::unique_ptr<std::remove_pointer_t<HRGN>, RegionDeleter>;

TEST(ImageEffects, GetPixelReadsPictureCoordinates) {
  c32bppDIB image;
  ASSERT_TRUE(image.InitializeDIB(3, 2));
  set(image, 2, 0, {0, 0, 128, 128});
  std::int32_t alpha = 0;
  // The stored red 128 at alpha 128 reads back as 255 un-premultiplied (128 × 255 / 128) and as
  // 128 when the stored value is asked for. Red is the low byte of the returned colour.
  EXPECT_EQ(image.GetPixel(2, 0, alpha, false), 255);
  EXPECT_EQ(alpha, 128);
  EXPECT_EQ(image.GetPixel(2, 0, alpha, true), 128);
  // Column 3 lies outside a 3-wide image, so the result is -1 and the alpha out-parameter is reset
  // to 0.
  EXPECT_EQ(image.GetPixel(3, 0, alpha, true), -1);
  EXPECT_EQ(alpha, 0);
}

TEST(ImageEffects, GetDIBbitsShapesTheArray) {
  c32bppDIB image;
  fillNumbered(image, 5, 3);
  DIBbitsArray bits;
  ASSERT_TRUE(image.GetDIBbits(bits, true, true, false, true, true));
  // Five pixels come back as 16-byte rows, that is 3 bytes each plus one pad byte. Byte 15 is that
  // pad, after the 5 × 3 = 15 colour bytes.
  EXPECT_EQ(bits.rowBytes, 16);
  EXPECT_EQ(bits.rows, 3);
  EXPECT_TRUE(bits.twoDimensional);
  EXPECT_EQ(bits.bytes.size(), 48u);
  EXPECT_EQ(bits.bytes[15], 0);  // fill byte

  ASSERT_TRUE(image.GetDIBbits(bits, false, true, true, false, true));
  // These flags give unpadded 32-bit pixels, 5 × 3 × 4 = 60 bytes, identical to the section
  // memory.
  EXPECT_EQ(bits.bytes.size(), 60u);
  EXPECT_EQ(std::memcmp(bits.bytes.data(), image.BitsPointer(), 60), 0);

  c32bppDIB empty;
  EXPECT_FALSE(empty.GetDIBbits(bits, false, true, true, false, true));
  // An image with no section fails, and so does the call with -1 among the trailing arguments.
  EXPECT_FALSE(image.GetDIBbits(bits, false, true, true, false, true, -1, 0));
}

TEST(ImageEffects, SetDIBbitsClassifiesAlphaAndKeepsTheKind) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;  // 2 x 1 pixels, BGRA
    bool alpha;
    Bgra first;
  };
  // Straight alpha is premultiplied on the way in (200 × 128 / 255 ≈ 100, 50 → 25). All-zero alpha
  // counts as no alpha, and the first pixel comes back opaque. The ikGif kind set beforehand
  // survives in every case.
  const Case cases[] = {
      {"opaque", {1, 2, 3, 255, 4, 5, 6, 255}, false, {1, 2, 3, 255}},
      {"straight alpha", {200, 100, 50, 128, 0, 0, 0, 255}, true, {100, 50, 25, 128}},
      {"all alpha zero", {9, 9, 9, 0, 1, 1, 1, 0}, false, {9, 9, 9, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c32bppDIB image;
    ASSERT_TRUE(image.InitializeDIB(2, 1));
    image.SetImageKind(ikGif);
    ASSERT_TRUE(image.SetDIBbits(c.bytes, true, true, false, true));
    EXPECT_EQ(image.Alpha(), c.alpha);
    EXPECT_EQ(at(image, 0, 0), c.first);
    EXPECT_EQ(image.ImageType(), ikGif);
  }
}

TEST(ImageEffects, SetDIBbitsRefusesShortOrEmptyArrays) {
  c32bppDIB image;
  fillNumbered(image, 5, 2);
  // Rows of five 24-bit pixels pad to 16 bytes, so 31 bytes is one short of two rows. Both
  // refusals leave the pixels and the alpha flag untouched.
  const std::vector<std::uint8_t> shortRows(16 * 2 - 1, 0x7F);
  EXPECT_FALSE(image.SetDIBbits(shortRows, true, false, true, true));
  EXPECT_FALSE(image.SetDIBbits({}, true, true, false, true));
  EXPECT_EQ(at(image, 4, 1), (Bgra{4, 1, 0, 255}));
  EXPECT_FALSE(image.Alpha());
}

TEST(ImageEffects, SetDIBbitsWritesRgbRowsTopDownIntoAnArea) {
  c32bppDIB image;
  fillNumbered(image, 3, 3);
  const std::vector<std::uint8_t> rgb{10, 20, 30, 40, 50, 60};  // two rows of one pixel
  // The trailing arguments place a 1 × 2 area at column 1, row 1. The input rows are top-down RGB,
  // so 10, 20, 30 lands as blue 30, green 20, red 10, while the neighbouring pixels keep their
  // numbered colours.
  ASSERT_TRUE(image.SetDIBbits(rgb, false, false, false, false, 1, 1, 1, 2));
  EXPECT_EQ(at(image, 1, 1), (Bgra{30, 20, 10, 255}));
  EXPECT_EQ(at(image, 1, 2), (Bgra{60, 50, 40, 255}));
  EXPECT_EQ(at(image, 0, 1), (Bgra{0, 1, 0, 255}));
}

// Every pixel of the image must lie inside the region exactly when `inside` says so.
template <typename Inside>
void expectRegion(HRGN region, const c32bppDIB& image, Inside inside) {
  // An ASSERT in a void helper returns only from the helper, so the first mismatching pixel ends
  // the scan and is reported.
  ASSERT_NE(region, nullptr);
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) ASSERT_EQ(PtInRegion(region, x, y) != 0, inside(x, y)) << x << "," << y;
}

TEST(ImageEffects, RegionsFollowTheAlphaChannel) {
  c32bppDIB image;
  // InitializeDIB leaves every byte zero, so every pixel not set below is fully transparent.
  ASSERT_TRUE(image.InitializeDIB(6, 4));
  // A ring of visible pixels with a hole: rows 1 and 2, columns 1..4, hole at (2, 2).
  for (int y = 1; y <= 2; ++y)
    for (int x = 1; x <= 4; ++x)
      if (!(x == 2 && y == 2)) set(image, x, y, {0, 0, 0, 200});
  const auto visible = [&](int x, int y) { return at(image, x, y).a != 0; };
  const auto inBox = [](int x, int y) { return x >= 1 && x <= 4 && y >= 1 && y <= 2; };

  Region exact(image.CreateRegion(rsExactShape));
  expectRegion(exact.get(), image, visible);
  Region spans(image.CreateRegion(rsRowSpans));
  // The row-span and bounding-box styles both fill the hole at (2, 2), so both match the 4 × 2
  // box, while the exact shape leaves the hole out.
  expectRegion(spans.get(), image, inBox);
  Region box(image.CreateRegion(rsBoundingBox));
  expectRegion(box.get(), image, inBox);

  // The two extra arguments offset the region: pixel (1, 1) appears at (11, 21), and its unmoved
  // position is outside.
  Region moved(image.CreateRegion(rsExactShape, 10, 20));
  ASSERT_NE(moved, nullptr);
  EXPECT_TRUE(PtInRegion(moved.get(), 11, 21));
  EXPECT_FALSE(PtInRegion(moved.get(), 1, 1));
  EXPECT_EQ(image.CreateRegion(static_cast<RegionStyle>(3)), nullptr);
}

TEST(ImageEffects, OpaqueImagesGiveTheWholeRectangleAndTransparentOnesNone) {
  c32bppDIB opaque;
  fillNumbered(opaque, 4, 3);
  c32bppDIB transparent;
  ASSERT_TRUE(transparent.InitializeDIB(4, 3));
  for (RegionStyle style : {rsBoundingBox, rsRowSpans, rsExactShape}) {
    SCOPED_TRACE(style);
    Region whole(opaque.CreateRegion(style));
    // An opaque 4 × 3 image gives a region over the whole image in every style, and GetRgnBox's
    // exclusive right and bottom read 4 and 3. An all-transparent image gives no region.
    expectRegion(whole.get(), opaque, [](int, int) { return true; });
    RECT bounds{};
    GetRgnBox(whole.get(), &bounds);
    EXPECT_EQ(bounds.right, 4);
    EXPECT_EQ(bounds.bottom, 3);
    EXPECT_EQ(transparent.CreateRegion(style), nullptr);
  }
  c32bppDIB empty;
  EXPECT_EQ(empty.CreateRegion(rsExactShape), nullptr);
}

TEST(ImageEffects, RegionOfManyRunsIsBuiltInBatches) {
  // Every other pixel visible: 60 runs a row, 4800 runs, so three batches.
  c32bppDIB image;
  // Alternating pixels give 60 one-pixel runs per row over 80 rows, 4800 rectangles. Batches
  // advance by kRegionBatchStep = 2000 rectangles, so the region needs three ExtCreateRegion
  // calls.
  ASSERT_TRUE(image.InitializeDIB(120, 80));
  for (int y = 0; y < 80; ++y)
    for (int x = (y % 2); x < 120; x += 2) set(image, x, y, {0, 0, 0, 255});
  Region region(image.CreateRegion(rsExactShape));
  expectRegion(region.get(), image, [&](int x, int y) { return at(image, x, y).a != 0; });
}

TEST(ImageEffects, CopyToNothingMakesAnExactCopy) {
  c32bppDIB image;
  fillNumbered(image, 4, 3);
  set(image, 1, 1, {0, 0, 0, 0});
  image.SetHasAlpha(true);
  image.SetImageKind(ikPng);
  const std::vector<std::uint8_t> source{1, 2, 3};
  image.SetOriginalBytes(source);
  image.gdiToken(0);
  std::unique_ptr<c32bppDIB> copy;
  // Sizes of 0 keep 4 × 3, and the copy also carries the kind, the alpha flag and the kept
  // original bytes.
  image.CopyImageTo(copy, 0, 0, true);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Width(), 4);
  EXPECT_EQ(copy->Height(), 3);
  EXPECT_EQ(copy->ImageType(), ikPng);
  EXPECT_TRUE(copy->Alpha());
  EXPECT_EQ(std::memcmp(copy->BitsPointer(), image.BitsPointer(), 48), 0);
  std::vector<std::uint8_t> kept;
  EXPECT_TRUE(copy->GetOrginalFormat(kept));
  EXPECT_EQ(kept, source);
}

// The three ways a mirrored or scaled copy is made: GDI+, the own resampling, and Render.
struct CopyPath {
  const char* name;
  bool gdiPlus;
  bool highQuality;
  bool alphaBlend;
};
const CopyPath kCopyPaths[] = {
    {"GDI+", true, true, true},
    {"own resampling", false, false, false},
    {"render", false, false, true},
};

void configure(c32bppDIB& image, const CopyPath& path) {
  image.isGDIplusEnabled(path.gdiPlus);
  image.HighQualityInterpolation(path.highQuality);
  image.isAlphaBlendFriendly(path.alphaBlend);
}

// The copy made along one path; nothing when the path is not available in this run (no GDI+).
std::unique_ptr<c32bppDIB> copyAlong(const CopyPath& path, c32bppDIB& image, int newWidth, int newHeight) {
  configure(image, path);
  // Enabling GDI+ is refused when it is unavailable, so that path returns no copy and is skipped
  // instead of failing.
  if (path.gdiPlus && !image.isGDIplusEnabled()) return nullptr;
  std::unique_ptr<c32bppDIB> copy;
  image.CopyImageTo(copy, newWidth, newHeight);
  EXPECT_NE(copy, nullptr);
  return copy;
}

TEST(ImageEffects, CopyWithNegativeWidthMirrorsLeftToRight) {
  for (const CopyPath& path : kCopyPaths) {
    SCOPED_TRACE(path.name);
    c32bppDIB image;
    fillNumbered(image, 4, 3);
    std::unique_ptr<c32bppDIB> copy = copyAlong(path, image, -4, 0);
    if (!copy) continue;
    ASSERT_EQ(copy->Width(), 4);
    // A width of -4 gives a 4-wide copy in which column x holds source column 3 − x.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(at(*copy, x, y), at(image, 3 - x, y)) << x << "," << y;
  }
}

TEST(ImageEffects, CopyToDoubleSizeRepeatsEachPixel) {
  for (const CopyPath& path : kCopyPaths) {
    SCOPED_TRACE(path.name);
    c32bppDIB image;
    fillNumbered(image, 3, 2);
    std::unique_ptr<c32bppDIB> copy = copyAlong(path, image, 6, 4);
    if (!copy) continue;
    ASSERT_EQ(copy->Width(), 6);
    ASSERT_EQ(copy->Height(), 4);
    // Corners, clear of any filtering at the pixel seams; GDI+'s bicubic filter fades the
    // right and bottom edges towards transparent, so only the first corner holds there.
    EXPECT_EQ(at(*copy, 0, 0), at(image, 0, 0));
    if (path.gdiPlus) continue;
    EXPECT_EQ(at(*copy, 5, 3), at(image, 2, 1));
    EXPECT_EQ(at(*copy, 5, 0), at(image, 2, 0));
  }
}

TEST(ImageEffects, CopyIntoATargetOfTheRightSizeDoesNotClearIt) {
  c32bppDIB image;
  ASSERT_TRUE(image.InitializeDIB(2, 2));
  set(image, 0, 0, {0, 0, 255, 255});  // the rest transparent
  image.isGDIplusEnabled(false);
  image.HighQualityInterpolation(false);
  image.isAlphaBlendFriendly(true);
  c32bppDIB target;
  ASSERT_TRUE(target.InitializeDIB(4, 4));
  set(target, 3, 3, {0, 255, 0, 255});
  HBITMAP before = target.Handle();
  // Only source pixel (0, 0) is opaque. Target pixel (3, 3) lies under the scaled copy of a
  // transparent pixel, so its green survives only if the copy draws over the target instead of
  // clearing it. The unchanged handle shows the section was not reallocated.
  image.CopyImageTo(target, 4, 4);
  EXPECT_EQ(target.Handle(), before);
  EXPECT_EQ(at(target, 0, 0), (Bgra{0, 0, 255, 255}));
  EXPECT_EQ(at(target, 3, 3), (Bgra{0, 255, 0, 255}));
}

TEST(ImageEffects, CopyOntoItselfLeavesTheImageAlone) {
  c32bppDIB image;
  fillNumbered(image, 3, 2);
  // A copy onto itself is ignored: the width stays 3 and the pixels are unchanged.
  image.CopyImageTo(image, 6, 4);
  ASSERT_EQ(image.Width(), 3);
  EXPECT_EQ(at(image, 2, 1), (Bgra{2, 1, 0, 255}));
}

TEST(ImageEffects, MirrorImageInPlace) {
  c32bppDIB image;
  fillNumbered(image, 3, 2);
  // Asking for neither direction returns false. Asking for both maps (x, y) to (2 − x, 1 − y).
  EXPECT_FALSE(image.MirrorImage(false, false));
  ASSERT_TRUE(image.MirrorImage(true, true));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(at(image, x, y), (Bgra{std::uint8_t(2 - x), std::uint8_t(1 - y), 0, 255}));
  ASSERT_TRUE(image.MirrorImage(false, true));
  // Flipping the second axis again undoes the vertical flip and leaves only the horizontal one, so
  // (0, 0) holds column 2, row 0.
  EXPECT_EQ(at(image, 0, 0), (Bgra{2, 0, 0, 255}));
  c32bppDIB empty;
  EXPECT_FALSE(empty.MirrorImage(true, false));
}

TEST(ImageEffects, MakeTransparentAndBackRestoresTheImage) {
  c32bppDIB image;
  fillNumbered(image, 3, 2);
  set(image, 1, 0, {0x30, 0x20, 0x10, 255});
  set(image, 2, 1, {0x30, 0x20, 0x10, 255});
  std::vector<std::uint8_t> before(image.BitsPointer(), image.BitsPointer() + 24);

  // RGB takes red first while memory stores blue first, so RGB(0x10, 0x20, 0x30) matches the bytes
  // 0x30, 0x20, 0x10. Matching pixels become all zero, and the image turns premultiplied with
  // alpha.
  ASSERT_TRUE(image.MakeTransparent(RGB(0x10, 0x20, 0x30), false));
  EXPECT_EQ(at(image, 1, 0), Bgra{});
  EXPECT_EQ(at(image, 2, 1), Bgra{});
  EXPECT_TRUE(image.Alpha());
  EXPECT_EQ(image.ImageType(), ikPremultipliedBitmap);

  // Passing true reverses the keying: the zeroed pixels get the key colour back at alpha 255,
  // which restores the original bytes and the opaque ikBitmap kind.
  ASSERT_TRUE(image.MakeTransparent(RGB(0x10, 0x20, 0x30), true));
  EXPECT_EQ(std::vector<std::uint8_t>(image.BitsPointer(), image.BitsPointer() + 24), before);
  EXPECT_FALSE(image.Alpha());
  EXPECT_EQ(image.ImageType(), ikBitmap);
}

TEST(ImageEffects, MakeTransparentWithoutAMatchChangesNothing) {
  c32bppDIB image;
  fillNumbered(image, 2, 2);
  // With no matching pixel the call still succeeds, and alpha stays off with the kind ikBitmap.
  // Only the empty image fails.
  ASSERT_TRUE(image.MakeTransparent(RGB(1, 2, 3), false));
  EXPECT_FALSE(image.Alpha());
  EXPECT_EQ(image.ImageType(), ikBitmap);
  c32bppDIB empty;
  EXPECT_FALSE(empty.MakeTransparent(0, false));
}

TEST(ImageEffects, CheckerBoardAndInverseOnTheImage) {
  c32bppDIB image;
  ASSERT_TRUE(image.InitializeDIB(24, 12));
  // The squares are 12 pixels: (11, 11) is still in the first white square and (12, 0) starts a
  // grey one. 0xC0C0C0 is 192 in each channel.
  ASSERT_TRUE(image.CreateCheckerBoard(12, 0xFFFFFF, 0xC0C0C0));
  EXPECT_FALSE(image.Alpha());
  EXPECT_EQ(image.ImageType(), ikCheckerBoard);
  EXPECT_EQ(at(image, 11, 11), (Bgra{255, 255, 255, 255}));
  EXPECT_EQ(at(image, 12, 0), (Bgra{192, 192, 192, 255}));
  ASSERT_TRUE(image.MakeImageInverse());
  EXPECT_EQ(at(image, 0, 0), (Bgra{0, 0, 0, 255}));
  // The inverse keeps alpha and turns each channel c into 255 − c: white becomes 0 and grey 192
  // becomes 63. Pixel (23, 11) lies in a grey square.
  EXPECT_EQ(at(image, 23, 11), (Bgra{63, 63, 63, 255}));

  c32bppDIB empty;
  EXPECT_FALSE(empty.CreateCheckerBoard(12, 0, 0));
  EXPECT_FALSE(empty.MakeImageInverse());
}

// An icon file whose entries carry just enough of a bitmap header to be read as a directory.
std::vector<std::uint8_t> iconFile(const std::vector<std::array<int, 3>>& entries) {
  // Icon directory header: reserved 0, type 1, then the entry count. Each 16-byte entry holds
  // width, height, colour count, reserved, planes, bit count, the resource size of 40 and the
  // offset.
  std::vector<std::uint8_t> bytes{0, 0, 1, 0, static_cast<std::uint8_t>(entries.size()), 0};
  const std::size_t dataStart = 6 + 16 * entries.size();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The 40-byte headers follow the directory in entry order, so entry i points at 6 + 16 × count
    // + 40 × i.
    const std::uint32_t offset = static_cast<std::uint32_t>(dataStart + 40 * i);
    const std::uint8_t entry[16] = {static_cast<std::uint8_t>(entries[i][0]),
                                    static_cast<std::uint8_t>(entries[i][1]),
                                    0,
                                    0,
                                    1,
                                    0,
                                    static_cast<std::uint8_t>(entries[i][2]),
                                    0,
                                    40,
                                    0,
                                    0,
                                    0,
                                    static_cast<std::uint8_t>(offset),
                                    static_cast<std::uint8_t>(offset >> 8),
                                    0,
                                    0};
    bytes.insert(bytes.end(), entry, entry + 16);
  }
  for (const auto& e : entries) {
    // Each header starts with its size, 40, and carries the bit count at byte 14, as a
    // BITMAPINFOHEADER does.
    std::uint8_t header[40] = {40};
    header[14] = static_cast<std::uint8_t>(e[2]);
    bytes.insert(bytes.end(), header, header + 40);
  }
  return bytes;
}

TEST(ImageEffects, SourceIconSizesListsTheEntriesOfTheIconFile) {
  c32bppDIB image;
  fillNumbered(image, 5, 4);
  std::vector<IconSizeRow> sizes;
  // A plain bitmap kind lists no icon sizes.
  EXPECT_EQ(image.SourceIconSizes(sizes), 0);  // a bitmap

  image.SetImageKind(ikAlphaIcon);
  ASSERT_EQ(image.SourceIconSizes(sizes), 1);
  // An icon kind with no kept file reports one row from the image itself: 5 × 4 at 32 bits, with
  // colour count -1.
  EXPECT_EQ(sizes, (std::vector<IconSizeRow>{{5, 4, 32, -1}}));

  image.SetOriginalBytes(iconFile({{16, 16, 4}, {0, 0, 32}, {48, 48, 24}}));
  ASSERT_EQ(image.SourceIconSizes(sizes), 3);
  // A width or height byte of 0 reads as 256. Each colour count follows ColorCountOfDepth: 4 gives
  // 16, 32 gives -1 and 24 gives -16777216.
  EXPECT_EQ(sizes, (std::vector<IconSizeRow>{{16, 16, 4, 16}, {256, 256, 32, -1}, {48, 48, 24, -16777216}}));

  const std::vector<std::uint8_t> notAnIcon{1, 2, 3, 4, 5, 6, 7, 8};
  image.SetOriginalBytes(notAnIcon);
  // Bytes that do not form an icon directory give no rows, and so does a non-icon kind.
  EXPECT_EQ(image.SourceIconSizes(sizes), 0);
  image.SetImageKind(ikPng);
  EXPECT_EQ(image.SourceIconSizes(sizes), 0);
}

TEST(ImageEffects, DropShadowGrowsByTwiceTheClampedDepth) {
  c32bppDIB image;
  fillNumbered(image, 5, 4);
  image.gdiToken(1234);
  struct Case {
    int depth, width, height;
  };
  // Each side grows by twice the depth after clamping: depth 2 makes 5 × 4 into 9 × 8, and 25 × 24
  // for depth 15 shows the depth clamped to 10.
  for (const Case c : {Case{0, 5, 4}, Case{2, 9, 8}, Case{15, 25, 24}}) {
    SCOPED_TRACE(c.depth);
    std::unique_ptr<c32bppDIB> shadow = image.CreateDropShadow(c.depth, RGB(255, 0, 0));
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->Width(), c.width);
    EXPECT_EQ(shadow->Height(), c.height);
    EXPECT_EQ(shadow->ImageType(), ikPremultipliedBitmap);
    EXPECT_TRUE(shadow->Alpha());
    // The shadow carries over the gdiToken of its source.
    EXPECT_EQ(shadow->gdiToken(), 1234u);
  }
  std::unique_ptr<c32bppDIB> flat = image.CreateDropShadow(0, RGB(255, 0, 0));
  // At depth 0 the shadow is the shape filled with the shadow colour at full opacity. RGB(255, 0,
  // 0) is stored as blue 0, green 0, red 255.
  EXPECT_EQ(at(*flat, 2, 2), (Bgra{0, 0, 255, 255}));
  c32bppDIB empty;
  EXPECT_EQ(empty.CreateDropShadow(3, 0), nullptr);
}

TEST(ImageEffects, DropShadowIsDrawnOntoADC) {
  c32bppDIB image;
  fillNumbered(image, 4, 4);
  c32bppDIB canvas;
  ASSERT_TRUE(canvas.InitializeDIB(20, 20));
  HDC dc = canvas.LoadDIBinDC(true);
  ASSERT_NE(dc, nullptr);
  // RGB(0, 0, 255) is blue, so pixel (8, 8), inside the drawn shadow at opacity 100, reads blue
  // 255. Pixel (1, 1) lies outside the shadow and keeps the canvas's zeros.
  EXPECT_TRUE(image.RenderDropShadow_JIT(dc, 5, 5, 1, RGB(0, 0, 255), 100));
  // Releases the section from the DC before its memory is read back.
  canvas.LoadDIBinDC(false);
  EXPECT_EQ(at(canvas, 8, 8), (Bgra{255, 0, 0, 255}));
  EXPECT_EQ(at(canvas, 1, 1), Bgra{});
  c32bppDIB empty;
  EXPECT_FALSE(empty.RenderDropShadow_JIT(dc, 0, 0, 1, 0, 100));
}

}  // namespace
}  // namespace imaging
