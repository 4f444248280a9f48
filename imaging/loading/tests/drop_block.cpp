/*
 * Builds a file drop's memory block: a 20-byte header with the list offset 20 at byte 0 and the
 * wide flag at byte 16, then each name ended by a NUL, then one more NUL.
 */
#include "imaging/loading/tests/drop_block.h"

namespace imaging::test {
namespace {

void putUInt32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<std::uint8_t> DropFilesBlock(const std::vector<std::u16string>& names, bool wide) {
  std::vector<std::uint8_t> bytes(20, 0);
  putUInt32(bytes, 0, 20);
  putUInt32(bytes, 16, wide ? 1 : 0);
  auto put = [&](char16_t unit) {
    bytes.push_back(static_cast<std::uint8_t>(unit));
    if (wide) bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  };
  for (const std::u16string& name : names) {
    for (char16_t unit : name) put(unit);
    put(0);
  }
  put(0);
  return bytes;
}

}  // namespace imaging::test
