/*
 * Reads and writes registry values named by one text path. Each public call splits the path
 * through SplitRegistryPath, opens its own handle with openRegistryKey, and lets UniqueRegKey
 * close it when the call returns. The setters go through setValue, which checks with a read-only
 * open that the key exists and then opens it again for writing, so a missing key gives false
 * rather than a new key. Only CreateRegistryKey creates keys, and the readers fall back to the
 * caller's default whenever the key or value cannot be read.
 */
#include "core/services/registry.h"

#include <windows.h>

#include <vector>

#include "core/services/handles.h"
#include "core/services/registry_key.h"

namespace core {
namespace {

// The predefined keys are sign-extended 32-bit values on 64-bit Windows.
HKEY predefinedKey(std::uint32_t root) {
  // The int32 step is what sign-extends: kCurrentUser, 0x80000001, becomes 0xFFFFFFFF80000001 on
  // 64-bit. A direct unsigned cast would zero-extend it and name no predefined key.
  return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG_PTR>(static_cast<std::int32_t>(root))));
}

bool setValue(const std::string& path, const std::string& valueName, DWORD type, const BYTE* data, DWORD size) {
  // The setters never create a key: a value for a missing key is not written.
  if (!RegistryKeyExists(path)) return false;
  UniqueRegKey key = openRegistryKey(path, KEY_WRITE);
  if (!key) return false;
  return RegSetValueExA(key.get(), valueName.c_str(), 0, type, data, size) == ERROR_SUCCESS;
}

}  // namespace

// SplitRegistryPath rewrites its argument, so a copy is split and the caller's path stays as
// given. An unknown root fails before any system call.
UniqueRegKey openRegistryKey(const std::string& path, REGSAM access) {
  std::string copy = path;
  std::string subKey;
  const std::uint32_t root = SplitRegistryPath(copy, subKey);
  if (root == kNoRegistryRoot) {
    SetLastError(ERROR_BAD_PATHNAME);
    return {};
  }
  UniqueRegKey key;
  const LONG opened = RegOpenKeyExA(predefinedKey(root), subKey.c_str(), 0, access, key.put());
  if (opened != ERROR_SUCCESS) SetLastError(static_cast<DWORD>(opened));
  return key;
}

bool CreateRegistryKey(const std::string& path) {
  std::string copy = path;
  std::string subKey;
  const std::uint32_t root = SplitRegistryPath(copy, subKey);
  if (root == kNoRegistryRoot) return false;
  UniqueRegKey key;
  // RegCreateKey also opens a key that already exists, so an existing key gives true as well. The
  // handle is closed at once.
  return RegCreateKeyA(predefinedKey(root), subKey.c_str(), key.put()) == ERROR_SUCCESS;
}

bool RegistryKeyExists(const std::string& path) {
  // Read access: a key this user may not change still exists.
  return static_cast<bool>(openRegistryKey(path, KEY_READ));
}

bool SetRegistryString(const std::string& path, const std::string& valueName, const std::string& data) {
  const std::string name = valueName == "@" ? std::string() : valueName;
  // The terminating NUL is part of a REG_SZ; other readers rely on it.
  return setValue(path, name, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()), static_cast<DWORD>(data.size() + 1));
}

std::string GetRegistryString(const std::string& path, const std::string& valueName, const std::string& defaultValue) {
  UniqueRegKey key = openRegistryKey(path, KEY_READ);
  if (!key) return defaultValue;
  std::vector<char> buffer;
  DWORD size = 0;
  LSTATUS status = ERROR_MORE_DATA;
  // The value may grow between the size query and the read; ask again until it fits.
  while (status == ERROR_MORE_DATA) {
    if (RegQueryValueExA(key.get(), valueName.c_str(), nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) {
      return defaultValue;
    }
    buffer.assign(size + 1, '\0');
    // ERROR_MORE_DATA here means the value grew after the size query, so the loop asks for the new
    // size again.
    status =
        RegQueryValueExA(key.get(), valueName.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &size);
  }
  if (status != ERROR_SUCCESS) return defaultValue;
  // size counts a stored NUL, so "abc" with its NUL is 4 bytes, then cut to "abc"; a multi-string
  // keeps only its first string.
  std::string text(buffer.data(), size);
  const std::size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  // Only spaces, and only leading ones, are dropped: "  C:\App " reads as "C:\App ", and all
  // spaces read as empty text.
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

bool SetRegistryDword(const std::string& path, const std::string& valueName, std::int32_t value) {
  const DWORD data = static_cast<DWORD>(value);
  return setValue(path, valueName, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data));
}

std::int32_t GetRegistryDword(const std::string& path, const std::string& valueName, std::int32_t defaultValue) {
  UniqueRegKey key = openRegistryKey(path, KEY_READ);
  if (!key) return defaultValue;
  DWORD data = 0;
  DWORD size = sizeof(data);
  // The type is not checked: a REG_SZ "1" with its NUL is the bytes 0x31 0x00, read as 49.
  if (RegQueryValueExA(key.get(), valueName.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&data), &size) !=
      ERROR_SUCCESS) {
    return defaultValue;
  }
  return static_cast<std::int32_t>(data);
}

bool RegistryValueExists(const std::string& path, const std::string& valueName) {
  UniqueRegKey key = openRegistryKey(path, KEY_READ);
  if (!key) return false;
  DWORD size = 0;
  return RegQueryValueExA(key.get(), valueName.c_str(), nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS;
}

}  // namespace core
