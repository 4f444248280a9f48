/*
 * Lists the texts of a form's visible controls that overflow their box, measured with each
 * control's own font. The covered texts are label captions, check box and option captions, and
 * every combo box entry. The width left for a text is the box minus the mark beside a caption, or
 * minus the drop-down button and edges of a combo box. Each overflow becomes one line naming the
 * control, the text, the size it needs and the size it has.
 */
#include "frontend/mainwindow/tests/cut_texts.h"

#include <windows.h>

#include "forms/controls.h"
#include "tests/support/text_extent.h"

namespace frontend::test {
namespace {

// The check box or option circle and the gap before its caption.
int markWidth() { return GetSystemMetrics(SM_CXMENUCHECK) + 6; }

void checkRoom(std::vector<std::string>& cut, const forms::Control& control, const std::string& text, int width,
               int height, bool wrap) {
  if (text.empty()) return;
  const SIZE needed = velmora::test::textExtent(control.fontHandle(), text, wrap ? width : 0);
  // A text counts as cut when it is too wide or too tall; either one is enough.
  if (needed.cx <= width && needed.cy <= height) return;
  cut.push_back(control.Name() + " \"" + text + "\" needs " + std::to_string(needed.cx) + "x" +
                std::to_string(needed.cy) + " in " + std::to_string(width) + "x" + std::to_string(height));
}

}  // namespace

std::vector<std::string> cutTexts(forms::Form& form) {
  std::vector<std::string> cut;
  for (forms::Control* control : form.allControls()) {
    if (!control->Visible()) continue;
    const RECT r = control->pixelRect();
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (auto* label = dynamic_cast<forms::Label*>(control)) {
      // A box of two lines or more is taken as a wrapping label's.
      const bool wrap = height >= 2 * velmora::test::textExtent(label->fontHandle(), "Xg").cy;
      checkRoom(cut, *label, label->Caption(), width, height, wrap);
    } else if (auto* check = dynamic_cast<forms::CheckBox*>(control)) {
      checkRoom(cut, *check, check->Caption(), width - markWidth(), height, false);
    } else if (auto* option = dynamic_cast<forms::OptionButton*>(control)) {
      checkRoom(cut, *option, option->Caption(), width - markWidth(), height, false);
    } else if (auto* combo = dynamic_cast<forms::ComboBox*>(control)) {
      // The room left for an entry also subtracts a further 4 pixels beyond the scroll button and
      // both edges.
      const int room = width - GetSystemMetrics(SM_CXVSCROLL) - 2 * GetSystemMetrics(SM_CXEDGE) - 4;
      for (int i = 0; i < combo->ListCount(); ++i) checkRoom(cut, *combo, combo->List(i), room, height, false);
    }
  }
  return cut;
}

}  // namespace frontend::test
