// What both archive fuzzers do with their archive: read it and, when it parses
// and declares little enough, unpack it into a tree that discards what it is
// given, once where the files are written and again on worker threads (for
// every other input with writer threads too); the verdicts must agree.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sfx::test {

void readAndUnpackDiscarding(const uint8_t* data, size_t size);

}  // namespace sfx::test
