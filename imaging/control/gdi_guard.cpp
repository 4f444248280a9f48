// Starting GDI+ once under the program's top-level window, and shutting it down after
// that window is gone, from a short thread timer outside any message of the guard.
#include <windows.h>

#include <map>
#include <utility>

#include "core/services/handles.h"
#include "imaging/control/cross_comm.h"
#include "imaging/platform/gdiplus_api.h"

namespace imaging {
namespace {

constexpr char kGuardText[] = "GDI+Safe Patch";
constexpr UINT kShutdownDelayMs = 50;

// A guard per hidden window; top-level windows that own each other share one.
struct Guard {
  WNDPROC previous = nullptr;
  core::UniqueModule library;  // keeps gdiplus.dll loaded until the shutdown
  UniqueGdiPlusToken token;    // declared after the library, so shut down before it goes
  int callsInProgress = 0;
  bool destroyed = false;
};

// Never destroyed: GDI+ is shut down by its guard's window, not by the program's exit.
std::map<HWND, Guard>& guards() {
  static auto& g = *new std::map<HWND, Guard>;
  return g;
}

// Shutdowns waiting for their timer, by timer identifier.
std::map<UINT_PTR, Guard>& pending() {
  static auto& p = *new std::map<UINT_PTR, Guard>;
  return p;
}

void CALLBACK shutdownTick(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  auto it = pending().find(id);
  if (it == pending().end()) return;
  // GDI+ shuts down, then its library goes, as the guard leaves the list.
  pending().erase(it);
}

LRESULT CALLBACK guardProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  auto it = guards().find(window);
  if (it == guards().end()) return DefWindowProcA(window, message, wp, lp);
  ++it->second.callsInProgress;
  const LRESULT result = CallWindowProcA(it->second.previous, window, message, wp, lp);
  it = guards().find(window);
  Guard& g = it->second;
  --g.callsInProgress;
  if (message == WM_DESTROY) g.destroyed = true;
  // The shutdown waits for the outermost call, so GDI+ never goes from inside one.
  if (g.destroyed && g.callsInProgress == 0) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g.previous));
    if (const UINT_PTR timer = SetTimer(nullptr, 0, kShutdownDelayMs, &shutdownTick)) pending()[timer] = std::move(g);
    guards().erase(it);
  }
  return result;
}

HWND topLevelWindow(HWND window) {
  while (HWND parent = GetParent(window)) window = parent;
  while (HWND owner = GetWindow(window, GW_OWNER)) window = owner;
  return window;
}

}  // namespace

void cCrossComm::ManageGDIToken(void* containerHwnd) {
  HWND container = static_cast<HWND>(containerHwnd);
  if (!container) return;
  HWND top = topLevelWindow(container);
  if (FindWindowExA(top, nullptr, "Static", kGuardText)) {
    sharedGdiToken = -1;
    return;
  }
  const GdiPlusApi* api = GdiPlus();
  if (!api) return;
  Gdiplus::GdiplusStartupInput input{};
  input.GdiplusVersion = 1;
  ULONG_PTR token = 0;
  if (api->GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok || token == 0) {
    SetLastError(0);
    return;
  }
  sharedGdiToken = static_cast<std::intptr_t>(token);
  HWND hidden =
      CreateWindowExA(0, "Static", kGuardText, WS_CHILD, 0, 0, 0, 0, top, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!hidden) return;
  Guard& g = guards()[hidden];
  g.token.reset(token);
  g.library.reset(LoadLibraryA("gdiplus"));
  g.previous =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hidden, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&guardProc)));
}

}  // namespace imaging
