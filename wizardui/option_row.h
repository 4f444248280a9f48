// An option row of the wizard: a box, the tick that lies above it while the option is on,
// and a caption, declared together from one line of the row table (option_rows.h).
#pragma once

#include <string>

#include "core/formats/installer_options.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "imaging/control/alpha_picture.h"

namespace wizardui {

// One row: the option it offers (whose settings lines offer it and tick it by default), its
// controls' names, and where it lies (a welcome-page row below the first shortcut row, an
// end-page row as placed).
struct OptionRowDesign {
  core::InstallerOption option;
  const char* box;
  const char* tick;
  const char* caption;
  std::string captionText{};
  int page = 0;
  double left = 0, top = 0, captionWidth = 0;
  bool shownAtStart = false;  // the box and the caption
  bool tickShownAtStart = false;
};

class OptionRow {
 public:
  OptionRow(forms::Form* form, const OptionRowDesign& design);
  OptionRow(const OptionRow&) = delete;
  OptionRow& operator=(const OptionRow&) = delete;

  const OptionRowDesign& design() const { return design_; }
  forms::Ctl<imaging::alphaPicture> box;
  forms::Ctl<imaging::alphaPicture> tick;
  forms::Ctl<forms::Label> caption;

  // The option is on while its tick is visible.
  bool ticked() const { return tick->Visible(); }
  // At full opacity, or hidden at none.
  void showTicked(bool ticked);
  // As a click does: the tick fades in, or goes at once.
  void tickOn();
  void tickOff();
  // A locked row keeps its tick: neither the tick nor the caption answers a click.
  void setLocked(bool locked);
  void setShown(bool shown);
  // Pictures decoded for the rows; a missing one leaves its control as it is.
  void showPictures(imaging::c32bppDIB* boxPicture, imaging::c32bppDIB* tickPicture);

  // The box shows the tick, the tick hides itself, and, where the program's captions
  // answer clicks, the caption turns the option over.
  void bindClicks(forms::Form& form, bool captionToggles);

 private:
  OptionRowDesign design_;
  bool locked_ = false;
};

}  // namespace wizardui
