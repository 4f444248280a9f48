/*
 * Gives the base window for pack choosers and the designs the programs use for it. The constructor
 * binds the deactivate and timer handlers. Losing the focus starts Timer1, and its first tick, 200
 * ms later, hides or unloads the window as staysLoaded says and sets the opener's caption back to
 * ">". leastSize, placeBeside and layOut size and place the window for derived choosers, all in
 * twips.
 */
#include "wizardui/packs_chooser.h"

#include <algorithm>

namespace wizardui {

PacksChooserLook packagesToolWindow() {
  // 4000 x 3000 twips, above the least size of 3000 x 2000.
  return {.window = {.caption = "Packages",
                     .width = 4000,
                     .height = 3000,
                     .border = forms::BorderStyle::FixedToolWindow,
                     .centered = false,
                     .font = {.name = "Segoe UI", .size = 8.25},
                     .backColor = 0x00FFFFFF},
          .description = {
              .left = 240, .top = 1950, .width = 3500, .height = 550, .caption = "No packages.", .wordWrap = true}};
}

// 0x000000FF is red in the Windows COLORREF order 0x00BBGGRR.
forms::ControlDesign requiredMark() {
  return {.left = 2700,
          .top = 2550,
          .width = 1000,
          .height = 255,
          .caption = "Required",
          .visible = false,
          .foreColor = 0x000000FF};
}

PacksChooser::PacksChooser(PacksChooserLook look, forms::Ctl<forms::CommandButton>& opener)
    : Form(look.window), look_(std::move(look)), opener_(opener) {
  bind(this, {
                 FORM_HANDLER(Form_Deactivate),
                 FORM_HANDLER(Timer1_Timer),
             });
}

void PacksChooser::Timer1_Timer() {
  // Disabled first, so each deactivation ends the chooser only once.
  Timer1->setEnabled(false);
  opener_->setCaption(">");
  if (look_.staysLoaded)
    Hide();
  else
    Unload();
}

PacksChooser::Size PacksChooser::leastSize() {
  // For example a 2500 x 2600 window gives 3000 x 2600.
  return {std::max(Width(), kLeastWidth), std::max(Height(), kLeastHeight)};
}

void PacksChooser::placeBeside(forms::Form& wizard, double right, double down) {
  Move(wizard.Left() + right, wizard.Top() + down, Width(), Height());
}

void PacksChooser::layOut(forms::Control& list, forms::Control& requiredMark, Size size) {
  // For example size 4000 x 3000: list 3500 x 1800, description at top 1900 and 3500 wide,
  // "Required" mark at 2700, 2500.
  list.Move(list.Left(), list.Top(), size.width - 500, size.height - 1200);
  Label1->Move(Label1->Left(), size.height - 1100, size.width - 500, Label1->Height());
  requiredMark.Move(size.width - 1300, size.height - 500, requiredMark.Width(), requiredMark.Height());
}

}  // namespace wizardui
