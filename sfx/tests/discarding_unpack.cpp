#include "sfx/tests/discarding_unpack.h"

#include <cstdlib>

#include "sfx/extractor.h"
#include "sfx/tests/standard_threads.h"

namespace sfx::test {
namespace {

class DiscardingFile : public OutputFile {
 public:
  bool write(const uint8_t*, size_t) override { return true; }
  bool close(const FileDetails&) override { return true; }
};

class DiscardingTree : public OutputTree {
 public:
  bool makeFolder(const std::u16string&) override { return true; }
  std::unique_ptr<OutputFile> createFile(const std::u16string&) override { return std::make_unique<DiscardingFile>(); }
};

// What one input may declare unpacked, all folders together: room for
// several folders, split streams and a dictionary large enough to be touched
// ahead by a helper, while an input still costs milliseconds.
constexpr uint64_t kMaxDeclaredSize = uint64_t(2) << 20;

}  // namespace

void readAndUnpackDiscarding(const uint8_t* data, size_t size) {
  MemorySource source(data, size);
  Archive archive;
  if (readArchive(source, 0, archive).failed()) return;
  uint64_t declared = 0;
  for (const Folder& folder : archive.folders) {
    for (uint64_t unpackSize : folder.unpackSizes) {
      if (unpackSize > kMaxDeclaredSize - declared) return;
      declared += unpackSize;
    }
  }
  checkEntries(archive, u"install.exe");
  DiscardingTree tree;
  const UnpackProblem serial = unpackAll(source, archive, tree, nullptr);
  // Decoding ahead on workers, folders or the parts of a split stream side by
  // side, must come to the very same verdict. Each input tries one number of
  // cores, from 2 to 5, chosen by its size so that a run repeats.
  // Every other input has its files written by writer threads as well.
  StandardThreads threads(2 + unsigned(size % 4)), writerThreads(2);
  const UnpackProblem parallel =
      unpackAll(source, archive, tree, nullptr, &threads, size % 2 == 0 ? &writerThreads : nullptr);
  if (parallel.status != serial.status || parallel.entry != serial.entry || parallel.method != serial.method)
    std::abort();
}

}  // namespace sfx::test
