#include "frontend/mainwindow/optionsfrm.h"

#include "core/services/registry.h"
#include "frontend/project/front_end.h"

namespace frontend {

optionsfrm::optionsfrm(const FrontEndValues& values)
    : Form({.caption = "Options",
            .width = 6345,
            .height = 1800,
            .border = forms::BorderStyle::FixedToolWindow,
            .centeredOnOwner = true,
            .font = {"Segoe UI", 8.25},
            .minButton = false}),
      values_(values) {
  bind(this, {
                 FORM_HANDLER(Form_Load),
                 FORM_HANDLER(Check3_Click),
                 FORM_HANDLER(Command1_Click),
             });
}

void optionsfrm::Form_Load() {
  // Any stored value but 1 shows as a clear box: only 1 makes the main window ask.
  const int stored = core::GetRegistryDword(values_.settingsKey(), "saveAlways", 0);
  Check3->setValue(stored == 1 ? 1 : 0);
}

// A preference the registry refuses stays as it was; there is nothing else to keep it in.
void optionsfrm::Check3_Click() { (void)core::SetRegistryDword(values_.settingsKey(), "saveAlways", Check3->Value()); }

void optionsfrm::Command1_Click() { Unload(); }

}  // namespace frontend
