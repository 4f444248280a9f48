// Where the test executables find the helper programs built beside them.
#pragma once

#include <string>

namespace velmora::test {

// The full path of a program in the test executable's own folder.
std::string besideTestProgram(const std::string& fileName);

}  // namespace velmora::test
