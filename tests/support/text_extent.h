// How much room a text takes in a font, to check that a control shows its
// text whole with the fonts of the machine the tests run on.
#pragma once

#include <windows.h>

#include <string>

namespace velmora::test {

// The pixel size of the text in the font: one line per line of the text, or,
// with a wrap width, broken at words to that width as a wrapping label does.
SIZE textExtent(HFONT font, const std::string& text, int wrapWidth = 0);

}  // namespace velmora::test
