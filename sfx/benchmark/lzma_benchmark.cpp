// Run by hand: our LZMA decoder against the reference one, each through its
// stage as the module reads it (1 MiB at a time), on every LZMA or LZMA2
// folder of the archives given, in alternating rounds; both outputs must have
// the same CRC. Built with the module's compiler and flags (run it under Wine).
//   lzma_benchmark.exe <rounds> <archive.7z>...
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "sfx/archive.h"
#include "sfx/crc32.h"
#include "sfx/lzma_stage.h"
#include "sfx/tests/reference_lzma_stage.h"
#include "tests/support/benchmark_rounds.h"

namespace {

std::vector<uint8_t> readFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

struct Stream {
  bool lzma2 = false;
  std::vector<uint8_t> properties;
  uint64_t outSize = 0;
  const uint8_t* packed = nullptr;
  uint64_t packedSize = 0;
};

// The output's CRC, or nothing when the stage refused the stream.
template <typename StageType>
bool decode(const Stream& stream, uint32_t& crc) {
  sfx::MemorySource source(stream.packed, size_t(stream.packedSize));
  std::unique_ptr<sfx::Stage> stage;
  const auto format = stream.lzma2 ? StageType::Format::Lzma2 : StageType::Format::Lzma;
  if (StageType::create(format, stream.properties, stream.outSize,
                        std::make_unique<sfx::PackStage>(source, 0, stream.packedSize), stage)
          .failed())
    return false;
  static std::vector<uint8_t> buffer(1 << 20);
  crc = 0;
  uint64_t total = 0;
  for (size_t got = 1; got > 0;) {
    if (!stage->read(buffer.data(), buffer.size(), got)) return false;
    crc = sfx::crc32Update(crc, buffer.data(), got);
    total += got;
  }
  return total == stream.outSize;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: lzma_benchmark <rounds> <archive.7z>...\n");
    return 2;
  }
  const int rounds = std::atoi(argv[1]);
  for (int i = 2; i < argc; ++i) {
    const std::vector<uint8_t> bytes = readFile(argv[i]);
    sfx::MemorySource source(bytes);
    sfx::Archive archive;
    if (bytes.empty() || sfx::readArchive(source, 0, archive).failed()) {
      std::fprintf(stderr, "%s: not a 7z archive\n", argv[i]);
      return 1;
    }
    for (size_t f = 0; f < archive.folders.size(); ++f) {
      const sfx::Folder& folder = archive.folders[f];
      if (folder.coders.size() != 1 || folder.packedStreams.size() != 1) continue;
      const std::vector<uint8_t>& id = folder.coders[0].methodId;
      const bool lzma2 = id == std::vector<uint8_t>{0x21};
      if (!lzma2 && id != std::vector<uint8_t>{0x03, 0x01, 0x01}) continue;
      size_t packIndex = 0;
      for (size_t g = 0; g < f; ++g) packIndex += archive.folders[g].packedStreams.size();
      const Stream stream{lzma2, folder.coders[0].properties, folder.unpackSize(),
                          bytes.data() + archive.packOffsets[packIndex], archive.packSizes[packIndex]};
      uint32_t ourCrc = 0, theirCrc = 0;
      auto ours = [&] { return decode<sfx::LzmaStage>(stream, ourCrc); };
      auto theirs = [&] {
        uint32_t crc = 0;
        const bool ok = decode<sfx::test::ReferenceLzmaStage>(stream, crc);
        theirCrc = crc;
        return ok && crc == ourCrc;
      };
      const std::string what = std::string(lzma2 ? "LZMA2 " : "LZMA ") + std::to_string(stream.outSize >> 10) + " KiB";
      std::printf("%s, folder %zu:\n", argv[i], f);
      if (!velmora::bench::compare(what.c_str(), "ours", "reference", rounds, ours, theirs)) return 1;
    }
  }
  return 0;
}
