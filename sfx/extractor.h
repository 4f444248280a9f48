// Unpacks every entry of an archive into an output tree, checking names
// before anything is written and every file's CRC as it is written.
#pragma once

#include <memory>

#include "sfx/archive.h"
#include "sfx/thread_port.h"

namespace sfx {

struct FileDetails {
  std::optional<uint32_t> attributes;
  std::optional<uint64_t> modified;  // FILETIME ticks
};

class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual bool write(const uint8_t* data, size_t size) = 0;
  virtual bool close(const FileDetails& details) = 0;
};

// Paths are relative to the tree's root, with backslashes, already checked.
class OutputTree {
 public:
  virtual ~OutputTree() = default;
  virtual bool makeFolder(const std::u16string& path) = 0;
  virtual std::unique_ptr<OutputFile> createFile(const std::u16string& path) = 0;
};

class ProgressListener {
 public:
  virtual ~ProgressListener() = default;
  virtual void unpacked(uint64_t done, uint64_t total) = 0;
};

// Refuses the whole archive for one unsafe name, for a file without a CRC to
// check it by, for entries that contradict each other (one name twice, also in
// another letter case, or entries inside a file), or when no file named
// `requiredFile` lies at its root.
UnpackProblem checkEntries(const Archive& archive, const std::u16string& requiredFile);

// Writes folders, empty files and files in archive order; stops at the first
// problem (the caller removes what was written). With `threads` on more than
// one core, folders are decoded on worker threads ahead of the writing. With
// `writerThreads` (used for nothing else) on more than one core, files of up
// to 1 MiB are created and written on two threads of those, several at a
// time; the tree must then take them from any thread.
UnpackProblem unpackAll(ByteSource& source, const Archive& archive, OutputTree& tree, ProgressListener* progress,
                        ThreadPort* threads = nullptr, ThreadPort* writerThreads = nullptr);

}  // namespace sfx
