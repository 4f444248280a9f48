// CRC-32 throughput of clsCRC against zlib's crc32, over a 256 MiB buffer and a 256 MiB file.
// Usage: crc_benchmark [path of zlib1.dll] [scratch folder]; prints MiB/s and the ratio.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "core/services/crc.h"

namespace {

using ZlibCrc32 = unsigned long(__cdecl*)(unsigned long, const unsigned char*, unsigned int);

constexpr std::size_t kSize = 256u << 20;
constexpr std::size_t kFileBlock = 1u << 20;

// The best of three runs, so a stray pause of the machine does not decide the ratio.
template <class Work>
double mebibytesPerSecond(Work work) {
  double best = 0;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    best = std::max(best, static_cast<double>(kSize) / (1 << 20) / seconds);
  }
  return best;
}

void report(const char* what, double ours, double zlib, std::uint32_t ourValue, std::uint32_t zlibValue) {
  std::printf("%-7s clsCRC %8.0f MiB/s   zlib %8.0f MiB/s   ratio %.2f   %s\n", what, ours, zlib, ours / zlib,
              ourValue == zlibValue ? "values equal" : "VALUES DIFFER");
}

std::uint32_t zlibOverFile(ZlibCrc32 crc32, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return 0;
  std::vector<unsigned char> block(kFileBlock);
  unsigned long value = 0;
  std::size_t got;
  while ((got = std::fread(block.data(), 1, block.size(), file)) > 0) {
    value = crc32(value, block.data(), static_cast<unsigned int>(got));
  }
  std::fclose(file);
  return static_cast<std::uint32_t>(value);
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

  core::clsCRC crc;
  crc.Algorithm(1);
  std::uint32_t ours = 0;
  std::uint32_t theirs = 0;
  const double oursBuffer = mebibytesPerSecond([&] { ours = static_cast<std::uint32_t>(crc.CalculateBytes(buffer)); });
  const double zlibBuffer = mebibytesPerSecond(
      [&] { theirs = static_cast<std::uint32_t>(crc32(0, buffer.data(), static_cast<unsigned int>(kSize))); });
  report("buffer", oursBuffer, zlibBuffer, ours, theirs);

  const std::string path = scratch + "\\crc_benchmark.bin";
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(buffer.data(), 1, buffer.size(), file);
    std::fclose(file);
  }
  std::error_code error;
  // A first pass brings the file into the cache for both readers.
  theirs = zlibOverFile(crc32, path);
  const double oursFile =
      mebibytesPerSecond([&] { ours = static_cast<std::uint32_t>(crc.CalculateFile(path, error).value_or(0)); });
  const double zlibFile = mebibytesPerSecond([&] { theirs = zlibOverFile(crc32, path); });
  report("file", oursFile, zlibFile, ours, theirs);
  DeleteFileA(path.c_str());
  return 0;
}
