/*
 * Opens the running program's file for reading and serves reads at any offset through positioned
 * ReadFile calls, so no file pointer is shared between readers. open() records the size once.
 * readAt() refuses any range that runs past that size, then reads in pieces of at most 1 GiB until
 * the count is met.
 */
#include "sfx/file_source.h"

#include <algorithm>
#include <vector>

namespace sfx {

std::unique_ptr<FileSource> FileSource::open(const std::wstring& path) {
  auto source = std::unique_ptr<FileSource>(new FileSource);
  source->file_.reset(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  LARGE_INTEGER size;
  if (!source->file_ || !GetFileSizeEx(source->file_.get(), &size)) return nullptr;
  source->size_ = uint64_t(size.QuadPart);
  return source;
}

bool FileSource::readAt(uint64_t offset, void* buffer, size_t count) {
  // Written so the subtraction cannot wrap: offset 10 and count 5 in a 12-byte file fail, since 5
  // exceeds 12 - 10 = 2.
  if (offset > size_ || count > size_ - offset) return false;
  auto* out = static_cast<uint8_t*>(buffer);
  while (count != 0) {
    // A positioned read: the offset travels with the request, no seek state.
    OVERLAPPED at{};
    at.Offset = DWORD(offset);
    at.OffsetHigh = DWORD(offset >> 32);
    const DWORD want = DWORD(std::min<size_t>(count, 1u << 30));
    DWORD got = 0;
    // A read that returns no bytes is taken as failure; otherwise the loop would never end.
    if (!ReadFile(file_.get(), out, want, &got, &at) || got == 0) return false;
    out += got;
    offset += got;
    count -= got;
  }
  return true;
}

std::wstring ownProgramPath() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    if (n == 0) return {};
    // A result equal to the buffer size means the path was cut short, so the buffer doubles and
    // the call repeats.
    if (n < path.size()) return std::wstring(path.data(), n);
    path.resize(path.size() * 2);
  }
}

}  // namespace sfx
