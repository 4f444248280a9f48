/*
 * Tests the image object's loaders as the uninstaller uses them. PNG loads from a stream or a file
 * with GDI+ switched off, and GIF, BMP and icon data fail without GDI+. A GDI+ load is recorded as
 * PNG kind, and the original it keeps is PNG data, from a stream or from a file. Inputs whose
 * declared sizes their data or the limit cannot carry are refused before a GDI+ load is counted.
 * Bitmap handles and picture objects are not loaded at all.
 */
#include <gtest/gtest.h>

#include <olectl.h>

#include <cstring>

#include "imaging/image/picture_helpers.h"
#include "imaging/loading/tests/loading_fixtures.h"
#include "imaging/platform/tests/recording_gdiplus.h"
#include "imaging/readers/tests/declared_size_fixtures.h"

// The uninstaller's loaders: PNG, then GDI+ alone.
namespace imaging {
namespace {

using test::Bytes;

TEST(UninstallLoading, PngLoadsWithoutGdiPlus) {
  c32bppDIB image;
  // Switched off for this object alone, so only the loading that needs no GDI+ is left.
  image.isGDIplusEnabled(false);
  ASSERT_TRUE(image.LoadPicture_Stream(test::SamplePng()));
  EXPECT_EQ(image.ImageType(), ikPng);
  // The same PNG also loads from a file written for the test.
  EXPECT_TRUE(image.LoadPicture_File(test::WriteScratchFile("uninstall.png", test::SamplePng())));
}

TEST(UninstallLoading, OtherFormatsNeedGdiPlus) {
  // GIF, BMP and icon each fail, and the image is left with no kind.
  for (const Bytes& bytes : {test::SampleGif(), test::SampleBmp(), test::SampleIcon()}) {
    c32bppDIB image;
    image.isGDIplusEnabled(false);
    EXPECT_FALSE(image.LoadPicture_Stream(bytes));
    EXPECT_EQ(image.ImageType(), ikNoImage);
  }
}

TEST(UninstallLoading, GdiPlusReadsTheRestAndKeepsItAsPng) {
  const Bytes bmp = test::SampleBmp();
  // A copy, to show that the load leaves the caller's bytes unchanged.
  const Bytes before = bmp;
  c32bppDIB image;
  if (!image.isGDIplusEnabled()) GTEST_SKIP() << "GDI+ missing";
  ASSERT_TRUE(image.LoadPicture_Stream(bmp, 0, 0, 0, 0, true));
  EXPECT_EQ(image.ImageType(), ikPng);
  EXPECT_EQ(bmp, before);
  Bytes kept;
  // The kept original starts with the PNG signature, although BMP data was given.
  ASSERT_TRUE(image.GetOrginalFormat(kept));
  EXPECT_EQ(std::memcmp(kept.data(), "\x89PNG", 4), 0);

  // From a file, too: what is kept is the PNG, not the file.
  ASSERT_TRUE(image.LoadPicture_File(test::WriteScratchFile("uninstall.gif", test::SampleGif()), 0, 0, true));
  ASSERT_TRUE(image.GetOrginalFormat(kept));
  EXPECT_EQ(std::memcmp(kept.data(), "\x89PNG", 4), 0);
  // Reloading from the kept bytes gives width 4 again.
  ASSERT_TRUE(image.LoadPicture_FromOrignalFormat());
  EXPECT_EQ(image.Width(), 4);
}

// JPEG and TIFF reach only GDI+ here: within the limit they get to it, beyond it not.
TEST(UninstallLoading, DeclaredSizesAreCheckedBeforeGdiPlus) {
  // 20 by 10 pixels at 32 bits needs 20*10*4 = 800 pixel bytes, so one byte fewer leaves the data
  // shorter than declared.
  Bytes shortBmp = test::BuildBmp(20, 10, 32, Bytes(800, 0x40));
  shortBmp.resize(shortBmp.size() - 1);
  Bytes hugePng = test::PngHead(25200, 33300, 8, 6);
  // Each built header is padded with zeros to 80 bytes.
  hugePng.resize(80, 0);
  Bytes hugeJpeg = test::JpegBuilder().frame(0xC2, 33300, 25200).end().bytes;
  hugeJpeg.resize(80, 0);
  Bytes jpegAtTheLimit = test::JpegBuilder().frame(0xC2, 8191, 8192).end().bytes;
  jpegAtTheLimit.resize(80, 0);
  // The second page is 8192 by 8192 and is refused, while the JPEG with sides 8191 and 8192 is
  // accepted.
  const Bytes tiffOneOver = test::BuildTiff(true, {{2, 2}, {8192, 8192}});
  // The icon reader that would skip the entry too large is not in this build.
  const Bytes iconWithEntryTooLarge =
      test::BuildIconFile(1, {{0, 0, 32, test::PngHead(25200, 33300, 8, 6)},
                              {4, 3, 32, test::BitmapEntryData(4, 3, 32, {}, Bytes(48, 0x40), Bytes(12, 0), 32)}});
  test::RecordingGdiPlus record;
  test::RecordingGdiPlus::forwardLoads = false;
  // None of the five inputs may reach GDI+'s load, which the count below checks.
  for (const Bytes& bytes : {shortBmp, hugePng, hugeJpeg, tiffOneOver, iconWithEntryTooLarge}) {
    c32bppDIB image;
    EXPECT_FALSE(image.LoadPicture_Stream(bytes));
  }
  EXPECT_EQ(test::RecordingGdiPlus::loads, 0);
  c32bppDIB image;
  EXPECT_FALSE(image.LoadPicture_File(test::WriteScratchFile("limit.jpg", jpegAtTheLimit)));
  // The JPEG at the limit is counted once, and only when GDI+ is enabled; the file load is
  // expected to fail either way.
  EXPECT_EQ(test::RecordingGdiPlus::loads, image.isGDIplusEnabled() ? 1 : 0);
}

TEST(UninstallLoading, PicturesAndHandlesAreNotConverted) {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 3);
  ReleaseDC(nullptr, screen);
  c32bppDIB image;
  EXPECT_FALSE(image.LoadPicture_ByHandle(bitmap));
  // The picture is given a copy of the bitmap, so the original is deleted separately at the end.
  auto picture = PictureFromHandle(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, 0), PICTYPE_BITMAP);
  ASSERT_TRUE(picture);
  EXPECT_FALSE(image.LoadPicture_StdPicture(picture.Get()));
  DeleteObject(bitmap);
}

}  // namespace
}  // namespace imaging
