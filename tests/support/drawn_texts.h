// Checks, from a window's picture as the display shows it, that each text of a form is drawn
// whole or ended with an ellipsis: inside its own control and the window, clear of the other
// texts, on one line in a button made for one.
#pragma once

#include <string>

#include "forms/form.h"
#include "tests/support/window_picture.h"

namespace velmora::test {

// Saves the form's picture as build/screenshots/<name>.png and checks every shown label and
// button of it; each fault fails the running test, naming the control and its caption.
WindowPicture expectTextsDrawnWhole(forms::Form& form, const std::string& name);

}  // namespace velmora::test
