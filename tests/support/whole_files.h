// A file read or written as one block, for tests and benchmarks that set up or inspect the
// disk around the program; the programs themselves go through their file port.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/services/path.h"
#include "core/services/windows_file_system.h"

namespace velmora::test {

// The file's bytes; nothing when it cannot be opened or read, or the text names no path.
inline std::optional<std::string> readWholeFile(const std::string& path) {
  const auto file = core::Path::from(path);
  return file ? core::WindowsFileSystem().readFile(*file).bytes : std::nullopt;
}

// Creates or truncates the file and writes the bytes; false on any failure.
inline bool writeWholeFile(const std::string& path, std::string_view bytes) {
  const auto file = core::Path::from(path);
  return file && core::WindowsFileSystem().writeFile(*file, std::string(bytes)).done;
}

}  // namespace velmora::test
