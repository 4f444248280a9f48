// Executables packed at the archiver's highest level go through BCJ2, split
// into four streams; they unpack byte for byte, however the streams arrive.
#include <gtest/gtest.h>

#include "sfx/bcj2.h"
#include "sfx/lzma_stage.h"
#include "sfx/tests/bcj2_input.h"
#include "sfx/tests/test_archives.h"
#include "tests/support/fuzz_seeds.h"
#include "tests/support/test_paths.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace sfx::test {
namespace {

const std::vector<uint8_t> kBcj2Id = {0x03, 0x03, 0x01, 0x1B};

// This test program: real machine code, which the archiver sends through BCJ2.
std::vector<uint8_t> ownImage() {
#ifdef _WIN32
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return readBytes(fs::path(path));
#else
  return readBytes(fs::read_symlink("/proc/self/exe"));
#endif
}

std::vector<uint8_t> drain(Stage& stage) {
  std::vector<uint8_t> out;
  uint8_t chunk[4096];
  for (size_t got = 1; got > 0;) {
    if (!stage.read(chunk, sizeof chunk, got)) return {};
    out.insert(out.end(), chunk, chunk + got);
  }
  return out;
}

// A stage over bytes that hands them out one to seven at a time, so that
// every instruction and range-coder byte lands across read boundaries.
class TrickleStage : public Stage {
 public:
  explicit TrickleStage(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  bool read(uint8_t* out, size_t want, size_t& got) override {
    next_ = next_ % 7 + 1;
    got = std::min({want, next_, bytes_.size() - at_});
    std::copy_n(bytes_.begin() + std::ptrdiff_t(at_), got, out);
    at_ += got;
    return true;
  }

 private:
  std::vector<uint8_t> bytes_;
  size_t at_ = 0;
  size_t next_ = 0;
};

// The folder holding a BCJ2 coder and that coder's index, if any.
std::pair<const Folder*, size_t> bcj2Folder(const Archive& archive) {
  for (const Folder& folder : archive.folders)
    for (size_t c = 0; c < folder.coders.size(); ++c)
      if (folder.coders[c].methodId == kBcj2Id) return {&folder, c};
  return {nullptr, 0};
}

uint32_t firstInStream(const Folder& folder, size_t coder) {
  uint32_t first = 0;
  for (size_t c = 0; c < coder; ++c) first += folder.coders[c].inStreams;
  return first;
}

// The BCJ2 coder's four inputs, those behind an LZMA coder unpacked; every
// coder of such a folder has one out-stream, so out-stream n is coder n's.
Bcj2Input bcj2InputsOf(ByteSource& source, const Archive& archive, const Folder& folder, size_t bcj2) {
  Bcj2Input input;
  input.outSize = folder.unpackSizes[bcj2];
  auto packStage = [&](uint32_t inIndex) -> std::unique_ptr<Stage> {
    for (size_t k = 0; k < folder.packedStreams.size(); ++k)
      if (folder.packedStreams[k] == inIndex) {
        const size_t pack = folder.firstPackStream + k;
        return std::make_unique<PackStage>(source, archive.packOffsets[pack], archive.packSizes[pack]);
      }
    return nullptr;
  };
  for (uint32_t i = 0; i < 4; ++i) {
    const uint32_t inIndex = firstInStream(folder, bcj2) + i;
    std::unique_ptr<Stage> stage = packStage(inIndex);
    for (const BindPair& pair : folder.bindPairs) {
      if (pair.inIndex != inIndex) continue;
      const Coder& coder = folder.coders[pair.outIndex];
      const auto format = coder.methodId.size() == 1 ? LzmaStage::Format::Lzma2 : LzmaStage::Format::Lzma;
      EXPECT_FALSE(LzmaStage::create(format, coder.properties, folder.unpackSizes[pair.outIndex],
                                     packStage(firstInStream(folder, pair.outIndex)), stage)
                       .failed());
    }
    if (stage) input.streams[i] = drain(*stage);
  }
  return input;
}

TEST(Bcj2, ExecutablesAtTheHighestLevelUnpackByteForByte) {
  const fs::path work = velmora::test::scratchFolder("sfx_bcj2_tree");
  const std::vector<uint8_t> image = ownImage();
  ASSERT_GT(image.size(), 100000u);
  writeBytes(work / "in" / "install.exe", image);
  // Cut at an odd length, so the last instructions are cut short too.
  writeBytes(work / "in" / "bin" / "tool.dll", std::vector<uint8_t>(image.begin(), image.begin() + 77777));
  writeText(work / "in" / "readme.txt", "not code");
  const fs::path archiveFile = work / "max.7z";
  ASSERT_TRUE(makeArchive(archiveFile, {work / "in" / "install.exe", work / "in" / "bin", work / "in" / "readme.txt"},
                          "-mx=9"));

  const std::vector<uint8_t> bytes = readBytes(archiveFile);
  MemorySource source(bytes);
  Archive archive;
  ASSERT_FALSE(readArchive(source, 0, archive).failed());
  ASSERT_NE(bcj2Folder(archive).first, nullptr) << "the archiver did not use BCJ2";
  const fs::path out = work / "out";
  fs::create_directories(out);
  DiskTree tree(out);
  ASSERT_FALSE(unpackAll(source, archive, tree, nullptr).failed());
  EXPECT_EQ(snapshot(out), snapshot(work / "in"));
}

TEST(Bcj2, StreamsArrivingInPiecesGiveTheSameBytes) {
  const fs::path work = velmora::test::scratchFolder("sfx_bcj2_pieces");
  const std::vector<uint8_t> image = ownImage();
  const std::vector<uint8_t> code(image.begin(), image.begin() + std::min<size_t>(image.size(), 60000));
  writeBytes(work / "in" / "code.exe", code);
  const fs::path archiveFile = work / "bcj2.7z";
  ASSERT_TRUE(makeArchive(archiveFile, {work / "in" / "code.exe"}, "-mf=BCJ2"));
  const std::vector<uint8_t> bytes = readBytes(archiveFile);
  MemorySource source(bytes);
  Archive archive;
  ASSERT_FALSE(readArchive(source, 0, archive).failed());
  const auto [folder, bcj2Coder] = bcj2Folder(archive);
  ASSERT_NE(folder, nullptr);
  const Bcj2Input input = bcj2InputsOf(source, archive, *folder, bcj2Coder);
  ASSERT_FALSE(input.streams[1].empty()) << "no CALL was moved out";
  const std::vector<uint8_t> seed = bytesOf(input);
  velmora::test::writeSeed("sfx_bcj2", "code.bin",
                           std::string_view(reinterpret_cast<const char*>(seed.data()), seed.size()));

  std::array<std::unique_ptr<Stage>, 4> stages;
  for (size_t i = 0; i < 4; ++i) stages[i] = std::make_unique<TrickleStage>(input.streams[i]);
  Bcj2Stage bcj2(std::move(stages), input.outSize);
  std::vector<uint8_t> out;
  for (size_t got = 1; got > 0;) {
    uint8_t chunk[3];  // smaller than a target, so targets are handed out across reads
    ASSERT_TRUE(bcj2.read(chunk, sizeof chunk, got));
    out.insert(out.end(), chunk, chunk + got);
  }
  EXPECT_TRUE(out == code);
}

TEST(Bcj2, StreamsCutShortAreRefused) {
  const std::vector<uint8_t> main(100, 0xE8);
  for (size_t cut : {0, 1, 2, 3}) {
    SCOPED_TRACE(cut);
    Bcj2Input input;
    input.outSize = 100;
    input.streams[0] = main;
    // A range coder stream that says "moved" for every candidate, with too few targets.
    input.streams[3] = std::vector<uint8_t>(5 + cut, 0xFF);
    input.streams[1] = std::vector<uint8_t>(4 * cut, 0);
    std::array<std::unique_ptr<Stage>, 4> stages;
    for (size_t i = 0; i < 4; ++i) stages[i] = std::make_unique<TrickleStage>(input.streams[i]);
    Bcj2Stage bcj2(std::move(stages), input.outSize);
    uint8_t out[200];
    bool ok = true;
    for (size_t got = 1; ok && got > 0;) ok = bcj2.read(out, sizeof out, got);
    EXPECT_FALSE(ok);
  }
}

}  // namespace
}  // namespace sfx::test
