// A test seam over gdiplus.dll: routes GDI+ through a copy of its function
// table that counts start-ups, shut-downs and image attributes, then forwards.
#pragma once

#include "imaging/platform/gdiplus_api.h"

namespace imaging::test {

class RecordingGdiPlus {
 public:
  RecordingGdiPlus() {
    real = GdiPlus();
    if (!real) return;
    starts = shutdowns = attributes = 0;
    table = *real;
    table.GdiplusStartup = [](ULONG_PTR* token, const Gdiplus::GdiplusStartupInput* in,
                              Gdiplus::GdiplusStartupOutput* out) {
      ++starts;
      return real->GdiplusStartup(token, in, out);
    };
    table.GdiplusShutdown = [](ULONG_PTR token) {
      ++shutdowns;
      real->GdiplusShutdown(token);
    };
    table.GdipCreateImageAttributes = [](Gdiplus::GpImageAttributes** created) {
      ++attributes;
      return real->GdipCreateImageAttributes(created);
    };
    SetGdiPlusApiForTesting(&table);
  }
  ~RecordingGdiPlus() { SetGdiPlusApiForTesting(nullptr); }
  RecordingGdiPlus(const RecordingGdiPlus&) = delete;
  RecordingGdiPlus& operator=(const RecordingGdiPlus&) = delete;

  static inline const GdiPlusApi* real = nullptr;
  static inline int starts = 0;
  static inline int shutdowns = 0;
  static inline int attributes = 0;
  // Start-ups not yet shut down.
  static int running() { return starts - shutdowns; }

 private:
  GdiPlusApi table{};
};

}  // namespace imaging::test
