// A greyed push button drawn as the system draws one without a theme, with the room its caption
// needs: the system embosses a greyed caption into a bitmap only as wide as the text measures,
// which cuts a last letter that reaches past its advance.
#pragma once

#include <windows.h>

namespace forms {

// Whether a visual theme draws the button, which then draws its greyed caption whole itself.
bool themed(HWND button);
// Answers the button's WM_PAINT: its frame, its face and its caption greyed, in `font`.
void paintDisabledButton(HWND button, HFONT font);

}  // namespace forms
