// clsCRC over files on the disk, named by their paths: read in blocks, an empty file and a missing
// one told apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/services/crc.h"
#include "core/services/path.h"
#include "tests/support/test_paths.h"

namespace {

using core::clsCRC;

// Writes in binary mode through a temporary stream, which closes and flushes before the path is
// made; the path is taken to parse.
core::Path fileWith(const std::string& folder, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const std::string path = velmora::test::joinPath(folder, name);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return *core::Path::from(path);
}

TEST(Crc, CalculateFileReadsBlocksAndReportsEmptyAndMissingFiles) {
  const std::string folder = velmora::test::scratchFolder("crc-files");
  std::mt19937 random(11);
  // Two mebibytes plus 123 bytes is an odd size, so however the file is read in power-of-two
  // blocks, the last block is partial.
  std::vector<std::uint8_t> big((1u << 20) * 2 + 123);
  for (auto& b : big) b = static_cast<std::uint8_t>(random());
  const core::Path bigPath = fileWith(folder, "big.bin", big);
  const core::Path emptyPath = fileWith(folder, "empty.bin", {});

  clsCRC crc;
  crc.Algorithm(1);
  std::error_code error;
  // A fresh clsCRC also computes CRC-32, so both sides use the same algorithm.
  EXPECT_EQ(crc.CalculateFile(bigPath, error), clsCRC().CalculateBytes(big));
  EXPECT_FALSE(error);

  // Puts the CRC-32 check value of "123456789" in the running register, so a change made by the
  // empty file would show.
  crc.CalculateString("123456789");
  EXPECT_EQ(crc.CalculateFile(emptyPath, error), std::nullopt);
  EXPECT_FALSE(error);
  EXPECT_EQ(crc.Value(), -873187034) << "an empty file leaves the running CRC alone";

  // The error code left by the empty-file read is reused; the missing file must set it and leave
  // the value alone.
  EXPECT_EQ(crc.CalculateFile(*core::Path::from(velmora::test::joinPath(folder, "missing.bin")), error), std::nullopt);
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  EXPECT_EQ(crc.Value(), -873187034);
}

}  // namespace
