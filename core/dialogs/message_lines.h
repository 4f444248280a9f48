// A message's words that are wider than a box may grow, broken into lines: a message box sizes
// itself to its longest word, so one long path made it wider than the screen.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace core {

// The width of a text in pixels in the message's font.
using MessageTextWidth = std::function<int(std::string_view)>;

// Each word (a run without spaces or line ends) wider than `maxWidth` is broken with a bare line
// end ("\n", where the messages' own lines end with "\r\n") after its last backslash that keeps the
// piece within the width, or, with none, where the width ends.
std::string breakLongWords(const std::string& text, int maxWidth, const MessageTextWidth& widthOf);

}  // namespace core
