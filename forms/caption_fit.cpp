/*
 * Fits captions to pixel boxes by giving the shared fitting rules (fitLines, fitBroken) a measure
 * that runs on a device context with the control's font selected for the whole call. The ellipsis
 * is built once per process, and lineHeight lets a caller choose between the one-line fit and the
 * word-broken fit.
 */
#include "forms/caption_fit.h"

#include "core/services/handles.h"

namespace forms {

const std::string& ellipsisMark() {
  // Built on first use only. The ellipsis character is converted to the ANSI code page without
  // best-fit substitution; a failed conversion, or one that fell back to the default character,
  // yields three dots instead.
  static const std::string mark = [] {
    char ansi[8] = {};
    BOOL lost = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, L"\u2026", 1, ansi, sizeof ansi, nullptr, &lost);
    return size > 0 && !lost ? std::string(ansi, static_cast<std::size_t>(size)) : std::string("...");
  }();
  return mark;
}

FittedText fitCaptionLines(HFONT font, const std::string& caption, int width) {
  const core::WindowDc screen(nullptr);
  const core::SelectedObject selected(screen.get(), font);
  return fitLines(
      caption, width,
      [&](std::string_view text) {
        SIZE size{};
        // Only the width of the text on one line is used; the returned height is ignored.
        GetTextExtentPoint32A(screen.get(), text.data(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
      },
      ellipsisMark());
}

FittedText fitBrokenCaption(HFONT font, const std::string& caption, SIZE box, UINT format) {
  const core::WindowDc screen(nullptr);
  const core::SelectedObject selected(screen.get(), font);
  return fitBroken(
      caption,
      [&](std::string_view text) {
        RECT r{0, 0, box.cx, 0};
        DrawTextA(screen.get(), text.data(), static_cast<int>(text.size()), &r, format | DT_CALCRECT | DT_WORDBREAK);
        // A word longer than the width can widen the measured rectangle, so both sides are
        // checked, and the text fits only when neither exceeds the box.
        return r.bottom - r.top <= box.cy && r.right - r.left <= box.cx;
      },
      ellipsisMark());
}

int lineHeight(HFONT font) {
  const core::WindowDc screen(nullptr);
  const core::SelectedObject selected(screen.get(), font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(screen.get(), &metrics);
  return metrics.tmHeight;
}

}  // namespace forms
