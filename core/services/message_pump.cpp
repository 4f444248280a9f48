/*
 * Drains this thread's queue without waiting, translating and dispatching each message, and stops
 * early to post a WM_QUIT again.
 */
#include "core/services/message_pump.h"

#include <windows.h>

namespace core {

void runPendingMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

}  // namespace core
