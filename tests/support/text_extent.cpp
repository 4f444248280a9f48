/*
 * Measures text by having DrawTextA compute its rectangle on a memory device context, without
 * drawing anything.
 */
#include "tests/support/text_extent.h"

namespace velmora::test {

SIZE textExtent(HFONT font, const std::string& text, int wrapWidth) {
  HDC dc = CreateCompatibleDC(nullptr);
  // A null font is measured with the stock GUI font.
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  RECT r{0, 0, wrapWidth, 0};
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_CALCRECT | DT_NOPREFIX | (wrapWidth > 0 ? DT_WORDBREAK : 0));
  SelectObject(dc, old);
  DeleteDC(dc);
  return {r.right - r.left, r.bottom - r.top};
}

}  // namespace velmora::test
