// Registry access by one text path ("HKCU\Software\Velmora\Settings") and a value name.
// Each call opens the key, does one query or write, and closes it; nothing raises or shows.
#pragma once

#include <cstdint>
#include <string>

#include "core/services/registry_path.h"

namespace core {

// Creates the key and every missing key above it; true when it exists afterwards.
[[nodiscard]] bool CreateRegistryKey(const std::string& path);

// True when the key opens for reading.
bool RegistryKeyExists(const std::string& path);

// Writes a REG_SZ (with its terminating NUL) into an existing key; never creates the key.
// The value name "@" (as well as "") means the key's default value.
[[nodiscard]] bool SetRegistryString(const std::string& path, const std::string& valueName, const std::string& data);

// Reads a value whole, cuts it before its first NUL and drops leading blanks; the default
// when the key or the value cannot be read.
std::string GetRegistryString(const std::string& path, const std::string& valueName, const std::string& defaultValue);

// Writes a REG_DWORD into an existing key; never creates the key. "@" is an ordinary name here.
[[nodiscard]] bool SetRegistryDword(const std::string& path, const std::string& valueName, std::int32_t value);

// The value's number (data shorter than 4 bytes fills the low bytes); the default when the key
// or the value cannot be read or the data is longer than 4 bytes.
std::int32_t GetRegistryDword(const std::string& path, const std::string& valueName, std::int32_t defaultValue);

// True when the key opens for reading and the value can be queried.
bool RegistryValueExists(const std::string& path, const std::string& valueName);

}  // namespace core
