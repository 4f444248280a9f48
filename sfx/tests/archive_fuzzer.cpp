// Feeds arbitrary bytes to the 7z reader and, when they parse, unpacks them
// into a tree that discards what it is given.
#include <cstddef>
#include <cstdint>

#include "sfx/extractor.h"

namespace {

class DiscardingFile : public sfx::OutputFile {
 public:
  bool write(const uint8_t*, size_t) override { return true; }
  bool close(const sfx::FileDetails&) override { return true; }
};

class DiscardingTree : public sfx::OutputTree {
 public:
  bool makeFolder(const std::u16string&) override { return true; }
  std::unique_ptr<sfx::OutputFile> createFile(const std::u16string&) override {
    return std::make_unique<DiscardingFile>();
  }
};

// Declared sizes beyond this would only measure the allocator.
constexpr uint64_t kMaxFolderSize = uint64_t(64) << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sfx::MemorySource source(data, size);
  sfx::Archive archive;
  if (sfx::readArchive(source, 0, archive).failed()) return 0;
  for (const sfx::Folder& folder : archive.folders)
    for (uint64_t unpackSize : folder.unpackSizes)
      if (unpackSize > kMaxFolderSize) return 0;
  sfx::checkEntries(archive, u"install.exe");
  DiscardingTree tree;
  sfx::unpackAll(source, archive, tree, nullptr);
  return 0;
}
