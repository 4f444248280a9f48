/*
 * Checks zlib lookup and calls against lists of library names, some of them test libraries that
 * export only part of zlib. Probe cases set the expected number as the name count minus the index
 * found. Binding cases check either a round trip through the system zlib or the error a call
 * carries when the library or an export is absent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/platform/zlib_access.h"

namespace imaging {
namespace {

// zfake_crc exports crc32 but not compress2; zfake_nocrc exports compress2 but not crc32.
TEST(ZlibProbe, SearchOrderAndPresence) {
  struct Case {
    std::vector<const char*> names;
    std::string name;
    std::int32_t number;
    bool hasCompress2;
  };
  // In case four, zfake_nocrc.dll lacks crc32 and is passed over, so zfake_crc.dll at index 1 of 2
  // names gives 2 - 1 = 1. Case three finds it at index 0, giving 2.
  const Case cases[] = {
      {{"zmissing1.dll", "zmissing2.dll"}, "zmissing2.dll", 0, false},
      {{"zmissing1.dll", "zfake_crc.dll"}, "zfake_crc.dll", 1, false},
      {{"zfake_crc.dll", "zlib1.dll"}, "zfake_crc.dll", 2, false},
      {{"zfake_nocrc.dll", "zfake_crc.dll"}, "zfake_crc.dll", 1, false},
      {{"zfake_nocrc.dll", "zlib1.dll"}, "zlib1.dll", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names[0] + std::string(", ") + c.names[1]);
    const ZlibProbe probe = ProbeZlib(c.names);
    EXPECT_EQ(probe.libraryName, c.name);
    EXPECT_EQ(probe.libraryNumber, c.number);
    EXPECT_EQ(probe.hasCompress2, c.hasCompress2);
    // ProbeZlib frees every library it loads, so none of these first names, all other than
    // zlib1.dll, may still be in the process.
    EXPECT_EQ(GetModuleHandleA(c.names[0]) == nullptr, std::string(c.names[0]) != "zlib1.dll")
        << "the probe frees what it loaded";
  }
}

TEST(ZlibProbe, NoneFoundNamesZlibDll) {
  const char* const none[] = {"zmissing1.dll", "zlib.dll"};
  const ZlibProbe probe = ProbeZlib(none);
  EXPECT_FALSE(probe.found());
  // With nothing found, libraryName keeps the last name tried.
  EXPECT_EQ(probe.libraryName, "zlib.dll");
}

TEST(ZlibBinding, CallsReachTheLibrary) {
  const zlibBinding zlib = zlibBinding::Bind();
  if (zlib.libraryNumber() == 0) GTEST_SKIP() << "no zlib on this system";
  const std::string text = "123456789";
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  const ZlibCall crc = zlib.crc32(bytes);
  ASSERT_FALSE(crc.error);
  EXPECT_EQ(crc.value, 0xCBF43926u);

  // Nine bytes compress into well under 64. packedLength comes back as the bytes zlib produced and
  // bounds the span given to uncompress.
  std::vector<std::uint8_t> packed(64);
  std::size_t packedLength = packed.size();
  const ZlibCall deflated =
      zlib.hasCompress2() ? zlib.compress2(packed, packedLength, bytes, 9) : zlib.compress(packed, packedLength, bytes);
  ASSERT_TRUE(deflated.succeeded());
  std::vector<std::uint8_t> unpacked(text.size());
  std::size_t unpackedLength = unpacked.size();
  ASSERT_TRUE(zlib.uncompress(unpacked, unpackedLength, std::span<const std::uint8_t>(packed.data(), packedLength))
                  .succeeded());
  EXPECT_EQ(std::string(unpacked.begin(), unpacked.begin() + unpackedLength), text);

  // With room for 2 of the 9 bytes, zlib is reached and returns a nonzero status, so error stays
  // empty while succeeded() is false.
  std::size_t tooSmall = 2;
  const ZlibCall failed =
      zlib.uncompress(unpacked, tooSmall, std::span<const std::uint8_t>(packed.data(), packedLength));
  EXPECT_FALSE(failed.error);
  EXPECT_FALSE(failed.succeeded()) << "zlib's own failure is a failed call";
}

TEST(ZlibBinding, CallsThatCannotReachZlibCarryTheirErrors) {
  const char* const none[] = {"zmissing1.dll"};
  const zlibBinding missing = zlibBinding::Bind(none);
  const ZlibCall notLoaded = missing.crc32({});
  ASSERT_TRUE(notLoaded.error);
  EXPECT_EQ(notLoaded.error->number, kErrDllNotLoaded);
  EXPECT_EQ(notLoaded.error->source, "cCDECL");
  EXPECT_EQ(notLoaded.error->description, "DLL not loaded");

  const char* const fake[] = {"zfake_crc.dll"};
  const zlibBinding partial = zlibBinding::Bind(fake);
  std::vector<std::uint8_t> out(16);
  std::size_t length = out.size();
  // zfake_crc.dll loads but has no compress2, so entry() fails on the export rather than on the
  // library.
  const ZlibCall noExport = partial.compress2(out, length, {}, 9);
  ASSERT_TRUE(noExport.error);
  EXPECT_EQ(noExport.error->number, kErrFunctionNotFound);
  EXPECT_EQ(noExport.error->description, "Failed to locate function: compress2");
  EXPECT_FALSE(noExport.succeeded());
  // crc32 of an empty span still calls the library once, so this value comes from zfake_crc.dll's
  // own crc32.
  EXPECT_EQ(partial.crc32({}).value, 0xC0FFEEu) << "bound to the named library";
}

TEST(DllExportExists, NeedsLibraryAndExport) {
  EXPECT_TRUE(DllExportExists("kernel32.dll", "GetProcAddress"));
  EXPECT_FALSE(DllExportExists("kernel32.dll", "NoSuchExport"));
  EXPECT_FALSE(DllExportExists("zmissing1.dll", "crc32"));
}

}  // namespace
}  // namespace imaging
