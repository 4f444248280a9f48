// Fitting a text into the room of its control: whole where it fits, else cut where a letter
// ends and closed with an ellipsis. Measuring is the caller's, so the rules hold for any font.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace forms {

// The width of a text in pixels, as the control's font draws it on one line.
using TextWidth = std::function<int(std::string_view)>;
// Whether a text fits the control's box, as the control draws it.
using TextFits = std::function<bool(std::string_view)>;

struct FittedText {
  std::string shown;
  bool cut = false;
};

// One line in `width` pixels. A path keeps the words before it and its last folder whole and
// gives up letters between them; a text without room for that gives up its end.
FittedText fitLine(const std::string& text, int width, const TextWidth& widthOf, std::string_view ellipsis);
// Each line of a text broken at its line ends, fitted alone.
FittedText fitLines(const std::string& text, int width, const TextWidth& widthOf, std::string_view ellipsis);
// A text the control breaks into lines itself: the longest start of it that fits with the
// ellipsis after it.
FittedText fitBroken(const std::string& text, const TextFits& fits, std::string_view ellipsis);

}  // namespace forms
