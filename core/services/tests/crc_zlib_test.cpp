// CRC-32 equals zlib's crc32 from zlib1.dll on every input tried.
#include <windows.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/services/crc.h"

namespace {

using ZlibCrc32 = unsigned long(__cdecl*)(unsigned long, const unsigned char*, unsigned int);

TEST(Crc, EqualsZlibCrc32) {
  // Found by the usual DLL search; the test fails at once if the library is not there.
  HMODULE zlib = LoadLibraryA("zlib1.dll");
  ASSERT_NE(zlib, nullptr);
  // GetProcAddress's result goes through void* to become the typed function pointer.
  auto crc32 = reinterpret_cast<ZlibCrc32>(reinterpret_cast<void*>(GetProcAddress(zlib, "crc32")));
  ASSERT_NE(crc32, nullptr);

  std::mt19937 random(2024);
  std::vector<unsigned char> data(1 << 20);
  for (auto& b : data) b = static_cast<unsigned char>(random());
  core::clsCRC crc;
  crc.Algorithm(1);
  const std::size_t sizes[] = {0, 1, 9, 15, 16, 63, 64, 65, 127, 128, 1000, 4097, 65536, 1 << 20};
  for (std::size_t size : sizes) {
    // A random start of 0 to 15 varies the alignment, and the length is clipped so that the 1 MiB
    // case stays inside the buffer.
    const std::size_t offset = random() % 16;
    const std::size_t length = std::min(size, data.size() - offset);
    EXPECT_EQ(static_cast<std::uint32_t>(crc.CalculateBytes({data.data() + offset, length})),
              crc32(0, data.data() + offset, static_cast<unsigned int>(length)))
        << length;
  }
  const unsigned char digits[] = "123456789";
  // digits holds ten bytes with its terminator; only nine go to zlib.
  EXPECT_EQ(crc.CalculateString("123456789"), static_cast<std::int32_t>(crc32(0, digits, 9)));
  FreeLibrary(zlib);
}

}  // namespace
