// A file read or written as one block, for tests and benchmarks that set up or inspect the
// disk around the program; the programs themselves go through their file port. The text goes to
// the system as written, so a test can make what no path value names (a "\\?\" device name).
#pragma once

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::test {

// The file's bytes; nothing when it cannot be opened or read.
inline std::optional<std::string> readWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return bytes;
}

// Creates or truncates the file and writes the bytes; false on any failure.
inline bool writeWholeFile(const std::string& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  return static_cast<bool>(file);
}

}  // namespace velmora::test
