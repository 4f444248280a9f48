#include "core/services/memory_stream.h"

#include <cstring>

#include "core/services/handles.h"

namespace core {

ComPtr<IStream> StreamOnBytes(std::span<const std::uint8_t> bytes) {
  ComPtr<IStream> stream;
  if (bytes.empty()) {
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    return stream;
  }
  UniqueGlobal memory(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
  if (!memory) return stream;
  void* data = GlobalLock(memory.get());
  if (!data) return stream;
  std::memcpy(data, bytes.data(), bytes.size());
  GlobalUnlock(memory.get());
  // The stream frees the block when it is released.
  if (SUCCEEDED(CreateStreamOnHGlobal(memory.get(), TRUE, &stream))) memory.release();
  return stream;
}

}  // namespace core
