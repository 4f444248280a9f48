// Registry paths written as one text ("HKCU\Software\Velmora"): the root and the sub-key.
// Pure text rules, shared by the registry service and its native tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The predefined root keys by their 32-bit values.
enum RegistryRoot : std::uint32_t {
  kNoRegistryRoot = 0,
  kClassesRoot = 0x80000000u,
  kCurrentUser = 0x80000001u,
  kLocalMachine = 0x80000002u,
  kUsers = 0x80000003u,
  kPerformanceData = 0x80000004u,
  kCurrentConfig = 0x80000005u,
  kDynData = 0x80000006u,
};

// Shortens a long root name at the start of path (any letter case) to its abbreviation,
// writing the result back into path; subKey receives the text after the first "\".
// The root is the first four characters when a "\" exists, else the whole path.
// Returns the root's predefined key, or kNoRegistryRoot for an unknown root.
std::uint32_t SplitRegistryPath(std::string& path, std::string& subKey);

// The key `name` below `key` ("HKCR\.txt" and "shell" make "HKCR\.txt\shell"): registry keys are
// no file paths, and keep every name as written.
std::string registryKeyBelow(std::string_view key, std::string_view name);

// The key's names between its backslashes, empty ones included ("a\b" gives two, "a\" too).
std::vector<std::string_view> registryKeyNames(std::string_view key);

// The key without the backslashes that close it.
std::string_view withoutClosingBackslashes(std::string_view key);

// The key holding another and the other's own name ("HKCU\Software\Acme": "HKCU\Software" and
// "Acme"); nothing for a key of one name.
struct RegistryKeyParent {
  std::string parent;
  std::string name;
};
std::optional<RegistryKeyParent> registryParentOf(std::string_view key);

}  // namespace core
