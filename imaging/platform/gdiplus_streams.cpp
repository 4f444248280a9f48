/*
 * Converts between byte buffers and COM streams, and turns GDI+'s wide texts into ANSI strings for
 * comparison.
 */
#include <limits>

#include "core/services/ansi_text.h"
#include "core/services/memory_stream.h"
#include "imaging/platform/cgdiplus.h"

namespace imaging {

std::string WideStringAt(const wchar_t* text) { return text ? core::WideToAnsi(text) : std::string(); }

bool StreamToBytes(IStream* stream, std::vector<std::uint8_t>& bytes) {
  if (!stream) return false;
  // Read through the stream itself: the encoders' streams and the read-only ones alike.
  STATSTG stat{};
  // An empty stream fails, and so does one too large for a single ULONG read.
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart == 0 ||
      stat.cbSize.QuadPart > std::numeric_limits<ULONG>::max())
    return false;
  const auto size = static_cast<ULONG>(stat.cbSize.QuadPart);
  std::vector<std::uint8_t> content(size);
  ULONG read = 0;
  // Seeks to the start first, since a stream that has just been written may stand at its end.
  if (FAILED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr)) ||
      FAILED(stream->Read(content.data(), size, &read)) || read != size)
    return false;
  // Only a complete read replaces bytes.
  bytes = std::move(content);
  return true;
}

core::ComPtr<IStream> BytesToStream(std::span<const std::uint8_t> bytes, std::size_t startIndex) {
  // A start at or past the end gives an empty span. For five bytes, start 2 gives {3, 4, 5} and
  // start 5 gives none.
  return core::StreamOnBytes(startIndex >= bytes.size() ? std::span<const std::uint8_t>() : bytes.subspan(startIndex));
}

}  // namespace imaging
