/*
 * Fixtures on disk for the unpack tests: whole files written and read, 7z archives made by running
 * the external archiver once per input, fuzz seeds checked and saved from small archives, and
 * trees turned into path-to-contents maps for comparison. DiskTree is the output tree the unpacker
 * writes through, handing out ofstream-backed DiskFile objects.
 */
#include "sfx/tests/test_archives.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "sfx/tests/checksummed_input.h"
#include "tests/support/test_paths.h"

namespace sfx::test {

// Opened at the end so tellg gives the size; a file that cannot be opened reads back as an empty
// vector, the same as an empty file.
std::vector<uint8_t> readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::vector<uint8_t> bytes(size_t(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  return bytes;
}

void writeBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void writeText(const fs::path& file, const std::string& text) { writeBytes(file, {text.begin(), text.end()}); }

// Each input gets its own "a" run on the same archive, so the runs add to one file; false once an
// input fails twice, true for an empty list without running anything.
bool makeArchive(const fs::path& archive, const std::vector<fs::path>& inputs, const std::string& extraSwitches) {
  for (const fs::path& input : inputs) {
#ifdef _WIN32
    const std::string archiver = velmora::test::environment("VELMORA_DIST_DIR") + "\\7z\\7z.exe";
    // cmd /c drops the outer quotes, leaving each path quoted on its own.
    const std::string command = "\"\"" + archiver + "\" a -t7z " + extraSwitches + " \"" + archive.string() + "\" \"" +
                                input.string() + "\" >NUL 2>&1\"";
#else
    const std::string command =
        "7zz a -t7z " + extraSwitches + " '" + archive.string() + "' '" + input.string() + "' >/dev/null 2>&1";
#endif
    // The archiver under Wine has failed once while the whole suite ran
    // beside it: one more try before the test fails.
    if (std::system(command.c_str()) != 0 && std::system(command.c_str()) != 0) return false;
  }
  return true;
}

void saveSeed(const fs::path& archiveFile, const std::string& name) {
  const std::vector<uint8_t> bytes = readBytes(archiveFile);
  // ASSERT_TRUE returns from this function on failure, so nothing is compared or saved after it.
  const std::optional<std::vector<uint8_t>> input = checksummedInputOf(bytes);
  ASSERT_TRUE(input);
  EXPECT_EQ(archiveWithChecksums(input->data(), input->size()), bytes);
  const std::string corpus = velmora::test::environment("VELMORA_CORPUS_DIR");
  // Saved only when a corpus folder is set and the archive is at most 64 KiB.
  if (corpus.empty() || bytes.size() > 64 * 1024) return;
  writeBytes(fs::path(corpus) / "sfx_archive" / name, bytes);
  writeBytes(fs::path(corpus) / "sfx_header" / name, *input);
}

std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> entries;
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    const auto relative = item.path().lexically_relative(root).generic_u8string();
    std::string name(relative.begin(), relative.end());
    if (item.is_directory()) {
      // A marker keeps empty folders in the comparison.
      entries[name] = "<folder>";
    } else {
      const std::vector<uint8_t> bytes = readBytes(item.path());
      entries[name] = std::string(bytes.begin(), bytes.end());
    }
  }
  return entries;
}

std::vector<uint8_t> mixedBytes(size_t size, uint32_t seed) {
  std::vector<uint8_t> bytes(size);
  // Or-ing in 1 keeps the xorshift state nonzero; a zero state would stay zero.
  uint32_t x = seed | 1;
  auto next = [&x] {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
  };
  // Noise with call-like E8 xx xx xx 00 runs, later repeated with changes:
  // long matches keep the archiver fast, the noise keeps the decoder honest.
  const size_t pattern = std::min<size_t>(size, 8192);
  for (size_t i = 0; i < pattern; ++i) {
    const uint32_t r = next();
    // One byte in 32 becomes 0xE8, one in 32 becomes 0, and the rest take the generator's top
    // byte.
    bytes[i] = (r & 0x1F) == 0 ? 0xE8 : (r & 0x1F) == 1 ? 0 : uint8_t(r >> 24);
  }
  for (size_t i = pattern; i < size; ++i) {
    const uint32_t r = next();
    // Past the first 8192 bytes each byte repeats the one 8192 earlier unless the low byte is zero
    // (one in 256): with size 20000, byte 10000 normally copies byte 1808. Sizes up to 8192 skip
    // this loop.
    bytes[i] = (r & 0xFF) == 0 ? uint8_t(r >> 24) : bytes[i - pattern];
  }
  return bytes;
}

namespace {

class DiskFile : public OutputFile {
 public:
  explicit DiskFile(const fs::path& path) : out_(path, std::ios::binary) {}
  bool isOpen() const { return out_.is_open(); }
  bool write(const uint8_t* data, size_t size) override {
    out_.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return bool(out_);
  }
  // The file details are ignored; success is a close that leaves no failure flag.
  bool close(const FileDetails&) override {
    out_.close();
    return !out_.fail();
  }

 private:
  std::ofstream out_;
};

}  // namespace

fs::path DiskTree::resolve(const std::u16string& path) const {
  std::u16string generic = path;
  // Backslashes become "/" so fs::path splits the components on POSIX too.
  for (char16_t& c : generic)
    if (c == u'\\') c = u'/';
  return root_ / fs::path(generic);
}

bool DiskTree::makeFolder(const std::u16string& path) {
  std::error_code error;
  fs::create_directories(resolve(path), error);
  return !error;
}

// Parent folders must exist already; nullptr when the file cannot be opened.
std::unique_ptr<OutputFile> DiskTree::createFile(const std::u16string& path) {
  auto file = std::make_unique<DiskFile>(resolve(path));
  if (!file->isOpen()) return nullptr;
  return file;
}

}  // namespace sfx::test
