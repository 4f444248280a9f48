#include "core/services/ansi_text.h"
#include "core/services/memory_stream.h"
#include "imaging/platform/cgdiplus.h"

namespace imaging {

std::string WideStringAt(const wchar_t* text) { return text ? core::WideToAnsi(text) : std::string(); }

bool StreamToBytes(IStream* stream, std::vector<std::uint8_t>& bytes) {
  if (!stream) return false;
  HGLOBAL memory = nullptr;
  if (FAILED(GetHGlobalFromStream(stream, &memory)) || !memory) return false;
  // The block may be larger than what was written into the stream; the stream's own
  // size is where its content ends.
  SIZE_T size = GlobalSize(memory);
  STATSTG stat{};
  if (SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME)) && stat.cbSize.QuadPart < size) {
    size = static_cast<SIZE_T>(stat.cbSize.QuadPart);
  }
  if (size == 0) return false;
  const void* data = GlobalLock(memory);
  if (!data) return false;
  bytes.assign(static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + size);
  GlobalUnlock(memory);
  return true;
}

core::ComPtr<IStream> BytesToStream(std::span<const std::uint8_t> bytes, std::size_t startIndex) {
  return core::StreamOnBytes(startIndex >= bytes.size() ? std::span<const std::uint8_t>() : bytes.subspan(startIndex));
}

}  // namespace imaging
