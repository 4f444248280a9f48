// clsCRC over the shared register kernels; files are read in blocks so memory stays bounded.
#include "core/services/crc.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "core/services/crc32_update.h"

namespace core {
namespace {

constexpr std::size_t kFileBlockSize = 1u << 20;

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

std::optional<std::int32_t> clsCRC::CalculateFile(const std::string& path, std::error_code& error) {
  error.clear();
  errno = 0;
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = lastErrno(ENOENT);
    return std::nullopt;
  }
  // Left uninitialised: only the pages a read fills get touched, which keeps
  // the many small files of a package check cheap.
  std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[kFileBlockSize]);
  bool first = true;
  for (;;) {
    const std::size_t got = std::fread(block.get(), 1, kFileBlockSize, file.get());
    if (got == 0) {
      if (std::ferror(file.get())) {
        error = lastErrno(EIO);
        return std::nullopt;
      }
      break;
    }
    if (first) {
      Clear();
      first = false;
    }
    AddBytes({block.get(), got});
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
