// Feeds packed data and a header to the 7z reader inside an archive whose
// checksums are right, so that mutations reach the header parser.
#include <cstddef>
#include <cstdint>

#include "sfx/tests/checksummed_input.h"
#include "sfx/tests/discarding_unpack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> archive = sfx::test::archiveWithChecksums(data, size);
  sfx::test::readAndUnpackDiscarding(archive.data(), archive.size());
  return 0;
}
