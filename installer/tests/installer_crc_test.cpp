// The installer's CRC-32-only calculator: the standard check value, pieces that
// add up to the whole, and no value at all without CRC-32.
#include "installer/installer_crc.h"

#include <gtest/gtest.h>

#include <vector>

namespace installer {
namespace {

TEST(InstallerCrc, ComputesCrc32InOneCallOrInPieces) {
  clsCRC crc;
  crc.Algorithm(5);
  EXPECT_EQ(crc.Algorithm(), -1);
  EXPECT_EQ(crc.CalculateString("123456789"), -873187034);

  const std::vector<std::uint8_t> bytes = {1, 2, 3, 250, 251, 252, 0, 7};
  const std::optional<std::int32_t> whole = crc.CalculateBytes(bytes);
  crc.Clear();
  crc.AddBytes({bytes.data(), 3});
  EXPECT_EQ(crc.AddBytes({bytes.data() + 3, bytes.size() - 3}), whole);

  crc.Value(0);
  EXPECT_EQ(crc.Value(), -1);
  EXPECT_EQ(crc.CalculateString(""), 0);
}

TEST(InstallerCrc, WithoutCrc32EveryResultIsEmpty) {
  clsCRC crc;
  crc.AddString("abc");
  crc.Algorithm(0);
  EXPECT_EQ(crc.Algorithm(), 0);
  EXPECT_EQ(crc.CalculateString("123456789"), std::nullopt);
  EXPECT_EQ(crc.AddBytes(std::vector<std::uint8_t>{1}), std::nullopt);
  crc.Value(1234);
  EXPECT_EQ(crc.Value(), std::nullopt);
}

TEST(InstallerCrc, MissingFileSetsAnErrorAndGivesNoValue) {
  clsCRC crc;
  std::error_code error;
  EXPECT_EQ(crc.CalculateFile(*core::Path::from("C:\\no such folder\\no such file.bin"), error), std::nullopt);
  EXPECT_TRUE(error);
}

}  // namespace
}  // namespace installer
