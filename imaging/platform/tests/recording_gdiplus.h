// A test seam over gdiplus.dll: routes GDI+ through a copy of its function
// table that counts start-ups, shut-downs, image attributes and loads, then forwards.
#pragma once

#include "imaging/platform/gdiplus_api.h"

namespace imaging::test {

class RecordingGdiPlus {
 public:
  RecordingGdiPlus() {
    real = GdiPlus();
    if (!real) return;
    starts = shutdowns = attributes = loads = 0;
    forwardLoads = true;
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
    table.GdipLoadImageFromFile = [](const WCHAR* name, Gdiplus::GpImage** image) {
      ++loads;
      return forwardLoads ? real->GdipLoadImageFromFile(name, image) : Gdiplus::GenericError;
    };
    table.GdipLoadImageFromStream = [](IStream* stream, Gdiplus::GpImage** image) {
      ++loads;
      return forwardLoads ? real->GdipLoadImageFromStream(stream, image) : Gdiplus::GenericError;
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
  // Pictures GDI+ was asked to read; with forwardLoads false it reads none of them.
  static inline int loads = 0;
  static inline bool forwardLoads = true;
  // Start-ups not yet shut down.
  static int running() { return starts - shutdowns; }

 private:
  GdiPlusApi table{};
};

}  // namespace imaging::test
