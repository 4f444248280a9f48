/*
 * Reads and writes whole files in binary mode, so line ends and every byte pass through unchanged.
 * It finds golden files below the folder named by VELMORA_SOURCE_DIR, and hands seeds to the
 * shared seed writer under the project_formats corpus name.
 */
#include "core/formats/tests/file_bytes.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/fuzz_seeds.h"
#include "tests/support/test_paths.h"

namespace core::test {

using velmora::test::environment;
using velmora::test::joinPath;

std::string readFileBytes(const std::string& path) {
  // If the file cannot be opened, the iterators meet at once and the result is an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string goldenBytes(const std::string& name) {
  std::string folder = environment("VELMORA_SOURCE_DIR");
  // Builds <source>\core\formats\tests\golden one piece at a time with joinPath.
  for (const char* piece : {"core", "formats", "tests", "golden"}) folder = joinPath(folder, piece);
  return readFileBytes(joinPath(folder, name));
}

void writeSeed(const std::string& name, const std::string& bytes) {
  velmora::test::writeSeed("project_formats", name, bytes);
}

}  // namespace core::test
