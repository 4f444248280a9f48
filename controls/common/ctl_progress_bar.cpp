#include "controls/common/ctl_progress_bar.h"

#include <string>

#include "core/services/shell.h"

namespace core {

ctlProgressBar::ctlProgressBar(const forms::ControlArgs& args)
    : forms::Control(args),
      model_(window_, {.runMode = true, .windowsXP = IsWindowsXP(), .programName = programTitle()}),
      // Loaded for the control's whole life, for the visual styles of the bar.
      shell_(LoadLibraryA("Shell32.dll")) {}

ctlProgressBar::~ctlProgressBar() { window_.destroy(); }

HWND ctlProgressBar::createWindow(HWND, const RECT& rect) {
  HWND own = makeWindow("STATIC", 0, 0, rect, "");
  if (own == nullptr) return nullptr;
  window_.setHost(own);
  model_.CreateProgressWindow();
  // The table's range and position are the stored properties, Max before Min.
  model_.ReadProperties({{"Max", design().max}, {"Min", design().min}, {"Value", design().value}});
  model_.takeChanged();
  return own;
}

void ctlProgressBar::destroy() { window_.destroy(); }

bool ctlProgressBar::filterMessage(HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
  if (message == WM_SIZE) model_.resized(align_);
  return false;
}

void ctlProgressBar::setAlign(int align) {
  align_ = align;
  model_.resized(align_);
}

}  // namespace core
