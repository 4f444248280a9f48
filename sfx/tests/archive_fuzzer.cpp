// Feeds arbitrary bytes to the 7z reader and, when they parse, unpacks them.
#include <cstddef>
#include <cstdint>

#include "sfx/tests/discarding_unpack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sfx::test::readAndUnpackDiscarding(data, size);
  return 0;
}
