// clsCRC: known values of both algorithms, the fast CRC-32 kernel against a plain bitwise
// CRC and accumulation rules.
#include "core/services/crc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/services/crc32_update.h"
#include "tests/support/test_paths.h"

namespace {

using core::clsCRC;

// A view of the string's bytes, valid only while that string lives.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The CRC-32 definition bit by bit, independent of any table.
std::uint32_t bitwiseCrc32(const std::uint8_t* data, std::size_t size) {
  // Reflected CRC-32: the register starts at all ones, each byte enters its low bits, and
  // 0xEDB88320 is the reflected polynomial.
  std::uint32_t reg = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    reg ^= data[i];
    // 0u - (reg & 1u) is all ones when the bit shifted out is 1 and zero otherwise, so the
    // polynomial is XORed in without a branch.
    for (int bit = 0; bit < 8; ++bit) reg = (reg >> 1) ^ (0xEDB88320u & (0u - (reg & 1u)));
  }
  // The final complement; with no input it turns the all-ones start into 0, which is the value the
  // table expects for "".
  return ~reg;
}

std::vector<std::uint8_t> randomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bytes(size);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

TEST(Crc, KnownValuesOfBothAlgorithms) {
  struct Case {
    std::int32_t algorithm;
    std::string text;
    std::int32_t expected;
  };
  const Case cases[] = {
      {1, "123456789", -873187034},  // 0xCBF43926
      {0, "123456789", 12739},       // 0x31C3
      {1, "", 0},
      {0, "", 0},
      {1, "a", static_cast<std::int32_t>(0xE8B7BE43u)},
      {0, "A", 0x58E5},
  };
  for (const Case& c : cases) {
    clsCRC crc;
    crc.Algorithm(c.algorithm);
    EXPECT_EQ(crc.CalculateString(c.text), c.expected) << c.algorithm << " '" << c.text << "'";
    EXPECT_EQ(crc.CalculateBytes(bytesOf(c.text)), c.expected);
  }
}

// Every length around the fold widths and every start offset, so the fast kernel's lanes,
// its 16-byte tail and the byte tail are all exercised.
TEST(Crc, FastCrc32EqualsTheBitwiseDefinition) {
  const std::vector<std::uint8_t> data = randomBytes(4096 + 64, 7);
  clsCRC crc;
  crc.Algorithm(1);
  // Sixteen start offsets shift the alignment. Lengths step by 1 up to 300, then by 61 (300, 361,
  // …) up to 4096. The extra 64 bytes keep offset plus length inside the buffer.
  for (std::size_t offset = 0; offset < 16; ++offset) {
    for (std::size_t size = 0; size <= 4096; size += (size < 300 ? 1 : 61)) {
      const std::uint8_t* start = data.data() + offset;
      // The result is the CRC's 32 bits held in a signed int, so it is cast before comparing.
      ASSERT_EQ(static_cast<std::uint32_t>(crc.CalculateBytes({start, size})), bitwiseCrc32(start, size))
          << "offset " << offset << " size " << size;
    }
  }
}

TEST(Crc, AccumulationMatchesOneCall) {
  const std::vector<std::uint8_t> data = randomBytes(1000, 3);
  for (std::int32_t algorithm : {1, 0}) {
    clsCRC crc;
    crc.Algorithm(algorithm);
    const std::int32_t whole = crc.CalculateBytes(data);
    crc.Clear();
    // A split at 333 falls mid-stream, so the second call must go on from the register the first
    // one left.
    crc.AddBytes({data.data(), 333});
    EXPECT_EQ(crc.AddBytes({data.data() + 333, data.size() - 333}), whole);
    EXPECT_EQ(crc.AddBytes({}), whole) << "an empty piece adds nothing";
    EXPECT_EQ(crc.AddString(""), whole);
    EXPECT_EQ(crc.Value(), whole);
  }
}

// Any value but 0 selects CRC-32, which reads back as -1, and each switch clears the register.
TEST(Crc, AlgorithmSelectsClearsAndReadsBackAsFlag) {
  clsCRC crc;
  EXPECT_EQ(crc.Algorithm(), -1) << "a new object computes CRC-32";
  crc.Algorithm(5);
  EXPECT_EQ(crc.Algorithm(), -1);
  crc.AddString("12345");
  crc.Algorithm(0);
  EXPECT_EQ(crc.Algorithm(), 0);
  EXPECT_EQ(crc.AddString("123456789"), 12739) << "switching discarded what was added before";
  crc.Algorithm(1);
  EXPECT_EQ(crc.Value(), 0);
}

// The setter stores the register as given, and the CRC-32 getter reads back its complement: 0
// stored gives ~0, which is -1. The other algorithm returns the stored value unchanged.
TEST(Crc, ValueSetterStoresTheRawRegister) {
  clsCRC crc;
  crc.Algorithm(1);
  crc.Value(0);
  EXPECT_EQ(crc.Value(), -1);
  crc.Algorithm(0);
  crc.Value(0x1234);
  EXPECT_EQ(crc.Value(), 0x1234);
}

// Seeds for the fuzzer: a registry path, a path to normalise and a buffer for the CRC kernels.
TEST(Crc, WritesFuzzerSeeds) {
  const std::string corpus = velmora::test::environment("VELMORA_CORPUS_DIR");
  // Runs only when VELMORA_CORPUS_DIR is set; it then writes seed0, seed1 and seed2 into its
  // core_services folder.
  if (corpus.empty()) GTEST_SKIP() << "no corpus folder in this run";
  const std::string folder = velmora::test::joinPath(corpus, "core_services");
  std::filesystem::create_directories(folder);
  const std::string seeds[] = {"HKEY_CURRENT_USER\\Software\\Velmora", "\\\\server\\share\\\\x/y\\",
                               std::string(200, 'z') + "123456789"};
  int n = 0;
  for (const std::string& seed : seeds) {
    std::ofstream(velmora::test::joinPath(folder, "seed" + std::to_string(n++)), std::ios::binary) << seed;
  }
}

}  // namespace
