// Decodes an archive's folders on worker threads ahead of the writer, which
// takes each folder's bytes in archive order. Memory stays bounded: decoded
// blocks waiting for the writer are at most `kQueuedLimit` (plus a few for
// the folder being written), besides each running decoder's own dictionary.
#pragma once

#include <memory>

#include "sfx/folder_stream.h"
#include "sfx/thread_port.h"

namespace sfx {

class ParallelFolders {
 public:
  static constexpr size_t kBlockSize = size_t(1) << 20;
  // Blocks of kBlockSize. A few dozen already keep the writer fed; more only
  // add memory beside the decoders' dictionaries (up to 16 MiB each at the
  // archiver's default level), and every block's pages fault in when new.
  static constexpr size_t kQueuedLimit = 32;
  static constexpr size_t kFrontBlocks = 8;
  // Each decoder holds its own dictionary; more would add memory, not speed.
  static constexpr unsigned kMaxDecoders = 8;

  // Decodes the folders that hold file data, in order, on up to `workers`
  // threads (at most kMaxDecoders); started() is false for fewer than two
  // such folders or when no thread could be had.
  ParallelFolders(ByteSource& source, const Archive& archive, ThreadPort& threads, unsigned workers);
  ~ParallelFolders();
  ParallelFolders(const ParallelFolders&) = delete;
  ParallelFolders& operator=(const ParallelFolders&) = delete;

  bool started() const { return started_; }
  // Folders are opened in increasing order; those passed over are dropped.
  UnpackProblem open(size_t folder, std::unique_ptr<FolderReader>& reader);

 private:
  // Blocks travel between the spare list, a folder's queue, a worker and the
  // writer by their `next` link; `allocated` chains every block for freeing.
  // The spare list is last in, first out, so a block taken is the one whose
  // pages were touched most recently.
  struct Block {
    Block* next = nullptr;
    Block* allocated = nullptr;
    size_t size = 0;
    uint8_t bytes[kBlockSize];
  };
  struct Queue {
    Block* head = nullptr;
    Block* tail = nullptr;
    size_t count = 0;
    void push(Block* block);
    void pushFront(Block* block);
    Block* pop();
  };
  struct Slot {
    size_t folder = 0;
    bool opened = false;  // by its worker, successfully or not
    bool done = false;    // nothing more will be queued
    bool dropped = false;
    UnpackProblem openProblem;
    UnpackStatus failure = UnpackStatus::Ok;
    Queue blocks;
  };
  class Reader;

  static void workerMain(void* self);
  void work();
  void decode(size_t index);
  bool waitUntilFront(size_t index);
  Block* takeBlock(size_t index);
  void finish(Slot& slot, UnpackStatus status);
  void recycle(Block* block);
  // For the writer, with the lock not held.
  Block* nextBlock(size_t index, Block* used, UnpackStatus& failure);
  bool finishedIntact(size_t index);
  void release(Block* block);

  ByteSource& source_;
  const Archive& archive_;
  ThreadPort& threads_;
  std::unique_ptr<Slot[]> slots_;
  size_t slotCount_ = 0;
  Queue spare_;
  Block* allocated_ = nullptr;
  size_t nextSlot_ = 0;
  size_t front_ = 0;
  size_t outstanding_ = 0;  // blocks out of the spare list
  bool stop_ = false;
  bool started_ = false;
};

}  // namespace sfx
