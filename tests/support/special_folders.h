// The shell's special folders as the programs under test find them, for tests that look at what
// an install placed there.
#pragma once

#include <string>

namespace velmora::test {

// The folder of a CSIDL value (CSIDL_COMMON_APPDATA, CSIDL_DESKTOPDIRECTORY, ...); empty when the
// shell knows none.
std::string folderOf(int csidl);

}  // namespace velmora::test
