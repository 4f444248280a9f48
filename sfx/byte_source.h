// Random-access reading of the bytes that hold the archive: the module's own
// file on Windows, a memory buffer in tests and the fuzzer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfx {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t size() const = 0;
  // Reads exactly `count` bytes at `offset`; false when they are not all there.
  virtual bool readAt(uint64_t offset, void* buffer, size_t count) = 0;
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  explicit MemorySource(const std::vector<uint8_t>& bytes) : MemorySource(bytes.data(), bytes.size()) {}
  uint64_t size() const override { return size_; }
  bool readAt(uint64_t offset, void* buffer, size_t count) override;

 private:
  const uint8_t* data_;
  size_t size_;
};

}  // namespace sfx
