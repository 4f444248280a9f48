// The window every packs chooser is built on: it opens beside its wizard, shows the selected
// pack's description, and goes shortly after it loses the focus, when the wizard's button
// offers it again.
#pragma once

#include "forms/controls.h"
#include "forms/form.h"

namespace wizardui {

// The chooser's window and the place of its description line, as each program shows them.
struct PacksChooserLook {
  forms::FormDesign window;
  forms::ControlDesign description;
  // Hidden, not unloaded, when it loses the focus, so it shows its ticks again unchanged.
  bool staysLoaded = false;
};

// The installer's and its preview's chooser: a tool window "Packages" with the description
// under the list.
PacksChooserLook packagesToolWindow();

// The red mark shown while a required pack is selected.
forms::ControlDesign requiredMark();

// The least size of a chooser, in twips.
inline constexpr double kLeastWidth = 3000;
inline constexpr double kLeastHeight = 2000;

class PacksChooser : public forms::Form {
  // Declared first: the control table reads it.
  const PacksChooserLook look_;

 public:
  // opener: the wizard's button that opens and closes the chooser.
  PacksChooser(PacksChooserLook look, forms::Ctl<forms::CommandButton>& opener);

  FORM_CONTROL(forms::Label, Label1, look_.description);
  FORM_CONTROL(forms::Timer, Timer1, {.enabled = false, .interval = 200});

  void Form_Deactivate() { Timer1->setEnabled(true); }
  void Timer1_Timer();

 protected:
  struct Size {
    double width, height;
  };
  // The window's outer width and height, raised to the least size.
  Size leastSize();
  // Puts the window's top-left corner this far from the wizard's, in twips.
  void placeBeside(forms::Form& wizard, double right, double down);
  // The list fills the window's width, the description and the "Required" mark lie below it.
  void layOut(forms::Control& list, forms::Control& requiredMark, Size size);

 private:
  forms::Ctl<forms::CommandButton>& opener_;
};

}  // namespace wizardui
