// A control's caption fitted to the control's box in the control's font: whole where it fits,
// else ended with an ellipsis (a path keeping its last folder). The shared rule of every label
// and button that shows outside text; the control shows the whole text as its tooltip when cut.
#pragma once

#include <windows.h>

#include <string>

#include "forms/text_fit.h"

namespace forms {

// The ellipsis in the ANSI code page, or three dots where it has none.
const std::string& ellipsisMark();
// A caption drawn on one line per line end, in `width` pixels.
FittedText fitCaptionLines(HFONT font, const std::string& caption, int width);
// A caption broken at its width by DrawText's word breaks (with `format`'s other flags), in
// `box` pixels.
FittedText fitBrokenCaption(HFONT font, const std::string& caption, SIZE box, UINT format);
// The height of one line of the font, in pixels.
int lineHeight(HFONT font);

}  // namespace forms
