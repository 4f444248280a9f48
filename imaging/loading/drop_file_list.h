// Reading the file list of a file drop (the DROPFILES block of CF_HDROP) from its bytes,
// so that neither a short block nor a missing terminator is read past its end.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace imaging {

// The header fields the names depend on: where the list starts and whether it is UTF-16.
struct DropFilesHeader {
  std::uint32_t pFiles = 0;
  bool fWide = false;
};

// Nothing when the block is shorter than the 20-byte header.
std::optional<DropFilesHeader> ReadDropFilesHeader(std::span<const std::uint8_t> block);

// Up to `count` NUL-terminated UTF-16 names from byte offset `offset` on; the list ends
// early at its empty terminating name, or before a name that the block cuts off.
std::vector<std::u16string> ReadWideDropNames(std::span<const std::uint8_t> block, std::uint32_t offset,
                                              std::size_t count);

}  // namespace imaging
