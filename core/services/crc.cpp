// clsCRC over the shared register kernels; files are read in blocks so memory stays bounded.
#include "core/services/crc.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/services/crc32_update.h"

namespace core {
namespace {

constexpr std::size_t kFileBlockSize = 1u << 20;
constexpr std::size_t kFirstReadSize = 64u << 10;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::error_code lastErrno(int fallback) {
  return std::error_code(errno != 0 ? errno : fallback, std::generic_category());
}

}  // namespace

std::int32_t clsCRC::AddBytes(std::span<const std::uint8_t> bytes) {
  if (crc32Selected_)
    crc32Register_ = crc32Update(crc32Register_, bytes.data(), bytes.size());
  else
    crc16Register_ = crc16Update(crc16Register_, bytes.data(), bytes.size());
  return Value();
}

std::int32_t clsCRC::AddString(const std::string& text) {
  return AddBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void clsCRC::Algorithm(std::int32_t choice) {
  crc32Selected_ = choice != 0;
  Clear();
}

std::int32_t clsCRC::Algorithm() const { return crc32Selected_ ? -1 : 0; }

std::int32_t clsCRC::CalculateBytes(std::span<const std::uint8_t> bytes) {
  Clear();
  return AddBytes(bytes);
}

std::int32_t clsCRC::CalculateString(const std::string& text) {
  Clear();
  return AddString(text);
}

std::optional<std::int32_t> clsCRC::CalculateFile(const Path& path, std::error_code& error) {
  error.clear();
  errno = 0;
  // A stream read in blocks, not the file port's whole read: a package's files may be large.
  FilePtr file(std::fopen(path.text().c_str(), "rb"));
  if (!file) {
    error = lastErrno(ENOENT);
    return std::nullopt;
  }
  // The runtime's own buffering would copy every byte twice; we read in blocks anyway.
  std::setvbuf(file.get(), nullptr, _IONBF, 0);
  // One block per thread, kept between calls, and reads that start small: a
  // package check sums thousands of small files, where allocating and asking
  // for a whole block each time costs more than the checksum itself.
  thread_local std::vector<std::uint8_t> block;
  std::size_t request = kFirstReadSize;
  bool first = true;
  for (;;) {
    if (block.size() < request) block.resize(request);
    const std::size_t got = std::fread(block.data(), 1, request, file.get());
    if (std::ferror(file.get())) {
      error = lastErrno(EIO);
      return std::nullopt;
    }
    if (got == 0) break;
    if (first) {
      Clear();
      first = false;
    }
    AddBytes({block.data(), got});
    if (got < request) break;
    request = std::min(request * 4, kFileBlockSize);
  }
  if (first) return std::nullopt;
  return Value();
}

std::int32_t clsCRC::Value() const {
  if (crc32Selected_) return static_cast<std::int32_t>(~crc32Register_);
  return static_cast<std::int32_t>(crc16Register_ & 0xFFFFu);
}

void clsCRC::Value(std::int32_t value) {
  if (crc32Selected_)
    crc32Register_ = static_cast<std::uint32_t>(value);
  else
    crc16Register_ = static_cast<std::uint32_t>(value);
}

void clsCRC::Clear() {
  crc16Register_ = 0;
  crc32Register_ = 0xFFFFFFFFu;
}

}  // namespace core
