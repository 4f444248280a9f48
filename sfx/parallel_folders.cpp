#include "sfx/parallel_folders.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "sfx/fresh_pages.h"

namespace sfx {

class ParallelFolders::Reader : public FolderReader {
 public:
  Reader(ParallelFolders& owner, size_t slot) : owner_(owner), slot_(slot) {}
  ~Reader() override { owner_.release(current_); }

  bool readExactly(uint8_t* out, size_t size) override {
    while (size != 0) {
      if (!holdNextByte()) return false;
      const size_t n = std::min(size, current_->size - used_);
      std::memcpy(out, current_->data + used_, n);
      used_ += n;
      out += n;
      size -= n;
    }
    return true;
  }
  // The block is released only when the next one is taken.
  bool readSome(uint8_t*, size_t size, const uint8_t*& data, size_t& got) override {
    if (!holdNextByte()) return false;
    data = current_->data + used_;
    got = std::min(size, current_->size - used_);
    used_ += got;
    return true;
  }
  bool finishedIntact() override { return (!current_ || used_ == current_->size) && owner_.finishedIntact(slot_); }
  UnpackStatus failure() const override { return failure_; }

 private:
  // Takes the next block when the one held is used up; false when the data ends or is damaged.
  bool holdNextByte() {
    while (!current_ || used_ == current_->size) {
      current_ = owner_.nextBlock(slot_, current_, failure_);
      used_ = 0;
      if (!current_) return false;
    }
    return true;
  }

  ParallelFolders& owner_;
  size_t slot_;
  Block* current_ = nullptr;
  size_t used_ = 0;
  UnpackStatus failure_ = UnpackStatus::Damaged;
};

// A split folder's LZMA2 output for the writer's chain: its parts' blocks in
// order. A damaged part hands over to a decoder of the whole stream, which
// gives from there on exactly what it would have given alone. A stream of
// one part is that decoder already.
class ParallelFolders::Parts : public Stage {
 public:
  Parts(ParallelFolders& owner, size_t first, const Lzma2Split& split)
      : owner_(owner), slot_(first), end_(first + split.parts()), split_(split) {}
  ~Parts() override { owner_.release(current_); }

  bool read(uint8_t* out, size_t want, size_t& got) override {
    got = 0;
    if (whole_) {
      got = whole_->readPrefix(out, want);
      return got == want || whole_->finishedIntact();
    }
    while (got < want) {
      if (!current_ || used_ == current_->size) {
        if (slot_ == end_) break;
        current_ = owner_.nextBlock(slot_, current_, failure_, split_.parts() > 1 ? kHeldBack : 0);
        used_ = 0;
        if (current_) continue;
        if (owner_.finishedIntact(slot_)) {
          ++slot_;
          continue;
        }
        size_t more = 0;
        const bool read = failure_ == UnpackStatus::Damaged && split_.parts() > 1 && decodeWhole() &&
                          this->read(out + got, want - got, more);
        got += more;
        return read;
      }
      const size_t n = std::min(want - got, current_->size - used_);
      std::memcpy(out + got, current_->data + used_, n);
      used_ += n;
      got += n;
      given_ += n;
    }
    return true;
  }
  UnpackStatus failure() const override { return failure_; }

 private:
  bool decodeWhole() {
    UnpackProblem opened = FolderStream::open(owner_.source_, split_, split_.whole, whole_);
    failure_ = opened.status;
    if (opened.failed()) return false;
    failure_ = UnpackStatus::Damaged;
    std::unique_ptr<uint8_t[]> scratch(new (std::nothrow) uint8_t[kBlockSize]);
    if (!scratch) failure_ = UnpackStatus::OutOfMemory;
    for (uint64_t left = given_; scratch && left != 0;) {
      const size_t n = size_t(std::min<uint64_t>(left, kBlockSize));
      if (whole_->readPrefix(scratch.get(), n) != n) return false;
      left -= n;
    }
    return bool(scratch);
  }

  ParallelFolders& owner_;
  size_t slot_;
  const size_t end_;
  const Lzma2Split& split_;
  Block* current_ = nullptr;
  size_t used_ = 0;
  uint64_t given_ = 0;
  std::unique_ptr<FolderStream> whole_;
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
  std::vector<uint64_t> folders;
  uint64_t bytes = 0;
  for (const Entry& entry : archive.entries)
    if (entry.hasStream && !entry.isAnti && (folders.empty() || entry.folder != folders.back())) {
      folders.push_back(entry.folder);
      bytes += archive.folders[size_t(entry.folder)].unpackSize();
    }
  splits_.reset(new (std::nothrow) Lzma2Split[folders.size()]);
  if (!splits_) return;
  // A thread takes a while to start (15 to 60 ms under Wine on a busy
  // machine): the first workers start now and wait for the plan, so that
  // their start overlaps the walk over the chunk headers. No fewer are
  // wanted once the plan is known: a slot per folder at least, and room for
  // two dictionaries.
  const unsigned early = unsigned(std::min<size_t>({workers, kMaxDecoders, folders.size(), 2}));
  unsigned running = 0;
  for (unsigned i = 0; i < early; ++i) running += threads_.start(workerMain, this);
  started_ = running != 0;
  uint64_t dictionary = 0;
  // What all the decoders' dictionaries together may hold: a part's no
  // more than its split's largest, another folder's no more than its size.
  uint64_t dictionaries = 0;
  bool largeDecoders = false;  // whose dictionaries are worth touching ahead
  for (size_t n = 0; n < folders.size(); ++n) {
    splitLzma2(source, archive, size_t(folders[n]), splits_[n]);
    slotCount_ += std::max<size_t>(1, splits_[n].parts());
    dictionary = std::max(dictionary, splits_[n].dictionary);
    dictionaries += splits_[n].dictionary != 0 ? splits_[n].parts() * splits_[n].dictionary
                                               : archive.folders[size_t(folders[n])].unpackSize();
    const bool large = splits_[n].parts() != 0 && splits_[n].whole.unpackSize >= FreshPages::kWorthAHelper;
    largeDecoders = largeDecoders || large;
    partsAhead_ = partsAhead_ || (large && splits_[n].parts() > 1);
  }
  slots_.reset(new (std::nothrow) Slot[slotCount_]);
  if (!slots_) {
    started_ = false;  // the destructor stops the workers waiting
    return;
  }
  for (size_t n = 0, slot = 0; n < folders.size(); ++n) {
    const Lzma2Split& split = splits_[n];
    size_t part = 0;
    do {
      slots_[slot].folder = size_t(folders[n]);
      if (split.parts() != 0) {
        slots_[slot].split = &split;
        slots_[slot].part = split.part(part);
      }
      ++slot;
    } while (++part < split.parts());
  }
  workers = unsigned(std::min<size_t>(std::min<size_t>(workers, kMaxDecoders), slotCount_));
  if (dictionary != 0) {
    workers = unsigned(std::min<uint64_t>(workers, std::max<uint64_t>(2, kSplitBudget / 2 / dictionary)));
    // Reserving the largest for every worker kept the parts of a 300 MB
    // folder waiting for room beside a few small folders.
    const uint64_t reserved = std::min(dictionaries, workers * dictionary);
    queuedLimit_ = size_t(
        std::max<uint64_t>(kQueuedLimit * kBlockSize, kSplitBudget - std::min(kSplitBudget, reserved)) / kBlockSize);
  }
  // Before the workers take slots, as they hand it their decoders' dictionaries.
  toucherRunning_ = workers != 0 && largeDecoders && threads_.start(toucherMain, this);
  for (unsigned i = running; i < workers; ++i) started_ = threads_.start(workerMain, this) || started_;
  {
    PortLock hold(threads_);
    planned_ = true;
    threads_.wakeAll();
  }
  // As many as one folder keeps going when the writer keeps up: more would
  // only add to the memory.
  if (started_) prepareBlocks(size_t(std::min<uint64_t>(kFrontBlocks + 2, bytes / kBlockSize + 1)));
}

// The writer waits for the first block anyway: meanwhile it faults in the
// pages of the blocks the workers fill first, each handed over as soon as it
// is ready, so that the decoders do not stop for fresh memory.
bool ParallelFolders::prepareBlocks(size_t count) {
  for (;;) {
    {
      PortLock hold(threads_);
      if (allocatedCount_ >= count) return true;
    }
    Block* block = newBlock();
    if (!block) return false;
    for (size_t page = 0; page < kBlockSize; page += FreshPages::kPage) block->storage[page] = 0;
    PortLock hold(threads_);
    if (allocatedCount_ >= count) {
      delete block;
      return true;
    }
    adopt(block);
    spare_.pushFront(block);
  }
}

ParallelFolders::Block* ParallelFolders::newBlock() {
  std::unique_ptr<Block> block(new (std::nothrow) Block);
  if (block) block->storage.reset(new (std::nothrow) uint8_t[kBlockSize]);
  return block && block->storage ? block.release() : nullptr;
}

void ParallelFolders::adopt(Block* block) {
  block->allocated = allocated_;
  allocated_ = block;
  ++allocatedCount_;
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

// Touches each dictionary handed over until its decoder catches up, and
// between them keeps spare blocks faulted in for parts running ahead. A
// decoder going away waits for its touch to end, so every one handed over
// is touched (if only to find it taken) before this ends.
void ParallelFolders::toucherMain(void* context) {
  ParallelFolders& self = *static_cast<ParallelFolders*>(context);
  for (;;) {
    FreshPages* pages = nullptr;
    size_t blocks = 0;
    {
      PortLock hold(self.threads_);
      while (!self.stop_ && self.toucherQueued_ == 0 && (blocks = self.sparesWanted()) == 0) self.threads_.wait();
      if (self.toucherQueued_ != 0) {
        pages = self.toucherQueue_[--self.toucherQueued_];
      } else if (self.stop_) {
        self.toucherRunning_ = false;
        return;
      }
    }
    if (pages) {
      FreshPages::touch(pages);
    } else if (!self.prepareBlocks(blocks)) {
      // Without memory the workers meet the shortage themselves.
      PortLock hold(self.threads_);
      self.partsAhead_ = false;
    }
  }
}

// One spare more, as blocks allocated, while fewer than a few wait; they
// count against the blocks that may wait for the writer, so the memory bound
// holds as before.
size_t ParallelFolders::sparesWanted() const {
  return partsAhead_ && spare_.count < kTouchedSpares && outstanding_ + spare_.count < queuedLimit_
             ? allocatedCount_ + 1
             : 0;
}

void ParallelFolders::work() {
  for (;;) {
    size_t index = 0;
    {
      PortLock hold(threads_);
      while (!stop_ && !planned_) threads_.wait();
      if (stop_ || nextSlot_ == slotCount_) return;
      index = nextSlot_++;
    }
    decode(index);
  }
}

void ParallelFolders::decode(size_t index) {
  Slot& slot = slots_[index];
  std::unique_ptr<FolderStream> stream;
  UnpackProblem opened = openSlot(slot, stream);
  // A dictionary that does not fit beside those of the folders ahead gets
  // another try once its folder is the one being written.
  if (opened.status == UnpackStatus::OutOfMemory && waitUntilFront(index)) opened = openSlot(slot, stream);
  {
    PortLock hold(threads_);
    slot.opened = true;
    slot.openProblem = opened;
    slot.done = opened.failed();
    slot.failure = opened.status;
    threads_.wakeAll();
    if (opened.failed()) return;
  }
  if (FreshPages* pages = stream->freshPages(); pages && pages->helperStarting()) {
    PortLock hold(threads_);
    // Only for the folder being written and the parts of a split folder,
    // which all run at once: a folder further ahead is not waited for, and
    // its dictionary would only take its memory sooner.
    if (toucherRunning_ && (index == front_ || (slot.split && slot.split->parts() > 1))) {
      toucherQueue_[toucherQueued_++] = pages;
      threads_.wakeAll();
    } else {
      pages->helperRefused();
    }
  }
  // The parts of a split folder are copied out: they gain by running far
  // ahead of the writer, further than their dictionaries would let views go.
  const size_t views = slot.split && slot.split->parts() == 1 ? stream->viewsKept(kBlockSize) : 0;
  const size_t kept = views >= kLeastViewsKept ? views : 0;
  if (queueAll(index, *stream, kept)) {
    const bool intact = stream->finishedIntact();
    PortLock hold(threads_);
    finish(slot, intact ? UnpackStatus::Ok : UnpackStatus::Damaged);
  }
  if (kept != 0) {
    // The dictionary goes with the stream: not before the writer is done
    // with the views of it, or has passed the folder.
    PortLock hold(threads_);
    while (!stop_ && !slot.dropped && slot.views != 0) threads_.wait();
  }
}

// True when the whole stream was queued, false when the slot was finished
// or dropped on the way. The bytes before damage still go to the writer, so
// that a file they complete is judged by its CRC, as when decoding where
// files are written.
bool ParallelFolders::queueAll(size_t index, FolderStream& stream, size_t kept) {
  Slot& slot = slots_[index];
  for (uint64_t left = stream.size(); left != 0;) {
    Block* block = takeBlock(index, kept);
    if (!block) return false;
    const size_t want = size_t(std::min<uint64_t>(left, kBlockSize));
    size_t got = 0;
    bool intact = true;
    if (kept != 0) {
      intact = stream.view(want, block->data, got);
    } else {
      block->data = block->storage.get();
      got = stream.readPrefix(block->storage.get(), want);
      intact = got == want;
    }
    block->size = got;
    PortLock hold(threads_);
    if (slot.dropped || got == 0) {
      recycle(block);
      if (slot.dropped) return false;
    } else {
      left -= got;
      slot.blocks.push(block);
      threads_.wakeAll();
    }
    if (!intact || got == 0) {
      finish(slot, UnpackStatus::Damaged);
      return false;
    }
  }
  return true;
}

UnpackProblem ParallelFolders::openSlot(const Slot& slot, std::unique_ptr<FolderStream>& stream) {
  return slot.split ? FolderStream::open(source_, *slot.split, slot.part, stream)
                    : FolderStream::open(source_, archive_, slot.folder, stream);
}

bool ParallelFolders::waitUntilFront(size_t index) {
  PortLock hold(threads_);
  while (!stop_ && !slots_[index].dropped && front_ != index) threads_.wait();
  return !stop_ && !slots_[index].dropped;
}

// Waits until the slot may queue another block: the folder being written
// always may, a few blocks ahead; others while the shared limit allows. A
// view (with `kept`) is taken only while the views kept leave its place in
// the dictionary alone; it takes no memory, so nothing else limits it.
ParallelFolders::Block* ParallelFolders::takeBlock(size_t index, size_t kept) {
  PortLock hold(threads_);
  Slot& slot = slots_[index];
  for (;; threads_.wait()) {
    if (stop_ || slot.dropped) return nullptr;
    if (kept != 0         ? slot.views > kept
        : index == front_ ? slot.blocks.count >= kFrontBlocks
                          : outstanding_ >= queuedLimit_)
      continue;
    Block* block = kept != 0 ? spareViews_.pop() : spare_.pop();
    if (!block && (block = kept != 0 ? new (std::nothrow) Block : newBlock())) adopt(block);
    if (block) {
      if (kept != 0) {
        block->viewOf = &slot;
        ++slot.views;
      } else {
        ++outstanding_;
      }
      return block;
    }
    // Without memory a folder ahead waits for blocks the writer frees; the
    // one being written has nothing to wait for.
    if (index == front_ || kept != 0) {
      finish(slot, UnpackStatus::OutOfMemory);
      return nullptr;
    }
  }
}

void ParallelFolders::finish(Slot& slot, UnpackStatus status) {
  slot.done = true;
  slot.failure = status;
  threads_.wakeAll();
}

void ParallelFolders::recycle(Block* block) {
  if (!block) return;
  if (Slot* slot = block->viewOf) {
    block->viewOf = nullptr;
    --slot->views;
    spareViews_.pushFront(block);
  } else {
    spare_.pushFront(block);
    --outstanding_;
  }
  threads_.wakeAll();
}

void ParallelFolders::release(Block* block) {
  PortLock hold(threads_);
  recycle(block);
}

UnpackProblem ParallelFolders::open(size_t folder, std::unique_ptr<FolderReader>& reader) {
  const Lzma2Split* split = nullptr;
  {
    PortLock hold(threads_);
    for (; front_ < slotCount_ && slots_[front_].folder < folder; ++front_) {
      Slot& passed = slots_[front_];
      passed.dropped = true;
      while (Block* block = passed.blocks.pop()) recycle(block);
    }
    if (front_ == slotCount_ || slots_[front_].folder != folder) return problem(UnpackStatus::Damaged);
    threads_.wakeAll();
    Slot& slot = slots_[front_];
    split = slot.split;
    // A decoder of the whole stream that could not start fails the folder's
    // opening, as it does where the files are written.
    const bool whole = !split || split->parts() == 1;
    while (whole && !slot.opened) threads_.wait();
    if (whole && slot.openProblem.failed()) return slot.openProblem;
  }
  if (!split) {
    reader = std::make_unique<Reader>(*this, front_);
    return {};
  }
  // The folder's own chain (the x86 filter, the folder's CRC) runs here, over
  // the parts joined: the workers only decode.
  std::unique_ptr<FolderStream> stream;
  const UnpackProblem p =
      FolderStream::open(source_, archive_, folder, stream, std::make_unique<Parts>(*this, front_, *split));
  reader = std::move(stream);
  return p;
}

ParallelFolders::Block* ParallelFolders::nextBlock(size_t index, Block* used, UnpackStatus& failure, size_t heldBack) {
  PortLock hold(threads_);
  recycle(used);
  // The writer has moved on to this part of its folder.
  front_ = std::max(front_, index);
  Slot& slot = slots_[index];
  while (slot.blocks.count <= heldBack && !slot.done) threads_.wait();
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
