// An archive of one folder is decoded on workers ahead of the writing; when
// its LZMA2 stream starts afresh at several points (the archiver's blocks),
// in parts side by side, joined in order; an LZMA or LZMA2 stream that does
// not split is one part, its x86 filter run by the writer. Either way: the
// same bytes, and for damage the same verdict, as one decoder where the files
// are written.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "sfx/entry_path.h"
#include "sfx/lzma2_parts.h"
#include "sfx/tests/standard_threads.h"
#include "sfx/tests/test_archives.h"
#include "tests/support/test_paths.h"

namespace sfx::test {
namespace {

// Compressible data with a stretch of noise, so that one block is stored
// chunks only and the next starts with a stored chunk.
std::vector<uint8_t> dataWithNoise(size_t size, uint32_t seed) {
  std::vector<uint8_t> bytes = mixedBytes(size, seed);
  std::mt19937 noise(seed);
  for (size_t i = size / 3; i < size / 3 + size / 5; ++i) bytes[i] = uint8_t(noise());
  return bytes;
}

struct SplitArchive {
  std::vector<uint8_t> bytes;
  Archive archive;
  size_t parts = 0;
};

// Three files in one folder (of the archive) whose stream restarts at every
// block of the archiver, as the switches set it.
SplitArchive makeSplitArchive(const fs::path& work, const std::string& switches) {
  fs::remove_all(work / "in");
  writeBytes(work / "in" / "tree" / "app.bin", mixedBytes(300000, 31));
  writeBytes(work / "in" / "tree" / "data.bin", dataWithNoise(1200000, 32));
  writeBytes(work / "in" / "tree" / "tail.bin", mixedBytes(500000, 33));
  const fs::path archiveFile = work / "split.7z";
  fs::remove(archiveFile);
  SplitArchive result;
  if (!makeArchive(archiveFile, {work / "in" / "tree"}, switches)) return result;
  result.bytes = readBytes(archiveFile);
  MemorySource source(result.bytes);
  if (readArchive(source, 0, result.archive).failed() || result.archive.folders.size() != 1) return result;
  Lzma2Split split;
  splitLzma2(source, result.archive, 0, split);
  result.parts = split.parts();
  return result;
}

UnpackProblem unpackInto(const std::vector<uint8_t>& bytes, OutputTree& tree, unsigned cores) {
  MemorySource source(bytes);
  Archive archive;
  if (UnpackProblem p = readArchive(source, 0, archive); p.failed()) return p;
  StandardThreads threads(cores);
  return unpackAll(source, archive, tree, nullptr, &threads);
}

UnpackProblem unpack(const std::vector<uint8_t>& bytes, const fs::path& out, unsigned cores) {
  fs::remove_all(out);
  fs::create_directories(out);
  DiskTree tree(out);
  return unpackInto(bytes, tree, cores);
}

struct Case {
  const char* switches;
  bool split;
};
// Blocks of 128 KiB, alone and before the x86 filter; and one block of LZMA2
// or one LZMA stream, decoded whole on one worker, the filter and the folder's
// CRC where the files are written.
const Case kCases[] = {{"-m0=LZMA2:d=64k:c=128k", true},
                       {"-mf=BCJ -m0=LZMA2:d=64k:c=128k", true},
                       {"-mf=BCJ -m0=LZMA2:d=1m", false},
                       {"-mf=BCJ -m0=LZMA:d=1m", false},
                       {"-m0=LZMA:d=1m", false}};

TEST(OneFolder, DecodedAheadOfTheWritingGivesTheSameBytes) {
  const fs::path work = velmora::test::scratchFolder("sfx_split_join");
  // Small split streams seed the fuzzers, which compare these paths with one
  // decoder: three blocks of 16 KiB, the middle one stored chunks only (blocks
  // smaller than the data's repeats would all be stored).
  writeBytes(work / "seed" / "install.exe", dataWithNoise(48000, 34));
  const std::pair<const char*, const char*> seeds[] = {{"-m0=LZMA2:d=16k:c=16k", "split.7z"},
                                                       {"-mf=BCJ -m0=LZMA2:d=16k:c=16k", "split_bcj.7z"}};
  for (const auto& [switches, name] : seeds) {
    ASSERT_TRUE(makeArchive(work / "seed" / name, {work / "seed" / "install.exe"}, switches));
    saveSeed(work / "seed" / name, name);
  }
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.switches);
    const SplitArchive split = makeSplitArchive(work, c.switches);
    ASSERT_EQ(split.archive.folders.size(), 1u);
    // Unsplit streams are one part: only the decoding runs on the worker.
    ASSERT_GE(split.parts, c.split ? 5u : 1u) << "the archiver wrote fewer blocks than asked";
    ASSERT_EQ(split.parts > 1, c.split);
    // One core decodes where the files are written; more decode ahead of it.
    for (unsigned cores : {1u, 2u, 5u}) {
      SCOPED_TRACE(cores);
      const fs::path out = work / ("out" + std::to_string(cores));
      ASSERT_FALSE(unpack(split.bytes, out, cores).failed());
      EXPECT_EQ(snapshot(out), snapshot(work / "in"));
    }
  }
}

// Damage anywhere in the stream, in a chunk header or in compressed data,
// in the first part, a middle one or the last: the same verdict as decoding
// the stream whole where the files are written, including which file a CRC
// mismatch names.
TEST(OneFolder, DamageGivesTheVerdictOfOneDecoder) {
  const fs::path work = velmora::test::scratchFolder("sfx_split_damage");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.switches);
    const SplitArchive split = makeSplitArchive(work, c.switches);
    ASSERT_EQ(split.archive.folders.size(), 1u);
    ASSERT_EQ(split.parts > 1, c.split);
    const uint64_t start = split.archive.packOffsets[0], size = split.archive.packSizes[0];
    int damaged = 0;
    for (int step = 1; step < 24; ++step) {
      std::vector<uint8_t> bad = split.bytes;
      const size_t at = size_t(start + size * uint64_t(step) / 24);
      bad[at] ^= uint8_t(0x10 + step);
      SCOPED_TRACE(at);
      const UnpackProblem serial = unpack(bad, work / "serial", 1);
      for (unsigned cores : {2u, 4u}) {
        const UnpackProblem parallel = unpack(bad, work / "parallel", cores);
        EXPECT_EQ(int(parallel.status), int(serial.status));
        EXPECT_EQ(toUtf8(parallel.entry), toUtf8(serial.entry));
      }
      damaged += serial.failed();
    }
    EXPECT_GT(damaged, 12);
  }
}

// Counts the bytes read, to tell whether a stream's chunk headers were walked.
class CountingSource : public MemorySource {
 public:
  using MemorySource::MemorySource;
  bool readAt(uint64_t offset, void* buffer, size_t count) override {
    read += count;
    return MemorySource::readAt(offset, buffer, count);
  }
  uint64_t read = 0;
};

// The archiver starts a block every four dictionaries: a stream longer than
// that is walked and split at its blocks; one within it is one part, and its
// headers are not read (that would read the whole stream before any decoder
// starts).
TEST(OneFolder, OnlyAStreamLongerThanTheArchiversBlockIsWalked) {
  const fs::path work = velmora::test::scratchFolder("sfx_split_walk");
  std::vector<uint8_t> noise(1500000);
  std::mt19937 random(51);
  for (uint8_t& byte : noise) byte = uint8_t(random());
  writeBytes(work / "in" / "tree" / "noise.bin", noise);
  writeBytes(work / "in" / "tree" / "app.bin", mixedBytes(1700000, 52));
  struct Walk {
    const char* switches;
    bool walked;
  };
  // With -mmt=4 the archiver compresses in blocks whatever the machine's cores:
  // of 1 MiB, and of 4 MiB, more than the 3.2 MB of the tree.
  const Walk walks[] = {{"-mmt=4 -m0=LZMA2:d=256k", true}, {"-mmt=4 -mf=BCJ -m0=LZMA2:d=1m", false}};
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.switches);
    const fs::path archiveFile = work / "walk.7z";
    fs::remove(archiveFile);
    ASSERT_TRUE(makeArchive(archiveFile, {work / "in" / "tree"}, w.switches));
    const std::vector<uint8_t> bytes = readBytes(archiveFile);
    CountingSource source(bytes);
    Archive archive;
    ASSERT_FALSE(readArchive(source, 0, archive).failed());
    ASSERT_EQ(archive.folders.size(), 1u);
    ASSERT_GT(archive.packSizes[0], 1u << 20) << "a stream within one read is walked anyway";
    source.read = 0;
    Lzma2Split split;
    splitLzma2(source, archive, 0, split);
    EXPECT_EQ(source.read != 0, w.walked);
    EXPECT_EQ(split.parts() > 1, w.walked);
    ASSERT_FALSE(unpack(bytes, work / "out", 3).failed());
    EXPECT_EQ(snapshot(work / "out"), snapshot(work / "in"));
  }
}

// Keeps what it is given, taking its time over each write, so that the
// decoders run as far ahead of the writing as they may.
class SlowTree : public OutputTree {
 public:
  std::map<std::u16string, std::string> files;

  bool makeFolder(const std::u16string&) override { return true; }
  std::unique_ptr<OutputFile> createFile(const std::u16string& path) override {
    return std::make_unique<File>(files[path]);
  }

 private:
  class File : public OutputFile {
   public:
    explicit File(std::string& bytes) : bytes_(bytes) {}
    bool write(const uint8_t* data, size_t size) override {
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
      bytes_.append(reinterpret_cast<const char*>(data), size);
      return true;
    }
    bool close(const FileDetails&) override { return true; }

   private:
    std::string& bytes_;
  };
};

// A dictionary of many blocks is not copied out: the writer reads the bytes
// where the decoder holds them. With the writer lagging, the decoder goes
// ahead only as far as it leaves what the writer has yet to take, through
// more than two rounds of its dictionary, and a folder decoded ahead of the
// one being written waits the same way; damage still gives the verdict of
// one decoder.
TEST(OneFolder, ALargeDictionaryReadInPlaceKeepsWhatTheWriterHasYetToTake) {
  const fs::path work = velmora::test::scratchFolder("sfx_in_place");
  const std::map<std::string, std::vector<uint8_t>> files = {{"first.bin", mixedBytes(13 << 20, 41)},
                                                             {"second.bin", mixedBytes(13 << 20, 43)},
                                                             {"small.bin", mixedBytes(70000, 42)}};
  for (const auto& [name, bytes] : files) writeBytes(work / "in" / "tree" / name, bytes);
  // A 10 MiB dictionary keeps eight blocks' worth for the writer: one stream
  // of the three files, and a folder for each (the lowest level makes them
  // quickly).
  for (const char* switches : {"-mx=1 -mmt=1 -mf=BCJ -m0=LZMA2:d=10m", "-mx=1 -mmt=1 -ms=1f -m0=LZMA2:d=10m"}) {
    SCOPED_TRACE(switches);
    const fs::path archiveFile = work / "big.7z";
    fs::remove(archiveFile);
    ASSERT_TRUE(makeArchive(archiveFile, {work / "in" / "tree"}, switches));
    const std::vector<uint8_t> bytes = readBytes(archiveFile);
    for (unsigned cores : {2u, 3u}) {
      SlowTree tree;
      ASSERT_FALSE(unpackInto(bytes, tree, cores).failed());
      for (const auto& [name, data] : files) {
        const std::string path = "tree\\" + name;
        EXPECT_TRUE(tree.files[std::u16string(path.begin(), path.end())] == std::string(data.begin(), data.end()))
            << name;
      }
    }
    MemorySource source(bytes);
    Archive archive;
    ASSERT_FALSE(readArchive(source, 0, archive).failed());
    const uint64_t start = archive.packOffsets[0], size = archive.packOffsets.back() + archive.packSizes.back() - start;
    for (int step : {1, 5, 7}) {
      std::vector<uint8_t> bad = bytes;
      const size_t at = size_t(start + size * uint64_t(step) / 8);
      bad[at] ^= 0x55;
      SCOPED_TRACE(at);
      SlowTree serialTree, parallelTree;
      const UnpackProblem serial = unpackInto(bad, serialTree, 1);
      const UnpackProblem parallel = unpackInto(bad, parallelTree, 3);
      EXPECT_TRUE(serial.failed());
      EXPECT_EQ(int(parallel.status), int(serial.status));
      EXPECT_EQ(toUtf8(parallel.entry), toUtf8(serial.entry));
    }
  }
}

}  // namespace
}  // namespace sfx::test
