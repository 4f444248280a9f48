/*
 * Builds a snapshot as a sorted set of text lines, one per folder entry, registry key or registry
 * value, so that two snapshots taken at different times can be compared line by line. The adders
 * only insert, and the set drops duplicate lines, so overlapping trees can go into one snapshot.
 * Registry walks recurse through addKey, which records a key, then its values, then each subkey it
 * can open.
 */
#include "frontend/packaging/tests/machine_snapshot.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>

namespace frontend::test {
namespace {

namespace fs = std::filesystem;

// Folds only ASCII letters, whatever the locale, so the comparison gives the same result on every
// machine.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

// Matches whole paths only, not prefixes: a skipped "C:\a" does not hide "C:\a\b" by itself. The
// tree walk hides that by not entering "C:\a".
bool isSkipped(const std::string& path, const std::vector<std::string>& skipped) {
  const std::string name = lowered(path);
  return std::any_of(skipped.begin(), skipped.end(), [&](const std::string& s) { return lowered(s) == name; });
}

std::string entryLine(const fs::directory_entry& entry) {
  std::error_code error;
  // A link to a folder is listed as "file", and so is any entry whose query fails, since
  // is_directory then yields false.
  const bool folder = !entry.is_symlink(error) && entry.is_directory(error);
  return (folder ? "folder " : "file ") + entry.path().string();
}

std::string hex(const std::vector<BYTE>& data, DWORD size) {
  std::string text;
  char pair[3];
  for (DWORD i = 0; i < size; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", data[i]);
    text += pair;
  }
  return text;
}

void addValues(MachineSnapshot& snapshot, HKEY key, const std::string& path) {
  DWORD valueCount = 0, longestName = 0, longestData = 0;
  if (RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &valueCount, &longestName,
                       &longestData, nullptr, nullptr) != ERROR_SUCCESS)
    return;
  // The longest lengths leave out the terminating null, so each buffer gets spare room.
  std::vector<char> name(longestName + 2);
  std::vector<BYTE> data(longestData + 2);
  for (DWORD i = 0; i < valueCount; ++i) {
    // RegEnumValueA overwrites both sizes with the lengths it read, so they are reset for every
    // value.
    DWORD nameSize = static_cast<DWORD>(name.size());
    DWORD dataSize = static_cast<DWORD>(data.size());
    DWORD type = 0;
    if (RegEnumValueA(key, i, name.data(), &nameSize, nullptr, &type, data.data(), &dataSize) != ERROR_SUCCESS)
      continue;
    snapshot.insert("value " + path + "!" + std::string(name.data(), nameSize) + " = " + std::to_string(type) + ":" +
                    hex(data, dataSize));
  }
}

void addKey(MachineSnapshot& snapshot, HKEY key, const std::string& path, const std::string& below,
            const std::vector<std::string>& skipped) {
  snapshot.insert("key " + path);
  addValues(snapshot, key, path);
  char name[256];
  for (DWORD i = 0;; ++i) {
    DWORD size = sizeof name;
    if (RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    // `below` is the path relative to the starting key, used only to match skipped entries. For
    // example, HKLM\Software\Microsoft\Windows has `below` equal to "Microsoft\Windows".
    const std::string subkey = below.empty() ? std::string(name) : below + "\\" + name;
    if (isSkipped(subkey, skipped)) continue;
    HKEY child = nullptr;
    if (RegOpenKeyExA(key, name, 0, KEY_READ, &child) != ERROR_SUCCESS) continue;
    addKey(snapshot, child, path + "\\" + name, subkey, skipped);
    RegCloseKey(child);
  }
}

}  // namespace

void addFolderTree(MachineSnapshot& snapshot, const std::string& root, const std::vector<std::string>& skipped) {
  std::error_code error;
  // A missing root sets the error, so nothing is added.
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (isSkipped(it->path().string(), skipped)) {
      it.disable_recursion_pending();
      continue;
    }
    snapshot.insert(entryLine(*it));
  }
}

void addFolderEntries(MachineSnapshot& snapshot, const std::string& root) {
  std::error_code error;
  for (fs::directory_iterator it(root, error); !error && it != fs::directory_iterator(); it.increment(error))
    snapshot.insert(entryLine(*it));
}

void addRegistryTree(MachineSnapshot& snapshot, HKEY root, const std::string& rootName, const std::string& subkey,
                     const std::vector<std::string>& skipped) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  addKey(snapshot, key, rootName + "\\" + subkey, "", skipped);
  RegCloseKey(key);
}

std::vector<std::string> missingFrom(const MachineSnapshot& other, const MachineSnapshot& snapshot) {
  std::vector<std::string> missing;
  // Needs sorted ranges, which std::set gives; the result is what `snapshot` has that `other`
  // lacks, also sorted.
  std::set_difference(snapshot.begin(), snapshot.end(), other.begin(), other.end(), std::back_inserter(missing));
  return missing;
}

}  // namespace frontend::test
