// Fixtures for the module's tests: trees written to scratch folders, 7z
// archives made from them by the real archiver, and an output tree on disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "sfx/extractor.h"

namespace sfx::test {

namespace fs = std::filesystem;

std::vector<uint8_t> readBytes(const fs::path& file);
void writeBytes(const fs::path& file, const std::vector<uint8_t>& bytes);
void writeText(const fs::path& file, const std::string& text);

// Runs the archiver's "a -t7z" once per input, as the package build does.
// Natively that is Debian's 7zz; under Wine the distribution's 7z.exe.
bool makeArchive(const fs::path& archive, const std::vector<fs::path>& inputs, const std::string& extraSwitches = "");

// A small archive seeds both fuzzers; the header fuzzer's form of it must
// give the very same archive back.
void saveSeed(const fs::path& archiveFile, const std::string& name);

// Relative path (with "/") -> contents; folders map to "<folder>".
std::map<std::string, std::string> snapshot(const fs::path& root);

// Bytes that compress somewhat, like program data, repeatable from `seed`.
std::vector<uint8_t> mixedBytes(size_t size, uint32_t seed);

class DiskTree : public OutputTree {
 public:
  explicit DiskTree(fs::path root) : root_(std::move(root)) {}
  bool makeFolder(const std::u16string& path) override;
  std::unique_ptr<OutputFile> createFile(const std::u16string& path) override;

 private:
  fs::path resolve(const std::u16string& path) const;
  fs::path root_;
};

}  // namespace sfx::test
