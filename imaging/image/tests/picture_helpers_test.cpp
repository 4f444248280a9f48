/*
 * Checks the picture and file helpers. PictureFromBytes must honour a start index and length, and
 * PictureFromHandle must take ownership of a bitmap. OpenFileHandle must keep a hidden attribute
 * and create or refuse a missing file depending on its flag. DeleteFileForced must remove
 * read-only and hidden files. Each file check runs once with the ANSI calls and once with the wide
 * calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/image/picture_helpers.h"
#include "tests/support/test_paths.h"

namespace imaging {
namespace {

// A 1 x 1 24-bit BMP, preceded by two bytes that are not part of it.
const std::vector<std::uint8_t> kPaddedBmp = {
    0xEE, 0xEE, 'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1,   0,
    24,   0,    0,   0,   0,  0, 4, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0};

TEST(PictureHelpers, PictureFromBytesReadsFromTheStartIndex) {
  // Starting at index 2 skips the two 0xEE bytes. Length size minus 2 ends exactly at the vector's
  // end.
  auto picture = PictureFromBytes(kPaddedBmp, 2, kPaddedBmp.size() - 2);
  ASSERT_TRUE(picture);
  SHORT type = 0;
  picture->get_Type(&type);
  EXPECT_EQ(type, PICTYPE_BITMAP);
  // Forty bytes of 0x11 must be rejected by every format.
  EXPECT_FALSE(PictureFromBytes(std::vector<std::uint8_t>(40, 0x11), 0, 40)) << "no format takes these";
  // This length runs two bytes past the end and must be refused.
  EXPECT_FALSE(PictureFromBytes(kPaddedBmp, 2, kPaddedBmp.size())) << "length past the end";
}

TEST(PictureHelpers, PictureFromHandleOwnsTheHandle) {
  HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
  ASSERT_TRUE(bitmap);
  {
    auto picture = PictureFromHandle(bitmap, PICTYPE_BITMAP);
    ASSERT_TRUE(picture);
    OLE_HANDLE held = 0;
    picture->get_Handle(&held);
    // The OLE_HANDLE is widened through ULONG_PTR before the cast back to a pointer type.
    EXPECT_EQ(reinterpret_cast<HBITMAP>(static_cast<ULONG_PTR>(held)), bitmap);
  }
  // GetObjectType returns 0 once a handle no longer names a GDI object. So leaving the inner
  // scope, which releases the picture, must have deleted the bitmap.
  EXPECT_EQ(GetObjectType(bitmap), 0u) << "released with the picture";
}

TEST(PictureHelpers, FilesOpenedAndDeletedByName) {
  const std::string folder = velmora::test::scratchFolder("picture_helpers");
  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "wide" : "ansi");
    const std::string hidden = velmora::test::joinPath(folder, "hidden.bin");
    const std::string fresh = velmora::test::joinPath(folder, "fresh.bin");
    // CREATE_ALWAYS recreates the hidden file on each pass, so the wide pass starts from the same
    // state.
    HANDLE file = CreateFileA(hidden.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);

    // With the flag false, an existing hidden file must open and keep its attribute.
    file = OpenFileHandle(hidden, false, wide);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_TRUE(GetFileAttributesA(hidden.c_str()) & FILE_ATTRIBUTE_HIDDEN);

    // With the flag false, a missing file is created, without the hidden attribute.
    file = OpenFileHandle(fresh, false, wide);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_FALSE(GetFileAttributesA(fresh.c_str()) & FILE_ATTRIBUTE_HIDDEN);

    // With the flag true, only an existing file opens; a missing name yields INVALID_HANDLE_VALUE.
    file = OpenFileHandle(fresh, true, wide);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_EQ(OpenFileHandle(velmora::test::joinPath(folder, "missing.bin"), true, wide), INVALID_HANDLE_VALUE);

    // Read-only is set so that DeleteFileForced has to get past it. INVALID_FILE_ATTRIBUTES
    // afterwards shows the file is gone.
    SetFileAttributesA(fresh.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(DeleteFileForced(fresh, wide));
    EXPECT_EQ(GetFileAttributesA(fresh.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(DeleteFileForced(hidden, wide));
    // Deleting a name that no longer exists reports false.
    EXPECT_FALSE(DeleteFileForced(fresh, wide)) << "already gone";
  }
}

}  // namespace
}  // namespace imaging
