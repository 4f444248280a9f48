#include "sfx/parallel_folders.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace sfx {

class ParallelFolders::Reader : public FolderReader {
 public:
  Reader(ParallelFolders& owner, size_t slot) : owner_(owner), slot_(slot) {}
  ~Reader() override { owner_.release(current_); }

  bool readExactly(uint8_t* out, size_t size) override {
    while (size != 0) {
      if (!current_ || used_ == current_->size) {
        current_ = owner_.nextBlock(slot_, current_, failure_);
        used_ = 0;
        if (!current_) return false;
      }
      const size_t n = std::min(size, current_->size - used_);
      std::memcpy(out, current_->bytes + used_, n);
      used_ += n;
      out += n;
      size -= n;
    }
    return true;
  }
  bool finishedIntact() override { return (!current_ || used_ == current_->size) && owner_.finishedIntact(slot_); }
  UnpackStatus failure() const override { return failure_; }

 private:
  ParallelFolders& owner_;
  size_t slot_;
  Block* current_ = nullptr;
  size_t used_ = 0;
  UnpackStatus failure_ = UnpackStatus::Damaged;
};

void ParallelFolders::Queue::push(Block* block) {
  block->next = nullptr;
  if (tail)
    tail->next = block;
  else
    head = block;
  tail = block;
  ++count;
}

void ParallelFolders::Queue::pushFront(Block* block) {
  block->next = head;
  head = block;
  if (!tail) tail = block;
  ++count;
}

ParallelFolders::Block* ParallelFolders::Queue::pop() {
  Block* block = head;
  if (!block) return nullptr;
  head = block->next;
  if (!head) tail = nullptr;
  --count;
  return block;
}

ParallelFolders::ParallelFolders(ByteSource& source, const Archive& archive, ThreadPort& threads, unsigned workers)
    : source_(source), archive_(archive), threads_(threads) {
  // Entries name their folders in increasing order; folders without file
  // data are never read.
  auto eachFolderWithData = [&](auto&& visit) {
    size_t last = 0;
    bool any = false;
    for (const Entry& entry : archive.entries) {
      if (!entry.hasStream || entry.isAnti || (any && entry.folder == last)) continue;
      visit(entry.folder);
      last = entry.folder;
      any = true;
    }
  };
  eachFolderWithData([&](size_t) { ++slotCount_; });
  // A lone folder decodes where its files are written: overlapping its
  // decoding with the writing measured no faster than doing both in turn.
  if (slotCount_ < 2) return;
  slots_.reset(new (std::nothrow) Slot[slotCount_]);
  if (!slots_) return;
  size_t n = 0;
  eachFolderWithData([&](size_t folder) { slots_[n++].folder = folder; });
  workers = unsigned(std::min<size_t>({workers, kMaxDecoders, slotCount_}));
  for (unsigned i = 0; i < workers; ++i) started_ = threads_.start(workerMain, this) || started_;
}

ParallelFolders::~ParallelFolders() {
  {
    PortLock hold(threads_);
    stop_ = true;
    threads_.wakeAll();
  }
  threads_.joinAll();
  while (Block* block = allocated_) {
    allocated_ = block->allocated;
    delete block;
  }
}

void ParallelFolders::workerMain(void* self) { static_cast<ParallelFolders*>(self)->work(); }

void ParallelFolders::work() {
  for (;;) {
    size_t index = 0;
    {
      PortLock hold(threads_);
      if (stop_ || nextSlot_ == slotCount_) return;
      index = nextSlot_++;
    }
    decode(index);
  }
}

void ParallelFolders::decode(size_t index) {
  Slot& slot = slots_[index];
  std::unique_ptr<FolderStream> stream;
  UnpackProblem opened = FolderStream::open(source_, archive_, slot.folder, stream);
  // A dictionary that does not fit beside those of the folders ahead gets
  // another try once its folder is the one being written.
  if (opened.status == UnpackStatus::OutOfMemory && waitUntilFront(index))
    opened = FolderStream::open(source_, archive_, slot.folder, stream);
  {
    PortLock hold(threads_);
    slot.opened = true;
    slot.openProblem = opened;
    slot.done = opened.failed();
    threads_.wakeAll();
    if (opened.failed()) return;
  }
  for (uint64_t left = stream->size(); left != 0;) {
    Block* block = takeBlock(index);
    if (!block) return;
    const size_t want = size_t(std::min<uint64_t>(left, kBlockSize));
    const size_t got = stream->readPrefix(block->bytes, want);
    block->size = got;
    PortLock hold(threads_);
    if (slot.dropped || got == 0) {
      recycle(block);
      if (slot.dropped) return;
    } else {
      left -= got;
      slot.blocks.push(block);
      threads_.wakeAll();
    }
    // The bytes before damage still go to the writer, so that a file they
    // complete is judged by its CRC, as when decoding where files are written.
    if (got != want) {
      finish(slot, UnpackStatus::Damaged);
      return;
    }
  }
  const bool intact = stream->finishedIntact();
  PortLock hold(threads_);
  finish(slot, intact ? UnpackStatus::Ok : UnpackStatus::Damaged);
}

bool ParallelFolders::waitUntilFront(size_t index) {
  PortLock hold(threads_);
  while (!stop_ && !slots_[index].dropped && front_ != index) threads_.wait();
  return !stop_ && !slots_[index].dropped;
}

// Waits until the slot may queue another block: the folder being written
// always may, a few blocks ahead; others while the shared limit allows.
ParallelFolders::Block* ParallelFolders::takeBlock(size_t index) {
  PortLock hold(threads_);
  Slot& slot = slots_[index];
  for (;;) {
    if (stop_ || slot.dropped) return nullptr;
    if (index == front_ ? slot.blocks.count < kFrontBlocks : outstanding_ < kQueuedLimit) break;
    threads_.wait();
  }
  Block* block = spare_.pop();
  if (!block) {
    block = new (std::nothrow) Block;
    if (!block) {
      finish(slot, UnpackStatus::OutOfMemory);
      return nullptr;
    }
    block->allocated = allocated_;
    allocated_ = block;
  }
  ++outstanding_;
  return block;
}

void ParallelFolders::finish(Slot& slot, UnpackStatus status) {
  slot.done = true;
  slot.failure = status;
  threads_.wakeAll();
}

void ParallelFolders::recycle(Block* block) {
  if (!block) return;
  spare_.pushFront(block);
  --outstanding_;
  threads_.wakeAll();
}

void ParallelFolders::release(Block* block) {
  PortLock hold(threads_);
  recycle(block);
}

UnpackProblem ParallelFolders::open(size_t folder, std::unique_ptr<FolderReader>& reader) {
  PortLock hold(threads_);
  for (; front_ < slotCount_ && slots_[front_].folder < folder; ++front_) {
    Slot& passed = slots_[front_];
    passed.dropped = true;
    while (Block* block = passed.blocks.pop()) recycle(block);
  }
  if (front_ == slotCount_ || slots_[front_].folder != folder) return problem(UnpackStatus::Damaged);
  threads_.wakeAll();
  Slot& slot = slots_[front_];
  while (!slot.opened) threads_.wait();
  if (slot.openProblem.failed()) return slot.openProblem;
  reader = std::make_unique<Reader>(*this, front_);
  return {};
}

ParallelFolders::Block* ParallelFolders::nextBlock(size_t index, Block* used, UnpackStatus& failure) {
  PortLock hold(threads_);
  recycle(used);
  Slot& slot = slots_[index];
  while (slot.blocks.count == 0 && !slot.done) threads_.wait();
  Block* block = slot.blocks.pop();
  if (!block && slot.failure != UnpackStatus::Ok) failure = slot.failure;
  // The worker of the folder being written waits for room in its queue.
  threads_.wakeAll();
  return block;
}

bool ParallelFolders::finishedIntact(size_t index) {
  PortLock hold(threads_);
  Slot& slot = slots_[index];
  while (!slot.done) threads_.wait();
  return slot.failure == UnpackStatus::Ok && slot.blocks.count == 0;
}

}  // namespace sfx
