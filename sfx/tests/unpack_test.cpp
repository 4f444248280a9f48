// Archives made by the real archiver unpack to the same tree, byte for byte.
#include <gtest/gtest.h>

#include <atomic>
#include <set>

#include "sfx/bcj_x86.h"
#include "sfx/entry_path.h"
#include "sfx/folder_stream.h"
#include "sfx/lzma_stage.h"
#include "sfx/messages.h"
#include "sfx/tests/standard_threads.h"
#include "sfx/tests/test_archives.h"
#include "tests/support/test_paths.h"

namespace sfx::test {
namespace {

// What unpackArchive hands back: the first problem met and the folder it unpacked into.
struct Unpacked {
  UnpackProblem problem;
  fs::path folder;
};

// Reads the whole archive file into memory, reads its headers from offset 0, then unpacks every
// entry under `out`; both ports go straight to unpackAll, null ones included.
Unpacked unpackArchive(const fs::path& archiveFile, const fs::path& out, ThreadPort* threads = nullptr,
                       ThreadPort* writerThreads = nullptr) {
  const std::vector<uint8_t> bytes = readBytes(archiveFile);
  MemorySource source(bytes);
  Archive archive;
  fs::create_directories(out);
  Unpacked result{readArchive(source, 0, archive), out};
  // A header failure returns before any tree is made, leaving the output folder created but empty.
  if (result.problem.failed()) return result;
  DiskTree tree(out);
  result.problem = unpackAll(source, archive, tree, nullptr, threads, writerThreads);
  return result;
}

TEST(Unpack, PackageTreeFromSeveralArchiverRunsRoundTrips) {
  const fs::path work = velmora::test::scratchFolder("sfx_package_tree");
  const fs::path project = work / "project";
  writeText(project / "mainsettings.cfg", "My App\r\n1.0\r\n");
  writeText(project / "files.cfg", "");
  // Small files: the archive seeds the fuzzers, and each input decodes all of it.
  writeBytes(project / "install.exe", mixedBytes(7000, 1));
  writeBytes(project / "files" / "app.exe", mixedBytes(30000, 2));
  writeBytes(project / "files" / "bin" / "deep" / "lib.dll", mixedBytes(12000, 3));
  writeText(project / "files" / "empty.txt", "");
  fs::create_directories(project / "files" / "empty folder");
  // A non-ASCII name checks that the entry name reaches the disk and the snapshot key unchanged.
  writeText(project / "files" / fs::path(u8"r\u00e9sum\u00e9 \u00c6.txt"), "non-ASCII name");
  fs::create_directories(project / "packages");
  writeText(project / "settingsset" / "settings.cfg", "1\r\n");

  const fs::path archiveFile = work / "package.7z";
  // Six inputs mean six archiver runs, each adding its own blocks to one archive; folders go in as
  // whole trees.
  ASSERT_TRUE(makeArchive(archiveFile, {project / "mainsettings.cfg", project / "files.cfg", project / "install.exe",
                                        project / "files", project / "packages", project / "settingsset"}));
  saveSeed(archiveFile, "package_tree.7z");

  const std::vector<uint8_t> bytes = readBytes(archiveFile);
  MemorySource source(bytes);
  Archive archive;
  ASSERT_FALSE(readArchive(source, 0, archive).failed());
  EXPECT_GT(archive.folders.size(), 2u) << "each archiver run adds its own blocks";
  // The install.exe at the root must be found among the entries.
  EXPECT_FALSE(checkEntries(archive, u"install.exe").failed());

  // Decoded where the files are written, and on workers ahead of the writing;
  // written there, and by writer threads.
  for (unsigned cores : {1u, 2u, 4u}) {
    for (bool writers : {false, true}) {
      SCOPED_TRACE(std::to_string(cores) + (writers ? " cores, writer threads" : " cores"));
      // Both ports are made fresh for each run, and their destructors join any threads left.
      StandardThreads threads(cores), writerThreads(cores);
      // A separate output folder per run, so one run's files cannot stand in for another's.
      const fs::path out = work / ("out" + std::to_string(cores) + (writers ? "w" : ""));
      const Unpacked result = unpackArchive(archiveFile, out, &threads, writers ? &writerThreads : nullptr);
      ASSERT_FALSE(result.problem.failed());
      EXPECT_EQ(snapshot(result.folder), snapshot(project));
    }
  }
}

TEST(Unpack, FileOfTensOfMegabytesStreamsThroughTheDictionary) {
  const fs::path work = velmora::test::scratchFolder("sfx_large_file");
  writeBytes(work / "in" / "big.dat", mixedBytes(40u << 20, 7));
  writeBytes(work / "in" / "small.dat", mixedBytes(100000, 8));
  ASSERT_TRUE(makeArchive(work / "big.7z", {work / "in" / "big.dat", work / "in" / "small.dat"}));
  // On workers the large folder passes through many blocks of a bounded queue
  // while the small one waits decoded behind it.
  StandardThreads threads(2);
  // First without a port, then on two workers, into the same folder: ofstream truncates, so the
  // second run overwrites the first run's files.
  for (ThreadPort* port : {static_cast<ThreadPort*>(nullptr), static_cast<ThreadPort*>(&threads)}) {
    const Unpacked result = unpackArchive(work / "big.7z", work / "out", port);
    ASSERT_FALSE(result.problem.failed());
    EXPECT_TRUE(readBytes(work / "out" / "big.dat") == readBytes(work / "in" / "big.dat"));
    EXPECT_TRUE(readBytes(work / "out" / "small.dat") == readBytes(work / "in" / "small.dat"));
  }
}

// A tree that refuses its second file: the writer stops while workers are
// still decoding folders ahead of it.
class TreeFailingSecondFile : public DiskTree {
 public:
  using DiskTree::DiskTree;
  std::unique_ptr<OutputFile> createFile(const std::u16string& path) override {
    // The counter is a plain int, so this tree suits a single calling thread; the second call,
    // whatever its path, returns nullptr.
    return ++files_ == 2 ? nullptr : DiskTree::createFile(path);
  }

 private:
  int files_ = 0;
};

TEST(Unpack, WriterStoppingEndsTheWorkersAheadOfIt) {
  const fs::path work = velmora::test::scratchFolder("sfx_writer_stops");
  std::vector<fs::path> inputs;
  for (uint32_t i = 0; i < 4; ++i) {
    inputs.push_back(work / "in" / ("part" + std::to_string(i) + ".bin"));
    // Four 3 MiB inputs in four runs make four folders, so workers have folders to decode ahead of
    // the writer.
    writeBytes(inputs.back(), mixedBytes(3u << 20, 20 + i));
  }
  ASSERT_TRUE(makeArchive(work / "parts.7z", inputs));
  const std::vector<uint8_t> bytes = readBytes(work / "parts.7z");
  MemorySource source(bytes);
  Archive archive;
  ASSERT_FALSE(readArchive(source, 0, archive).failed());
  ASSERT_EQ(archive.folders.size(), 4u);
  StandardThreads threads(4);
  fs::create_directories(work / "out");
  TreeFailingSecondFile tree(work / "out");
  const UnpackProblem p = unpackAll(source, archive, tree, nullptr, &threads);
  EXPECT_EQ(p.status, UnpackStatus::WriteFailed);
  // The problem must name entries[1], the second entry, as every input here is a single file.
  EXPECT_EQ(p.entry, archive.entries[1].name);
}

// Refuses the files of the given names, from any thread.
class TreeFailingNames : public DiskTree {
 public:
  TreeFailingNames(fs::path root, std::set<std::u16string> failing)
      : DiskTree(std::move(root)), failing_(std::move(failing)) {}
  std::unique_ptr<OutputFile> createFile(const std::u16string& path) override {
    // Refused names are checked before counting, so created() counts only files handed on to
    // DiskTree.
    if (failing_.count(path) != 0) return nullptr;
    ++created_;
    return DiskTree::createFile(path);
  }
  int created() const { return created_; }

 private:
  const std::set<std::u16string> failing_;
  // Atomic, since writer threads may create files at the same time.
  std::atomic<int> created_{0};
};

TEST(Unpack, WriterThreadsStopAtTheFirstFileThatCannotBeWritten) {
  const fs::path work = velmora::test::scratchFolder("sfx_writer_threads_stop");
  // 300 files, 100 per input folder; the check below allows fewer than 150 created, half of them.
  constexpr int kFiles = 300;
  std::vector<fs::path> inputs;
  for (int folder = 0; folder < 3; ++folder) {
    inputs.push_back(work / "in" / ("part" + std::to_string(folder)));
    for (int i = 0; i < kFiles / 3; ++i)
      writeBytes(inputs.back() / ("file" + std::to_string(i) + ".dat"), mixedBytes(3000 + size_t(i), uint32_t(i)));
  }
  ASSERT_TRUE(makeArchive(work / "many.7z", inputs));
  const std::vector<uint8_t> bytes = readBytes(work / "many.7z");
  MemorySource source(bytes);
  Archive archive;
  ASSERT_FALSE(readArchive(source, 0, archive).failed());
  std::vector<std::u16string> files;
  for (const Entry& entry : archive.entries)
    if (!entry.isFolder) files.push_back(*safeRelativePath(entry.name));
  ASSERT_EQ(files.size(), size_t(kFiles));
  // Two neighbours fail: whichever thread fails first, the earlier one is named.
  const std::set<std::u16string> failing = {files[100], files[101]};
  for (bool writers : {false, true}) {
    SCOPED_TRACE(writers ? "writer threads" : "one thread");
    const fs::path out = work / (writers ? "out_writers" : "out");
    fs::create_directories(out);
    TreeFailingNames tree(out, failing);
    StandardThreads threads(2), writerThreads(2);
    const UnpackProblem p = unpackAll(source, archive, tree, nullptr, &threads, writers ? &writerThreads : nullptr);
    EXPECT_EQ(p.status, UnpackStatus::WriteFailed);
    // p.entry goes through the same safeRelativePath as `files`, so both sides compare in one
    // form.
    EXPECT_EQ(toUtf8(*safeRelativePath(p.entry)), toUtf8(files[100]));
    // The files queued before the failure was seen may still be written, no more.
    EXPECT_LT(tree.created(), 150);
  }
}

// Workers decode a folder in large pieces, the writer reads it file by file:
// both must get every byte decoded before damage stops the decoder, so that a
// file completed before it is judged by its CRC either way.
TEST(Unpack, BytesBeforeDamageDoNotDependOnTheReadSizes) {
  const fs::path work = velmora::test::scratchFolder("sfx_damage_prefix");
  // Several LZMA2 chunks, several turns of a small LZMA dictionary.
  constexpr size_t kSize = 5u << 20;
  writeBytes(work / "in" / "app.exe", mixedBytes(kSize, 15));
  int cutShort = 0;
  // Default settings, plain LZMA with a 1 MiB dictionary, and maximum compression.
  for (const char* switches : {"", "-m0=LZMA:d=1m", "-mx=9"}) {
    SCOPED_TRACE(switches);
    const fs::path archiveFile = work / "prefix.7z";
    // Removed first, because "a" would add to the archive left by the previous case.
    fs::remove(archiveFile);
    ASSERT_TRUE(makeArchive(archiveFile, {work / "in" / "app.exe"}, switches));
    const std::vector<uint8_t> good = readBytes(archiveFile);
    Archive archive;
    MemorySource goodSource(good);
    ASSERT_FALSE(readArchive(goodSource, 0, archive).failed());
    for (int third = 1; third <= 2; ++third) {
      std::vector<uint8_t> bad = good;
      // One byte of the first packed stream is changed at a third and at two thirds of its length:
      // with a packed size of 3,000,000 and third 1, the byte at packOffsets[0] + 1,000,000.
      bad[size_t(archive.packOffsets[0] + archive.packSizes[0] * third / 3)] ^= 0x41;
      MemorySource source(bad);
      // Reads the whole folder in pieces of `piece` bytes, stops at the first short read and
      // returns only what came back before it.
      auto readAll = [&](size_t piece) {
        std::unique_ptr<FolderStream> stream;
        EXPECT_FALSE(FolderStream::open(source, archive, 0, stream).failed());
        std::vector<uint8_t> out(size_t(stream->size()));
        size_t done = 0;
        while (done < out.size()) {
          const size_t want = std::min(piece, out.size() - done);
          const size_t got = stream->readPrefix(out.data() + done, want);
          done += got;
          if (got != want) break;
        }
        out.resize(done);
        return out;
      };
      // Reads of 1 MiB, 1000 and 7 bytes must all give the same prefix.
      const std::vector<uint8_t> inOnePiece = readAll(size_t(1) << 20);
      EXPECT_TRUE(readAll(1000) == inOnePiece);
      EXPECT_TRUE(readAll(7) == inOnePiece);
      // Counts cases where damage stopped decoding after some output but before the end; failing
      // before any byte, or decoding through to full size, counts for nothing.
      if (!inOnePiece.empty() && inOnePiece.size() < kSize) ++cutShort;
    }
  }
  EXPECT_GT(cutShort, 0) << "no damage stopped a decoder partway";
}

TEST(Unpack, MethodsBeyondTheDefaultsAreReadOrNamed) {
  struct Case {
    const char* switches;
    UnpackStatus expected;
    const char* method;
  };
  // Copy, LZMA, LZMA2 and the BCJ filter must unpack; PPMd, BZip2 and the Delta filter must fail,
  // naming the method as the unpacker spells it, "PPMD" included.
  const Case cases[] = {
      {"-m0=Copy", UnpackStatus::Ok, ""},
      {"-m0=LZMA", UnpackStatus::Ok, ""},
      {"-m0=LZMA2 -mhc=off", UnpackStatus::Ok, ""},
      {"-mf=BCJ -m0=LZMA", UnpackStatus::Ok, ""},
      {"-m0=PPMd", UnpackStatus::UnsupportedMethod, "PPMD"},
      {"-m0=BZip2", UnpackStatus::UnsupportedMethod, "BZip2"},
      {"-mf=Delta:4", UnpackStatus::UnsupportedMethod, "Delta"},
  };
  const fs::path work = velmora::test::scratchFolder("sfx_methods");
  // Small, as each archive seeds the fuzzers.
  writeBytes(work / "in" / "data.bin", mixedBytes(20000, 9));
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switches);
    // Numbered archive and output names keep each case's files apart and give each seed its own
    // corpus name.
    const std::string tag = std::to_string(++n) + ".7z";
    const fs::path archiveFile = work / tag;
    ASSERT_TRUE(makeArchive(archiveFile, {work / "in" / "data.bin"}, c.switches));
    saveSeed(archiveFile, "method" + tag);
    const Unpacked result = unpackArchive(archiveFile, work / ("out" + tag));
    EXPECT_EQ(result.problem.status, c.expected);
    if (c.expected == UnpackStatus::Ok) {
      EXPECT_TRUE(readBytes(result.folder / "data.bin") == readBytes(work / "in" / "data.bin"));
    } else {
      EXPECT_EQ(result.problem.method, c.method);
      // The method name must also appear in the message text.
      EXPECT_NE(messageFor(result.problem, "", "").find(c.method), std::string::npos);
    }
  }
}

// A stage that hands out its input a few bytes at a time, so every header and
// instruction of the input lands across read boundaries somewhere.
class TrickleStage : public Stage {
 public:
  explicit TrickleStage(std::unique_ptr<Stage> input) : input_(std::move(input)) {}
  bool read(uint8_t* out, size_t want, size_t& got) override {
    // next_ cycles 1, 2, ... 7, 1: from 0 the first read is capped at 1 byte, and after 7 it wraps
    // back to 1.
    next_ = next_ % 7 + 1;
    // The input's own result and count pass through, so a short or failed read is not retried
    // here.
    return input_->read(out, std::min(want, next_), got);
  }

 private:
  std::unique_ptr<Stage> input_;
  size_t next_ = 0;
};

TEST(Unpack, DecodersGiveTheSameBytesWhateverTheReadSizes) {
  const fs::path work = velmora::test::scratchFolder("sfx_trickle");
  const std::vector<uint8_t> data = mixedBytes(150000, 11);
  writeBytes(work / "in" / "code.bin", data);
  // BCJ before LZMA2 and before LZMA, with header compression off.
  for (const char* switches : {"-mf=BCJ -m0=LZMA2 -mhc=off", "-mf=BCJ -m0=LZMA -mhc=off"}) {
    SCOPED_TRACE(switches);
    const fs::path archiveFile = work / "trickle.7z";
    fs::remove(archiveFile);
    ASSERT_TRUE(makeArchive(archiveFile, {work / "in" / "code.bin"}, switches));
    const std::vector<uint8_t> bytes = readBytes(archiveFile);
    MemorySource source(bytes);
    Archive archive;
    ASSERT_FALSE(readArchive(source, 0, archive).failed());
    // One folder of two coders: the BCJ filter and the LZMA or LZMA2 decoder.
    ASSERT_EQ(archive.folders.size(), 1u);
    const Folder& folder = archive.folders[0];
    ASSERT_EQ(folder.coders.size(), 2u);
    // A four-byte method id on coder 0 is taken as the filter's, so the LZMA coder is coder 1;
    // otherwise it is coder 0.
    const size_t lzmaCoder = folder.coders[0].methodId.size() == 4 ? 1 : 0;
    const Coder& coder = folder.coders[lzmaCoder];

    // Stages chain as pack data, trickle, LZMA, trickle, BCJ, so both decoders get reads of 1 to 7
    // bytes.
    auto packed = std::make_unique<TrickleStage>(
        std::make_unique<PackStage>(source, archive.packOffsets[0], archive.packSizes[0]));
    // A one-byte method id selects LZMA2, any other length LZMA.
    const auto format = coder.methodId.size() == 1 ? LzmaStage::Format::Lzma2 : LzmaStage::Format::Lzma;
    std::unique_ptr<Stage> lzma;
    ASSERT_FALSE(
        LzmaStage::create(format, coder.properties, folder.unpackSizes[lzmaCoder], std::move(packed), lzma).failed());
    BcjX86Stage bcj(std::make_unique<TrickleStage>(std::move(lzma)));
    std::vector<uint8_t> out;
    // Reads until a call gives 0 bytes; a false return fails the test at once.
    for (;;) {
      uint8_t chunk[5000];
      size_t got = 0;
      ASSERT_TRUE(bcj.read(chunk, sizeof chunk, got));
      if (got == 0) break;
      out.insert(out.end(), chunk, chunk + got);
    }
    EXPECT_TRUE(out == data);
  }
}

}  // namespace
}  // namespace sfx::test
