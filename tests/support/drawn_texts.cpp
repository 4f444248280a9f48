#include "tests/support/drawn_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "forms/caption_fit.h"
#include "forms/controls.h"
#include "tests/support/hit_test.h"
#include "tests/support/screenshot.h"

namespace velmora::test {
namespace {

// The pixels of a text's ink in a rectangle of the window's client area.
struct Ink {
  RECT area{};
  std::vector<bool> mask;
  RECT box{0, 0, 0, 0};  // the ink's bounds in client pixels; empty without ink

  bool at(int x, int y) const {
    return mask[static_cast<std::size_t>(y - area.top) * (area.right - area.left) + (x - area.left)];
  }
  bool empty() const { return IsRectEmpty(&box) != FALSE; }
};

template <class IsInk>
Ink inkIn(const RECT& area, const IsInk& isInk) {
  Ink ink{area, std::vector<bool>(static_cast<std::size_t>(std::max(0L, area.right - area.left)) *
                                  std::max(0L, area.bottom - area.top))};
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      if (!isInk(x, y)) continue;
      ink.mask[static_cast<std::size_t>(y - area.top) * (area.right - area.left) + (x - area.left)] = true;
      const RECT pixel{x, y, x + 1, y + 1};
      UnionRect(&ink.box, &ink.box, &pixel);
    }
  return ink;
}

RECT clientArea(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return r;
}

// The control's place in the window's client area, as far as its container and the window show it.
RECT shownPlace(forms::Control& control, HWND window) {
  HWND container = control.container().containerWindow();
  RECT place = control.pixelRect();
  RECT inside = clientArea(container);
  IntersectRect(&place, &place, &inside);
  MapWindowPoints(container, window, reinterpret_cast<POINT*>(&place), 2);
  const RECT client = clientArea(window);
  IntersectRect(&place, &place, &client);
  return place;
}

// Whether the last line of the ink shows an ellipsis: three small dots side by side on its
// baseline, the last three marks of the line when `atTheEnd`, else anywhere in it (a path's).
bool showsEllipsis(const Ink& ink, int lineHeight, bool atTheEnd) {
  int top = ink.box.bottom - 1;
  const auto rowHasInk = [&](int y) {
    for (int x = ink.box.left; x < ink.box.right; ++x)
      if (ink.at(x, y)) return true;
    return false;
  };
  while (top > ink.box.top && rowHasInk(top - 1)) --top;
  const auto columnHasInk = [&](int x) {
    for (int y = top; y < ink.box.bottom; ++y)
      if (ink.at(x, y)) return true;
    return false;
  };
  // The marks of the last line from its right end: runs of columns with ink.
  struct Mark {
    int left, right, top, bottom;
  };
  std::vector<Mark> marks;
  for (int x = ink.box.right - 1; x >= ink.box.left;) {
    while (x >= ink.box.left && !columnHasInk(x)) --x;
    if (x < ink.box.left) break;
    Mark mark{x, x + 1, ink.box.bottom, top};
    for (; x >= ink.box.left && columnHasInk(x); --x) {
      mark.left = x;
      for (int y = top; y < ink.box.bottom; ++y)
        if (ink.at(x, y)) {
          mark.top = std::min(mark.top, y);
          mark.bottom = std::max(mark.bottom, y + 1);
        }
    }
    marks.push_back(mark);
  }
  const int maxDot = std::max(3, lineHeight / 4);
  const auto dot = [&](const Mark& mark, const Mark& first) {
    // Small, on the first dot's row, in the lower half of the line: on its baseline.
    return mark.right - mark.left <= maxDot && mark.bottom - mark.top <= maxDot &&
           std::abs(mark.bottom - first.bottom) <= 1 && mark.top >= top + (ink.box.bottom - top) / 2;
  };
  const std::size_t starts = atTheEnd ? std::min<std::size_t>(marks.size(), 1) : marks.size();
  for (std::size_t i = 0; i < starts && i + 3 <= marks.size(); ++i)
    if (dot(marks[i], marks[i]) && dot(marks[i + 1], marks[i]) && dot(marks[i + 2], marks[i])) return true;
  return false;
}

// Whether the control's container shows at the middle of its place: no page lies over it.
bool onTop(forms::Control& control, HWND window, const RECT& place) {
  const POINT middle{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
  return within(windowAt(window, middle), control.container().containerWindow());
}

std::string named(const forms::Control& control, const std::string& caption) {
  return control.Name() + (control.Index() >= 0 ? "(" + std::to_string(control.Index()) + ")" : "") + " \"" + caption +
         "\"";
}

bool shown(forms::Control& control) {
  if (!control.Visible()) return false;
  HWND container = control.container().containerWindow();
  return container && IsWindowVisible(container);
}

struct DrawnText {
  std::string name;
  RECT box;
};

// A windowless label's ink: what the picture loses where the label is hidden.
Ink labelInk(forms::Label& label, HWND window, const WindowPicture& with, const RECT& place) {
  label.setVisible(false);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  settle(60);
  const WindowPicture without = captureWindow(window);
  label.setVisible(true);
  return inkIn(place, [&](int x, int y) { return with.clientPixel(x, y) != without.clientPixel(x, y); });
}

void checkLabel(forms::Label& label, HWND window, const WindowPicture& picture, std::vector<DrawnText>& drawn) {
  const RECT place = shownPlace(label, window);
  if (label.Caption().empty() || IsRectEmpty(&place) || !onTop(label, window, place)) return;
  const Ink ink = labelInk(label, window, picture, place);
  const std::string name = named(label, label.Caption());
  if (label.Caption().find_first_not_of(" \r\n") == std::string::npos) return;
  ASSERT_FALSE(ink.empty()) << name << " draws nothing";
  const RECT whole = [&] {
    RECT r = label.pixelRect();
    MapWindowPoints(label.container().containerWindow(), window, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }();
  // Text cut by the edge of its place leaves ink in the place's last column; a label drawn to
  // its right edge by design alone may reach it.
  const bool rightAligned = label.shownCaption() == label.Caption() && EqualRect(&place, &whole) &&
                            label.captionWidth() <= whole.right - whole.left;
  // A caption the label breaks into lines is broken at its width, so a line may end in the last column.
  const int height = label.captionHeight();
  const bool brokenAtItsWidth = label.shownCaption() == label.Caption() &&
                                height > forms::lineHeight(label.fontHandle()) && height <= place.bottom - place.top;
  if (brokenAtItsWidth) {
    EXPECT_LE(ink.box.right, place.right) << name << " runs past its control or the window";
  } else if (!rightAligned) {
    EXPECT_LT(ink.box.right, place.right) << name << " runs past its control or the window";
  }
  if (label.captionCut()) {
    const bool atTheEnd = label.shownCaption().ends_with(forms::ellipsisMark());
    EXPECT_TRUE(showsEllipsis(ink, forms::lineHeight(label.fontHandle()), atTheEnd))
        << name << " is cut without an ellipsis";
  }
  drawn.push_back({name, ink.box});
}

// A push button (`besideText` 0) centres its caption inside its frame, so a caption it cuts touches
// both sides of its face; a check box or option button starts its caption after its mark and cuts
// it at its right edge.
void checkButton(forms::Control& button, const std::string& caption, int besideText, const WindowPicture& picture,
                 HWND window, std::vector<DrawnText>& drawn) {
  if (caption.empty() || !uncovered(window, button.hwnd())) return;
  RECT face{};
  GetClientRect(button.hwnd(), &face);
  MapWindowPoints(button.hwnd(), window, reinterpret_cast<POINT*>(&face), 2);
  const bool framed = besideText == 0;
  if (framed) InflateRect(&face, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
  face.left += besideText;
  const RECT client = clientArea(window);
  IntersectRect(&face, &face, &client);
  if (IsRectEmpty(&face)) return;
  std::map<std::uint32_t, int> colours;
  for (int y = face.top; y < face.bottom; ++y)
    for (int x = face.left; x < face.right; ++x) ++colours[picture.clientPixel(x, y)];
  const std::uint32_t background =
      std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  const Ink ink = inkIn(face, [&](int x, int y) { return picture.clientPixel(x, y) != background; });
  const std::string name = named(button, caption);
  ASSERT_FALSE(ink.empty()) << name << " shows no caption";
  if (framed) {
    EXPECT_FALSE(ink.box.left == face.left && ink.box.right == face.right) << name << " runs past its control";
  } else {
    EXPECT_LT(ink.box.right, face.right) << name << " runs past its control";
  }
  const int line = forms::lineHeight(button.fontHandle());
  const RECT bounds = button.pixelRect();
  if (bounds.bottom - bounds.top - 4 * GetSystemMetrics(SM_CYEDGE) < 2 * line) {
    EXPECT_LE(ink.box.bottom - ink.box.top, line + 1) << name << " wraps in a button made for one line";
  }
  if (button.captionCut()) {
    EXPECT_TRUE(showsEllipsis(ink, line, false)) << name << " is cut without an ellipsis";
  }
  drawn.push_back({name, ink.box});
}

}  // namespace

WindowPicture expectTextsDrawnWhole(forms::Form& form, const std::string& name) {
  HWND window = form.hwnd();
  // A focus rectangle would read as a caption's ink.
  SetFocus(window);
  const WindowPicture picture = saveScreenshot(window, name);
  if (picture.pixels.empty()) return picture;
  ShowWindow(window, SW_SHOWNORMAL);
  std::vector<DrawnText> drawn;
  const int tick = GetSystemMetrics(SM_CXMENUCHECK);
  for (forms::Control* control : form.allControls()) {
    if (!shown(*control)) continue;
    if (auto* label = dynamic_cast<forms::Label*>(control)) {
      checkLabel(*label, window, picture, drawn);
    } else if (auto* button = dynamic_cast<forms::CommandButton*>(control)) {
      checkButton(*button, button->Caption(), 0, picture, window, drawn);
    } else if (auto* box = dynamic_cast<forms::CheckBox*>(control)) {
      checkButton(*box, box->Caption(), tick, picture, window, drawn);
    } else if (auto* option = dynamic_cast<forms::OptionButton*>(control)) {
      checkButton(*option, option->Caption(), tick, picture, window, drawn);
    }
  }
  for (std::size_t i = 0; i < drawn.size(); ++i)
    for (std::size_t j = i + 1; j < drawn.size(); ++j) {
      RECT both{};
      EXPECT_FALSE(IntersectRect(&both, &drawn[i].box, &drawn[j].box))
          << drawn[i].name << " and " << drawn[j].name << " are drawn over each other";
    }
  return picture;
}

}  // namespace velmora::test
