/*
 * Hands COM readers an IStream over a copy of some bytes. StreamOnBytes copies them once into
 * shared storage and wraps them in a ReadOnlyStream at position 0. Clones share that storage but
 * keep their own position, so the bytes live until the last stream is released. Writes and size
 * changes are refused, and empty input gets an ordinary stream from CreateStreamOnHGlobal instead.
 */
#include "core/services/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace core {

namespace {

using SharedBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// The reference count starts at 1, held by whoever creates the stream, and the object deletes
// itself when the count reaches 0.
class ReadOnlyStream final : public IStream {
 public:
  ReadOnlyStream(SharedBytes bytes, std::uint64_t position) : bytes_(std::move(bytes)), position_(position) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream) {
      *object = static_cast<IStream*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG count, ULONG* read) override {
    if (!buffer) return STG_E_INVALIDPOINTER;
    // At most what lies between the position and the end, e.g. 10 bytes, position 8 and count 5
    // read 2. At the end, S_OK comes back with 0 read.
    const auto taken = static_cast<ULONG>(std::min<std::uint64_t>(count, size() - position_));
    if (taken) std::memcpy(buffer, bytes_->data() + position_, taken);
    position_ += taken;
    if (read) *read = taken;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG* written) override {
    if (written) *written = 0;
    // Refused with nothing written, as SetSize below is too.
    return STG_E_ACCESSDENIED;
  }
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override {
    std::int64_t from = 0;
    switch (origin) {
      case STREAM_SEEK_SET:
        break;
      case STREAM_SEEK_CUR:
        from = static_cast<std::int64_t>(position_);
        break;
      case STREAM_SEEK_END:
        from = static_cast<std::int64_t>(size());
        break;
      default:
        return STG_E_INVALIDFUNCTION;
    }
    // `from` is never negative: only a move forward can overflow, and it lands past the end.
    std::int64_t target = 0;
    // E.g. size 100, position 40: STREAM_SEEK_CUR by -50 gives -10 and fails, while +70 gives 110,
    // which is clamped to 100.
    const bool beyond = __builtin_add_overflow(from, move.QuadPart, &target);
    if (!beyond && target < 0) return STG_E_INVALIDFUNCTION;
    // The position never passes the end, which keeps size() - position_ in Read and CopyTo from
    // wrapping.
    position_ = beyond ? size() : std::min<std::uint64_t>(static_cast<std::uint64_t>(target), size());
    if (newPosition) newPosition->QuadPart = position_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return STG_E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                                   ULARGE_INTEGER* written) override {
    if (!target) return STG_E_INVALIDPOINTER;
    // One Write of at most ULONG's maximum, so a larger count copies only that much in a call.
    const auto taken = static_cast<ULONG>(
        std::min<std::uint64_t>({count.QuadPart, size() - position_, std::numeric_limits<ULONG>::max()}));
    ULONG wrote = 0;
    const HRESULT result = target->Write(bytes_->data() + position_, taken, &wrote);
    position_ += taken;
    if (read) read->QuadPart = taken;
    if (written) written->QuadPart = wrote;
    // The target's own result is passed back unchanged.
    return result;
  }
  // Nothing is buffered, so there is nothing to commit or revert.
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override {
    if (!stat) return STG_E_INVALIDPOINTER;
    *stat = STATSTG{};
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = size();
    stat->grfMode = STGM_READ;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IStream** copy) override {
    if (!copy) return STG_E_INVALIDPOINTER;
    *copy = new (std::nothrow) ReadOnlyStream(bytes_, position_);
    return *copy ? S_OK : E_OUTOFMEMORY;
  }

 private:
  std::uint64_t size() const { return bytes_->size(); }

  LONG references_ = 1;
  SharedBytes bytes_;
  std::uint64_t position_;
};

}  // namespace

ComPtr<IStream> StreamOnBytes(std::span<const std::uint8_t> bytes) {
  ComPtr<IStream> stream;
  // Empty input gives a stream on a new HGLOBAL, and if that fails the pointer stays empty.
  if (bytes.empty()) {
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    return stream;
  }
  // The copy keeps the stream valid for as long as a reader holds it, whatever becomes
  // of the caller's bytes.
  try {
    // A failed allocation, of the copy or of the stream, is caught below and leaves the returned
    // pointer empty.
    auto copy = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    stream.Attach(new ReadOnlyStream(std::move(copy), 0));
  } catch (const std::bad_alloc&) {
  }
  return stream;
}

}  // namespace core
