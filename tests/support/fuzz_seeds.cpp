/*
 * Writes one fuzz seed as a file under the corpus root named by VELMORA_CORPUS_DIR; Windows builds
 * ignore every argument.
 */
#include "tests/support/fuzz_seeds.h"

#include <filesystem>
#include <fstream>

#include "tests/support/test_paths.h"

namespace velmora::test {

void writeSeed(const std::string& corpus, const std::string& name, std::string_view bytes) {
#ifdef _WIN32
  (void)corpus, (void)name, (void)bytes;
#else
  const std::string root = environment("VELMORA_CORPUS_DIR");
  if (root.empty()) return;
  const std::filesystem::path folder = std::filesystem::path(root) / corpus;
  // Creates the corpus subfolder on first use; an existing seed of the same name is overwritten.
  std::filesystem::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
#endif
}

}  // namespace velmora::test
