#include "frontend/packaging/packaging.h"

#include <windows.h>

#include "core/services/registry.h"

namespace frontend {

packaging::packaging(forms::Form& mainWindow, std::string settingsKey)
    : Form({.caption = "Packaging...",
            .width = 6000,
            .height = 1860,
            .border = forms::BorderStyle::FixedToolWindow,
            .font = {"Segoe UI", 8.25},
            .minButton = false}),
      mainWindow_(mainWindow),
      settingsKey_(std::move(settingsKey)) {
  bind(this, {
                 FORM_HANDLER(Form_Load),
                 FORM_HANDLER(Form_Activate),
                 FORM_HANDLER(Form_QueryUnload),
                 FORM_HANDLER(Form_Unload),
                 FORM_HANDLER(Check1_Click),
                 FORM_HANDLER(Check2_Click),
             });
}

// A box set to the value it already holds stores nothing, so a missing value
// stays missing until the author changes its box.
void packaging::Form_Load() {
  Check1->setValue(core::GetRegistryDword(settingsKey_, "OpenCompiled", 1));
  Check2->setValue(core::GetRegistryDword(settingsKey_, "OpenCompiled2", 0));
}

void packaging::Form_Activate() {
  mainWindow_.setEnabled(false);
  removeCloseCommand();
}

void packaging::Form_QueryUnload(int&, int) { mainWindow_.setEnabled(true); }

void packaging::Form_Unload(int&) {
  if (mainWindow_.hwnd() != nullptr) {
    RedrawWindow(mainWindow_.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
}

// A preference the registry refuses stays as it was; there is nothing else to keep it in.
void packaging::Check1_Click() { (void)core::SetRegistryDword(settingsKey_, "OpenCompiled", Check1->Value()); }
void packaging::Check2_Click() { (void)core::SetRegistryDword(settingsKey_, "OpenCompiled2", Check2->Value()); }

}  // namespace frontend
