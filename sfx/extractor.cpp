/*
 * Checks and unpacks a 7z archive's entries into an output tree. checkEntries rejects names that
 * Windows would misread, duplicate names, and files that other entries lie inside, and requires
 * the installer file to be present. unpackAll rechecks names, then runs Unpacker, optionally with
 * folder decoding and small-file writing on other threads. Unpacker walks the entries in order and
 * keeps one folder stream open while consecutive files come from it. It creates each parent folder
 * just once, streams large files through one buffer, and hands whole small files to the writers
 * after checking their CRC.
 */
#include "sfx/extractor.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "sfx/crc32.h"
#include "sfx/entry_path.h"
#include "sfx/file_writers.h"
#include "sfx/folder_stream.h"
#include "sfx/parallel_folders.h"

namespace sfx {
namespace {

constexpr size_t kCopyBufferSize = 1 << 20;
// Files up to this size are read whole and handed to the writer threads;
// larger ones stream through the copy buffer where they are decoded.
constexpr uint64_t kHandedOverSize = 1 << 20;
constexpr unsigned kWriterThreads = 2;

// Sorted views of names, through the C library's sort and search: the module
// stays small without a sorting template of its own.
class SortedNames {
 public:
  // The stored pointers aim into names, which must stay alive and unchanged for as long as this
  // view is used.
  explicit SortedNames(const std::vector<std::u16string>& names) {
    for (const std::u16string& name : names) order_.push_back(&name);
    if (!order_.empty()) std::qsort(order_.data(), order_.size(), sizeof order_[0], compare);
  }
  size_t size() const { return order_.size(); }
  const std::u16string& operator[](size_t i) const { return *order_[i]; }
  bool contains(const std::u16string& name) const {
    const std::u16string* key = &name;
    // bsearch needs the same comparison that qsort used, and it is given the address of a pointer,
    // as the array elements are.
    return !order_.empty() && std::bsearch(&key, order_.data(), order_.size(), sizeof order_[0], compare) != nullptr;
  }

 private:
  static int compare(const void* a, const void* b) {
    return (*static_cast<const std::u16string* const*>(a))->compare(**static_cast<const std::u16string* const*>(b));
  }
  std::vector<const std::u16string*> order_;
};

UnpackProblem failure(UnpackStatus status, const Entry& entry) { return UnpackProblem{status, {}, entry.name}; }

class Unpacker {
 public:
  Unpacker(ByteSource& source, const Archive& archive, OutputTree& tree, ProgressListener* progress,
           ParallelFolders* parallel, FileWriters* writers)
      : source_(source), archive_(archive), tree_(tree), progress_(progress), parallel_(parallel), writers_(writers) {
    uint64_t largest = 0;
    for (const Entry& e : archive.entries) {
      total_ += e.size;
      largest = std::max(largest, e.size);
    }
    // The copy buffer never exceeds the largest entry: if every file is 4 KiB, only 4 KiB is
    // allocated, and only once a streamed nonempty file appears.
    bufferSize_ = size_t(std::min<uint64_t>(largest, kCopyBufferSize));
  }

  UnpackProblem run() {
    const UnpackProblem p = unpackEntries();
    // A file the writers could not write comes before anything found since.
    if (writers_)
      if (const std::optional<size_t> failed = writers_->finish())
        return failure(UnpackStatus::WriteFailed, archive_.entries[*failed]);
    return p;
  }

 private:
  UnpackProblem unpackEntries() {
    for (size_t i = 0; i < archive_.entries.size(); ++i) {
      if (writers_ && writers_->failed()) return {};  // run() reports it
      const Entry& entry = archive_.entries[i];
      if (entry.isAnti) continue;
      // unpackAll has already rejected every non-anti entry whose name fails, so the dereference
      // always has a value here.
      const std::u16string path = *safeRelativePath(entry.name);
      if (entry.isFolder) {
        if (!makeFolders(path, path.size())) return failure(UnpackStatus::WriteFailed, entry);
        continue;
      }
      if (!makeFolders(path, parentLength(path))) return failure(UnpackStatus::WriteFailed, entry);
      if (UnpackProblem p = unpackFile(i, path); p.failed()) return p;
    }
    return finishFolder();
  }

  static size_t parentLength(const std::u16string& path) {
    const size_t slash = path.rfind(u'\\');
    return slash == std::u16string::npos ? 0 : slash;
  }

  // The length of the leading folders of `path` that the folder made last
  // also lies in: those exist already.
  size_t sharedWithMade(const std::u16string& path, size_t length) const {
    size_t shared = 0;
    for (size_t i = 0; i <= length && i <= made_.size(); ++i) {
      // Only separator boundaries count. For example, made_ "a\x" and path "a\b" with length 3
      // share 1, so only "a\b" is made. If made_ is "a\b", they share 3 and nothing is made.
      if ((i == length || path[i] == u'\\') && (i == made_.size() || made_[i] == u'\\')) shared = i;
      if (i == length || i == made_.size() || path[i] != made_[i]) break;
    }
    return shared;
  }

  // Creates every folder on the way to `path`'s first `length` characters.
  bool makeFolders(const std::u16string& path, size_t length) {
    if (length == 0) return true;
    // Starting one past the shared length skips the separator at that length, or index 0, which
    // would name an empty folder.
    for (size_t i = sharedWithMade(path, length) + 1; i <= length; ++i) {
      if (i < length && path[i] != u'\\') continue;
      if (!tree_.makeFolder(path.substr(0, i))) return false;
    }
    // Only the prefix that was asked for is remembered. After a file, that is its parent folder.
    made_ = path.substr(0, length);
    return true;
  }

  UnpackProblem finishFolder() {
    // Leaving a folder stream checks that it was consumed intact, so damage after the last file
    // read is still reported.
    if (stream_ && !stream_->finishedIntact()) return problem(UnpackStatus::Damaged);
    stream_.reset();
    return {};
  }

  UnpackProblem openFolder(size_t folder) {
    if (parallel_) return parallel_->open(folder, stream_);
    std::unique_ptr<FolderStream> stream;
    UnpackProblem p = FolderStream::open(source_, archive_, folder, stream);
    stream_ = std::move(stream);
    return p;
  }

  UnpackProblem unpackFile(size_t index, const std::u16string& path) {
    const Entry& entry = archive_.entries[index];
    // The folder stream is reopened only when a file needs a different folder; an entry with no
    // stream leaves the open one in place.
    if (entry.hasStream && (!stream_ || streamFolder_ != entry.folder)) {
      if (UnpackProblem p = finishFolder(); p.failed()) return p;
      if (UnpackProblem p = openFolder(entry.folder); p.failed()) return p;
      streamFolder_ = entry.folder;
    }
    // Writers take files of up to 1 MiB, including empty ones; larger files, or all files when
    // there are no writers, are written on this thread.
    if (writers_ && entry.size <= kHandedOverSize) return handOver(index);
    std::unique_ptr<OutputFile> file = tree_.createFile(path);
    if (!file) return failure(UnpackStatus::WriteFailed, entry);
    if (buffer_.empty() && entry.size != 0) buffer_.resize(bufferSize_);
    uint32_t crc = 0;
    for (uint64_t left = entry.size; left != 0;) {
      const uint8_t* data = nullptr;
      size_t n = 0;
      // The n bytes to use are read through data rather than from buffer_ directly.
      if (!stream_->readSome(buffer_.data(), size_t(std::min<uint64_t>(left, buffer_.size())), data, n))
        return problem(stream_->failure());
      crc = crc32Update(crc, data, n);
      if (!file->write(data, n)) return failure(UnpackStatus::WriteFailed, entry);
      left -= n;
      done_ += n;
      if (progress_) progress_->unpacked(done_, total_);
    }
    // The CRC is compared only when the entry stores one; checkEntries has required that either
    // the entry or its folder has one.
    if (entry.crc && *entry.crc != crc) return failure(UnpackStatus::CrcMismatch, entry);
    if (!file->close(FileDetails{entry.attributes, entry.modified})) return failure(UnpackStatus::WriteFailed, entry);
    return {};
  }

  // Read and checked here, created and written by a writer thread.
  UnpackProblem handOver(size_t index) {
    const Entry& entry = archive_.entries[index];
    std::vector<uint8_t> content(size_t(entry.size));
    if (!content.empty() && !stream_->readExactly(content.data(), content.size())) return problem(stream_->failure());
    // The content is checked before it is queued, so a writer receives only bytes that matched.
    // Progress counts them at hand-over, before they reach the disk.
    if (entry.crc && *entry.crc != crc32Update(0, content.data(), content.size()))
      return failure(UnpackStatus::CrcMismatch, entry);
    done_ += entry.size;
    if (progress_) progress_->unpacked(done_, total_);
    writers_->write(index, std::move(content));
    return {};
  }

  ByteSource& source_;
  const Archive& archive_;
  OutputTree& tree_;
  ProgressListener* progress_;
  ParallelFolders* parallel_;
  FileWriters* writers_;
  // Only meaningful together with streamFolder_, which names the folder this stream reads.
  std::unique_ptr<FolderReader> stream_;
  size_t streamFolder_ = 0;
  std::vector<uint8_t> buffer_;
  size_t bufferSize_ = 0;
  // The folder path created most recently, used by sharedWithMade to skip folders that already
  // exist.
  std::u16string made_;
  // The sum of every entry's size, including anti and folder entries, is the denominator passed to
  // progress.
  uint64_t total_ = 0;
  uint64_t done_ = 0;
};

}  // namespace

UnpackProblem checkEntries(const Archive& archive, const std::u16string& requiredFile) {
  // Names as the file system sees them, each ending in a mark of its kind that
  // sorts before any character a name may hold.
  constexpr char16_t kFolderMark = 0, kFileMark = 1;
  std::vector<std::u16string> names;
  for (const Entry& entry : archive.entries) {
    if (entry.isAnti) continue;
    const std::optional<std::u16string> path = safeRelativePath(entry.name);
    if (!path) return failure(UnpackStatus::UnsafeName, entry);
    // A file with data must be checkable by its own CRC or its folder's CRC.
    if (entry.hasStream && !entry.crc && !archive.folders[entry.folder].crc) return problem(UnpackStatus::Damaged);
    names.push_back(caseFolded(*path) + (entry.isFolder ? kFolderMark : kFileMark));
  }
  const SortedNames sorted(names);
  // Two entries of one name, or a file that another entry lies inside, would
  // overwrite each other: the archive contradicts itself.
  for (size_t i = 0; i < sorted.size(); ++i) {
    const std::u16string& name = sorted[i];
    // Compares the names without their marks, so "Readme.txt" as a file and "README.TXT" as a
    // folder also collide.
    if (i != 0 && sorted[i - 1].compare(0, sorted[i - 1].size() - 1, name, 0, name.size() - 1) == 0)
      return problem(UnpackStatus::Damaged);
    for (size_t slash = name.find(u'\\'); slash != std::u16string::npos; slash = name.find(u'\\', slash + 1))
      if (sorted.contains(name.substr(0, slash) + kFileMark)) return problem(UnpackStatus::Damaged);
  }
  // requiredFile must use backslashes, as the checked paths do, since only case is folded before
  // lookup.
  if (!sorted.contains(caseFolded(requiredFile) + kFileMark)) return problem(UnpackStatus::NoInstaller);
  return {};
}

UnpackProblem unpackAll(ByteSource& source, const Archive& archive, OutputTree& tree, ProgressListener* progress,
                        ThreadPort* threads, ThreadPort* writerThreads) {
  // Every name is checked before any thread starts or anything is written, which Unpacker relies
  // on.
  for (const Entry& entry : archive.entries)
    if (!entry.isAnti && !safeRelativePath(entry.name)) return failure(UnpackStatus::UnsafeName, entry);
  // One core gains nothing from a second thread: decode where the files are written.
  std::unique_ptr<ParallelFolders> parallel;
  if (threads && threads->cores() > 1) {
    parallel = std::make_unique<ParallelFolders>(source, archive, *threads, threads->cores());
    // If the threads cannot start, this falls back to decoding on this thread; likewise for the
    // writers below.
    if (!parallel->started()) parallel.reset();
  }
  std::unique_ptr<FileWriters> writers;
  if (writerThreads && writerThreads->cores() > 1) {
    writers = std::make_unique<FileWriters>(archive, tree, *writerThreads, kWriterThreads);
    if (!writers->started()) writers.reset();
  }
  Unpacker unpacker(source, archive, tree, progress, parallel.get(), writers.get());
  return unpacker.run();
}

}  // namespace sfx
