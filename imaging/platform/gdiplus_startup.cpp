/*
 * Starts GDI+ through the bound table and stops it by letting a UniqueGdiPlusToken go out of
 * scope.
 */
#include "imaging/platform/cgdiplus.h"
#include "imaging/platform/gdiplus_api.h"
#include "imaging/platform/zlib_access.h"

namespace imaging {

bool cGDIPlus::isGDIplusOk(ULONG_PTR& gdiToken, bool KeepToken) const {
  if (!DllExportExists("gdiplus.dll", "GdiplusStartup")) return false;
  // When gdiplus.dll lacks the export, gdiToken is never written. Without KeepToken, GDI+ is
  // stopped at once, but the token's value stays in gdiToken.
  if (!StartStopGdiPlus(gdiToken, false)) return false;
  if (!KeepToken) StartStopGdiPlus(gdiToken, true);
  return true;
}

bool cGDIPlus::StartStopGdiPlus(ULONG_PTR& token, bool shutdown) const {
  // A token of 0 is the traits' empty value, so nothing is shut down and true is still returned.
  if (shutdown) {
    const UniqueGdiPlusToken started(token);  // shut down as it goes
    return true;
  }
  const GdiPlusApi* api = GdiPlus();
  Gdiplus::GdiplusStartupInput input;  // version 1, no callback, background thread, external codecs
  if (!api || api->GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
    // After a failed start, token holds no leftover value.
    token = 0;
    return false;
  }
  return true;
}

}  // namespace imaging
