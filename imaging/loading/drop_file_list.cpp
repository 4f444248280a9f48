/*
 * Reads the header and the UTF-16 name list of a DROPFILES block from its raw bytes, checking
 * every index against the span. A short block or an unterminated name therefore stops the read
 * rather than running past the end. The caller passes the offset and the wide flag that
 * ReadDropFilesHeader gives, together with a name count, to ReadWideDropNames.
 */
#include "imaging/loading/drop_file_list.h"

namespace imaging {
namespace {

constexpr std::size_t kDropFilesHeaderSize = 20;  // pFiles, pt.x, pt.y, fNC, fWide

std::uint32_t readUInt32(std::span<const std::uint8_t> block, std::size_t at) {
  // Little-endian. The caller must keep at + 3 inside the block, which ReadDropFilesHeader does
  // with its size check.
  return static_cast<std::uint32_t>(block[at]) | static_cast<std::uint32_t>(block[at + 1]) << 8 |
         static_cast<std::uint32_t>(block[at + 2]) << 16 | static_cast<std::uint32_t>(block[at + 3]) << 24;
}

}  // namespace

std::optional<DropFilesHeader> ReadDropFilesHeader(std::span<const std::uint8_t> block) {
  if (block.size() < kDropFilesHeaderSize) return std::nullopt;
  // Offset 16 is fWide, after the four-byte fields pFiles, pt.x, pt.y and fNC, so a block of
  // exactly 20 bytes is enough.
  return DropFilesHeader{readUInt32(block, 0), readUInt32(block, 16) != 0};
}

std::vector<std::u16string> ReadWideDropNames(std::span<const std::uint8_t> block, std::uint32_t offset,
                                              std::size_t count) {
  std::vector<std::u16string> names;
  std::size_t at = offset;
  while (names.size() < count) {
    std::u16string name;
    bool terminated = false;
    // The test at + 1 < size keeps both bytes of a unit in range, so an odd trailing byte is never
    // read.
    for (; at + 1 < block.size(); at += 2) {
      const char16_t unit = static_cast<char16_t>(block[at] | block[at + 1] << 8);
      if (unit == 0) {
        terminated = true;
        at += 2;
        break;
      }
      name.push_back(unit);
    }
    // An empty name is the list's closing double NUL. A name the block cuts off is dropped rather
    // than returned partly read.
    if (!terminated || name.empty()) break;
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace imaging
