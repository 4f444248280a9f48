/*
 * Holds the installed start screen; startScreen falls back to a do-nothing base while none is set.
 */
#include "frontend/project/start_screen_port.h"

namespace frontend {
namespace {

StartScreenPort* installed = nullptr;

}  // namespace

StartScreenPort& startScreen() {
  static StartScreenPort nothing;
  return installed != nullptr ? *installed : nothing;
}

void setStartScreen(StartScreenPort* port) { installed = port; }

}  // namespace frontend
