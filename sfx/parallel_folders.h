// Decodes an archive's folders on worker threads ahead of the writer, which
// takes each folder's bytes in archive order. A folder whose LZMA2 stream
// starts afresh at several points is decoded in those parts side by side,
// joined in order for the writer; one that does not is a single part, so
// that the workers only decode. Such a stream, when its decoder's dictionary
// holds many blocks' worth, is not copied out at all: the writer reads views
// of the dictionary, and the decoder waits only where it would write over a
// view the writer still has. Memory stays bounded: decoded blocks waiting
// for the writer are at most `kQueuedLimit` (plus a few for the folder or
// part being written), besides each running decoder's dictionary; with split
// folders, dictionaries and blocks share `kSplitBudget`. Fresh memory costs
// a fault per page on first use: the writer prepares the first blocks while
// it waits for them, and a thread of its own touches the dictionaries of the
// folder being written and of a split folder's parts ahead of their decoders,
// and keeps spare blocks faulted in for the parts running ahead.
#pragma once

#include <memory>

#include "sfx/folder_stream.h"
#include "sfx/lzma2_parts.h"
#include "sfx/thread_port.h"

namespace sfx {

class ParallelFolders {
 public:
  static constexpr size_t kBlockSize = size_t(1) << 20;
  // Blocks of kBlockSize. A dozen or two already keep the writer fed; more
  // only add memory beside the decoders' dictionaries (up to 32 MiB each at
  // the archiver's default level: two of them and 32 blocks took a tree of
  // text and programs past 110 MiB), and every block's pages fault in when new.
  static constexpr size_t kQueuedLimit = 16;
  // Parts of a split folder gain only with room to run far ahead of the
  // writer: their decoders' dictionaries and the decoded blocks waiting then
  // share this budget (the archiver's own decoder takes more still).
  static constexpr uint64_t kSplitBudget = uint64_t(320) << 20;
  static constexpr size_t kFrontBlocks = 4;
  // A part's last blocks wait for its end: were it damaged, the writer must
  // not have had more than a decoder of the whole stream gives, and that one
  // stops at most one chunk (2 MiB) earlier.
  static constexpr size_t kHeldBack = 2;
  // Each decoder holds its own dictionary; more would add memory, not speed.
  static constexpr unsigned kMaxDecoders = 8;
  // A folder's stream that does not split is read in views of its decoder's
  // dictionary when this many blocks' worth may be kept by the writer
  // meanwhile; a smaller one is copied out, so that its decoder does not
  // wait on the writer.
  static constexpr size_t kLeastViewsKept = 8;
  // Spare blocks the toucher keeps faulted in for parts running ahead: two
  // decoders fill one in about 6 ms, and fresh memory costs the toucher
  // about 4 ms a block where the host backs its pages only on first use.
  static constexpr size_t kTouchedSpares = 8;

  // Decodes the folders that hold file data, in order, on up to `workers`
  // threads (at most kMaxDecoders), ahead of the writer even for one folder;
  // started() is false without such folders or when no thread could be had.
  ParallelFolders(ByteSource& source, const Archive& archive, ThreadPort& threads, unsigned workers);
  ~ParallelFolders();
  ParallelFolders(const ParallelFolders&) = delete;
  ParallelFolders& operator=(const ParallelFolders&) = delete;

  bool started() const { return started_; }
  // Folders are opened in increasing order; those passed over are dropped.
  UnpackProblem open(size_t folder, std::unique_ptr<FolderReader>& reader);

 private:
  struct Slot;
  // Blocks travel between the spare list, a folder's queue, a worker and the
  // writer by their `next` link; `allocated` chains every block for freeing.
  // The spare list is last in, first out, so a block taken is the one whose
  // pages were touched most recently. A view is a block without storage.
  struct Block {
    Block* next = nullptr;
    Block* allocated = nullptr;
    const uint8_t* data = nullptr;
    size_t size = 0;
    Slot* viewOf = nullptr;  // for a view: the slot whose decoder holds the bytes
    std::unique_ptr<uint8_t[]> storage;
  };
  struct Queue {
    Block* head = nullptr;
    Block* tail = nullptr;
    size_t count = 0;
    void push(Block* block);
    void pushFront(Block* block);
    Block* pop();
  };
  // A folder, or one part of a split folder.
  struct Slot {
    size_t folder = 0;
    const Lzma2Split* split = nullptr;  // for a part
    Lzma2Part part;
    bool opened = false;  // by its worker, successfully or not
    bool done = false;    // nothing more will be queued
    bool dropped = false;
    UnpackProblem openProblem;
    UnpackStatus failure = UnpackStatus::Ok;
    Queue blocks;
    size_t views = 0;  // taken by its worker and not yet done with
  };
  class Reader;
  class Parts;

  static void workerMain(void* self);
  static void toucherMain(void* self);
  // With the lock held: how many blocks the toucher should have allocated
  // (one more), or 0 when it should not add a spare.
  size_t sparesWanted() const;
  void work();
  void decode(size_t index);
  // Copied out, or in views with at most `kept` kept (when not 0).
  bool queueAll(size_t index, FolderStream& stream, size_t kept);
  static Block* newBlock();
  UnpackProblem openSlot(const Slot& slot, std::unique_ptr<FolderStream>& stream);
  bool waitUntilFront(size_t index);
  // Until `count` blocks are allocated; false without memory.
  bool prepareBlocks(size_t count);
  void adopt(Block* block);
  Block* takeBlock(size_t index, size_t kept);
  void finish(Slot& slot, UnpackStatus status);
  void recycle(Block* block);
  // For the writer, with the lock not held.
  Block* nextBlock(size_t index, Block* used, UnpackStatus& failure, size_t heldBack = 0);
  bool finishedIntact(size_t index);
  void release(Block* block);

  ByteSource& source_;
  const Archive& archive_;
  ThreadPort& threads_;
  std::unique_ptr<Lzma2Split[]> splits_;  // one per folder with data
  std::unique_ptr<Slot[]> slots_;
  size_t slotCount_ = 0;
  Queue spare_;
  Queue spareViews_;
  Block* allocated_ = nullptr;
  size_t allocatedCount_ = 0;
  // Dictionaries for the toucher thread; each worker hands over one at a time.
  FreshPages* toucherQueue_[kMaxDecoders] = {};
  size_t toucherQueued_ = 0;
  bool toucherRunning_ = false;
  // Whether parts of a split folder run ahead of the writer.
  bool partsAhead_ = false;
  size_t nextSlot_ = 0;
  size_t front_ = 0;
  size_t outstanding_ = 0;  // blocks out of the spare list
  size_t queuedLimit_ = kQueuedLimit;
  bool stop_ = false;
  // Set once the slots are known; workers started before wait for it.
  bool planned_ = false;
  bool started_ = false;
};

}  // namespace sfx
