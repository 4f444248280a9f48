// A file drop's memory block (DROPFILES header and name list) built from names, for the
// tests of reading dropped and pasted file names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace imaging::test {

// Wide: UTF-16 names; otherwise each code unit becomes one ANSI byte. Ends with the empty name.
std::vector<std::uint8_t> DropFilesBlock(const std::vector<std::u16string>& names, bool wide);

}  // namespace imaging::test
