// Registry keys a test makes, removed again when the test ends, also after a failed assertion.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/services/registry.h"

namespace velmora::test {

// Removes a key the test made; a key that was there before stays.
class KeyCleanup {
 public:
  explicit KeyCleanup(std::string path) : path_(std::move(path)), existed_(core::RegistryKeyExists(path_)) {}
  ~KeyCleanup() {
    if (existed_) return;
    std::string root = path_, subKey;
    const std::uint32_t predefined = core::SplitRegistryPath(root, subKey);
    RegDeleteTreeA(
        reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG_PTR>(static_cast<std::int32_t>(predefined)))),
        subKey.c_str());
  }
  KeyCleanup(const KeyCleanup&) = delete;
  KeyCleanup& operator=(const KeyCleanup&) = delete;

 private:
  std::string path_;
  bool existed_;
};

}  // namespace velmora::test
