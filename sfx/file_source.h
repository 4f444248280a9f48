// Reads the package file (the module's own program file) at any offset.
// Windows only; the reader itself sees it as a plain ByteSource.
#pragma once

#include <memory>
#include <string>

#include "sfx/handle.h"
#include "sfx/byte_source.h"

namespace sfx {

class FileSource : public ByteSource {
 public:
  // Null when the file cannot be opened for reading.
  static std::unique_ptr<FileSource> open(const std::wstring& path);
  uint64_t size() const override { return size_; }
  bool readAt(uint64_t offset, void* buffer, size_t count) override;

 private:
  UniqueHandle file_;
  uint64_t size_ = 0;
};

// The full path of the running program.
std::wstring ownProgramPath();

}  // namespace sfx
