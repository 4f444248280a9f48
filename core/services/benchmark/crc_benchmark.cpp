// CRC-32 throughput of clsCRC against zlib's crc32: a 256 MiB buffer, a
// 256 MiB file, and 4,000 small files as a package check meets them. Over files
// both sides read the same way (unbuffered, one block kept between files, reads
// of 64 KiB growing to 1 MiB), so only the CRC code differs.
// Usage: crc_benchmark [path of zlib1.dll] [scratch folder]; both sides run in
// alternating rounds, with min, median and their ratio printed. The files are
// written and read directly: the reads are what is measured.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "core/services/crc.h"
#include "tests/support/benchmark_rounds.h"

namespace {

using ZlibCrc32 = unsigned long(__cdecl*)(unsigned long, const unsigned char*, unsigned int);

constexpr std::size_t kSize = 256u << 20;
// The same read sizes as clsCRC::CalculateFile.
constexpr std::size_t kFileBlock = 1u << 20;
constexpr std::size_t kFirstRead = 64u << 10;
constexpr int kSmallFiles = 4000;
constexpr int kRounds = 5;

std::uint32_t zlibOverFile(ZlibCrc32 crc32, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return 0;
  std::setvbuf(file, nullptr, _IONBF, 0);
  static std::vector<unsigned char> block;
  unsigned long value = 0;
  for (std::size_t request = kFirstRead;; request = std::min(request * 4, kFileBlock)) {
    if (block.size() < request) block.resize(request);
    const std::size_t got = std::fread(block.data(), 1, request, file);
    if (got > 0) value = crc32(value, block.data(), static_cast<unsigned int>(got));
    if (got < request) break;
  }
  std::fclose(file);
  return static_cast<std::uint32_t>(value);
}

bool writeFile(const std::string& path, const unsigned char* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dll = argc > 1 ? argv[1] : "zlib1.dll";
  const std::string scratch = argc > 2 ? argv[2] : ".";
  HMODULE zlib = LoadLibraryA(dll.c_str());
  auto crc32 = zlib ? reinterpret_cast<ZlibCrc32>(reinterpret_cast<void*>(GetProcAddress(zlib, "crc32"))) : nullptr;
  if (crc32 == nullptr) {
    std::fprintf(stderr, "cannot load crc32 from %s\n", dll.c_str());
    return 1;
  }

  std::vector<unsigned char> buffer(kSize);
  std::mt19937_64 random(42);
  for (std::size_t i = 0; i < kSize; i += 8) {
    const std::uint64_t word = random();
    for (int b = 0; b < 8; ++b) buffer[i + b] = static_cast<unsigned char>(word >> (8 * b));
  }
  const auto expected = static_cast<std::uint32_t>(crc32(0, buffer.data(), static_cast<unsigned int>(kSize)));

  core::clsCRC crc;
  crc.Algorithm(1);
  velmora::bench::compare(
      "buffer", "clsCRC", "zlib crc32", kRounds,
      [&] { return static_cast<std::uint32_t>(crc.CalculateBytes(buffer)) == expected; },
      [&] { return crc32(0, buffer.data(), static_cast<unsigned int>(kSize)) == expected; });

  const std::string path = scratch + "\\crc_benchmark.bin";
  std::error_code error;
  if (writeFile(path, buffer.data(), buffer.size())) {
    velmora::bench::compare(
        "file", "clsCRC::CalculateFile", "zlib crc32 over the same reads", kRounds,
        [&] {
          return static_cast<std::uint32_t>(crc.CalculateFile(*core::Path::from(path), error).value_or(0)) == expected;
        },
        [&] { return zlibOverFile(crc32, path) == expected; });
  }
  DeleteFileA(path.c_str());

  // Sizes spread as in a real application folder: most files a few KiB, some larger.
  const std::string folder = scratch + "\\crc_benchmark_files";
  CreateDirectoryA(folder.c_str(), nullptr);
  std::vector<std::string> names;
  std::vector<std::uint32_t> sums;
  std::size_t offset = 0;
  for (int i = 0; i < kSmallFiles; ++i) {
    const std::size_t size = 200 + static_cast<std::size_t>(random() % (i % 10 == 0 ? 200000 : 12000));
    if (offset + size > kSize) offset = 0;
    names.push_back(folder + "\\f" + std::to_string(i) + ".dat");
    if (!writeFile(names.back(), buffer.data() + offset, size)) return 1;
    sums.push_back(static_cast<std::uint32_t>(crc32(0, buffer.data() + offset, static_cast<unsigned int>(size))));
    offset += size;
  }
  velmora::bench::compare(
      "4000 small files", "clsCRC::CalculateFile", "zlib crc32 over the same reads", kRounds,
      [&] {
        bool ok = true;
        for (std::size_t i = 0; i < names.size(); ++i) {
          core::clsCRC perFile;
          ok = static_cast<std::uint32_t>(perFile.CalculateFile(*core::Path::from(names[i]), error).value_or(0)) ==
                   sums[i] &&
               ok;
        }
        return ok;
      },
      [&] {
        bool ok = true;
        for (std::size_t i = 0; i < names.size(); ++i) ok = zlibOverFile(crc32, names[i]) == sums[i] && ok;
        return ok;
      });
  for (const auto& name : names) DeleteFileA(name.c_str());
  RemoveDirectoryA(folder.c_str());
  return 0;
}
