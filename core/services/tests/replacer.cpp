// Test helper for whole-file replacement: replacer <file> <size>. Replaces the file through the
// disk's file port again and again, each time with <size> bytes of one letter, "a" and "b" taking
// turns, until it is killed.
#include <cstdlib>
#include <optional>
#include <string>

#include "core/services/path.h"
#include "core/services/windows_file_system.h"

int main(int argc, char** argv) {
  if (argc != 3) return 99;
  const std::optional<core::Path> file = core::Path::from(argv[1]);
  if (!file) return 98;
  const std::string bytes[] = {std::string(std::strtoul(argv[2], nullptr, 10), 'a'),
                               std::string(std::strtoul(argv[2], nullptr, 10), 'b')};
  core::WindowsFileSystem disk;
  for (unsigned turn = 0;; ++turn)
    if (!disk.replaceFile(*file, bytes[turn % 2])) return 1;
}
