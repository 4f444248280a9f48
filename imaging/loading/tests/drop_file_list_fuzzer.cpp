// Feeds arbitrary bytes to the reader of a file drop's name list.
#include <cstdint>

#include "imaging/loading/drop_file_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> block(data, size);
  if (const auto header = imaging::ReadDropFilesHeader(block)) imaging::ReadWideDropNames(block, header->pFiles, size);
  return 0;
}
