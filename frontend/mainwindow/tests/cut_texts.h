// The texts a window does not show whole with the fonts of the machine the
// tests run on, measured against the boxes their controls draw them in.
#pragma once

#include <string>
#include <vector>

#include "forms/form.h"

namespace frontend::test {

// One line per cut text of the form's visible controls: label captions
// (wrapped when the box holds two lines or more, else one line per line of
// the text), check box and option captions
// beside their box, and every entry of a drop-down list beside its button.
std::vector<std::string> cutTexts(forms::Form& form);

}  // namespace frontend::test
