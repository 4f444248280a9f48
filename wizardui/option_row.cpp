/*
 * Builds and drives one option row whose box, tick and caption lie on the "mainzone" page frame
 * named by the design. The option's state is the tick's visibility alone. tickOn and tickOff
 * change it as clicks do, showTicked sets it with no fade, and setLocked makes tickOff do nothing.
 * bindClicks attaches handlers on the given form by each control's name plus "_Click".
 */
#include "wizardui/option_row.h"

namespace wizardui {
namespace {

// Step passed to FadeInOut as the tick fades up to full opacity.
constexpr int kFadeStep = 20;

forms::ControlDesign placed(const OptionRowDesign& d, double left, double width, double height, bool visible,
                            std::string caption = {}) {
  // The design's page picks the frame and its top is shared by all three controls; visible then
  // overrides what placed gave.
  forms::ControlDesign design = forms::placed("mainzone", d.page, left, d.top, width, height, std::move(caption));
  design.visible = visible;
  return design;
}

}  // namespace

// Declared box, tick, caption: the tick lies above the box.
OptionRow::OptionRow(forms::Form* form, const OptionRowDesign& d)
    : box(form, d.box, placed(d, d.left, 17, 17, d.shownAtStart)),
      tick(form, d.tick, placed(d, d.left, 26, 16, d.tickShownAtStart)),
      caption(form, d.caption, placed(d, d.left + 24, d.captionWidth, 17, d.shownAtStart, d.captionText)),
      design_(d) {}

void OptionRow::showTicked(bool ticked) {
  tick->setVisible(ticked);
  // No fade here, unlike tickOn: visibility and opacity change at once.
  tick->setOpacity(ticked ? 100 : 0);
}

void OptionRow::tickOn() {
  tick->setVisible(true);
  // Visible at once, so ticked() is already true while the fade runs.
  tick->FadeInOut(100, kFadeStep);
}

void OptionRow::tickOff() {
  // A locked row ignores tickOff, so its tick stays; tickOn and showTicked still change it.
  if (locked_) return;
  tick->setVisible(false);
  tick->setOpacity(0);
}

void OptionRow::setLocked(bool locked) {
  locked_ = locked;
  // The box stays enabled; the caption's click handler checks the caption's enabled state.
  tick->setEnabled(!locked);
  caption->setEnabled(!locked);
}

void OptionRow::setShown(bool shown) {
  // The tick is left as it is, so ticked() keeps its value while the row is hidden.
  box->setVisible(shown);
  caption->setVisible(shown);
}

void OptionRow::showPictures(imaging::c32bppDIB* boxPicture, imaging::c32bppDIB* tickPicture) {
  if (boxPicture) box->LoadImage_FromImage(*boxPicture);
  if (tickPicture) tick->LoadImage_FromImage(*tickPicture);
}

void OptionRow::bindClicks(forms::Form& form, bool captionToggles) {
  // The tick lies above the box, so a click on a shown tick reaches the tick and turns the option
  // off.
  form.bindHandler(std::string(design_.box) + "_Click", [this](forms::EventArgs&) { tickOn(); });
  form.bindHandler(std::string(design_.tick) + "_Click", [this](forms::EventArgs&) { tickOff(); });
  if (!captionToggles) return;
  form.bindHandler(std::string(design_.caption) + "_Click", [this](forms::EventArgs&) {
    if (!caption->Enabled()) return;
    if (ticked())
      tickOff();
    else
      tickOn();
  });
}

}  // namespace wizardui
