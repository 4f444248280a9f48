// The uninstaller's own pictures, as PNG bytes built into the program: the empty option box,
// the tick drawn over it and the red strike drawn over the application's logo.
#pragma once

#include <cstdint>
#include <vector>

namespace uninstaller {

std::vector<std::uint8_t> optionBoxPicture();
std::vector<std::uint8_t> optionTickPicture();
std::vector<std::uint8_t> logoStrikePicture();

}  // namespace uninstaller
