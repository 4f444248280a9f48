// The flat GDI+ functions the image library calls, bound at run time from "gdiplus.dll"
// so that the programs start also where GDI+ is missing.
#pragma once

#include <windows.h>

#include <objidl.h>
#include <gdiplus.h>

#include "core/services/handles.h"

namespace imaging {

struct GdiPlusApi {
  decltype(&Gdiplus::GdiplusStartup) GdiplusStartup;
  decltype(&Gdiplus::GdiplusShutdown) GdiplusShutdown;
  decltype(&Gdiplus::DllExports::GdipLoadImageFromFile) GdipLoadImageFromFile;
  decltype(&Gdiplus::DllExports::GdipLoadImageFromStream) GdipLoadImageFromStream;
  decltype(&Gdiplus::DllExports::GdipGetImageBounds) GdipGetImageBounds;
  decltype(&Gdiplus::DllExports::GdipDisposeImage) GdipDisposeImage;
  decltype(&Gdiplus::DllExports::GdipCreateFromHDC) GdipCreateFromHDC;
  decltype(&Gdiplus::DllExports::GdipDeleteGraphics) GdipDeleteGraphics;
  decltype(&Gdiplus::DllExports::GdipDrawImageRectRectI) GdipDrawImageRectRectI;
  decltype(&Gdiplus::DllExports::GdipCreateBitmapFromScan0) GdipCreateBitmapFromScan0;
  decltype(&Gdiplus::DllExports::GdipImageRotateFlip) GdipImageRotateFlip;
  decltype(&Gdiplus::DllExports::GdipSetInterpolationMode) GdipSetInterpolationMode;
  decltype(&Gdiplus::DllExports::GdipCreateImageAttributes) GdipCreateImageAttributes;
  decltype(&Gdiplus::DllExports::GdipSetImageAttributesColorMatrix) GdipSetImageAttributesColorMatrix;
  decltype(&Gdiplus::DllExports::GdipDisposeImageAttributes) GdipDisposeImageAttributes;
  decltype(&Gdiplus::DllExports::GdipRotateWorldTransform) GdipRotateWorldTransform;
  decltype(&Gdiplus::DllExports::GdipTranslateWorldTransform) GdipTranslateWorldTransform;
  decltype(&Gdiplus::DllExports::GdipGetImageEncodersSize) GdipGetImageEncodersSize;
  decltype(&Gdiplus::DllExports::GdipGetImageEncoders) GdipGetImageEncoders;
  decltype(&Gdiplus::DllExports::GdipSaveImageToFile) GdipSaveImageToFile;
  decltype(&Gdiplus::DllExports::GdipSaveImageToStream) GdipSaveImageToStream;
};

// gdiplus.dll's functions, loaded on first use and kept loaded for the process, since a
// started GDI+ must not be unloaded under its token; nullptr when any is missing.
const GdiPlusApi* GdiPlus();

// A started GDI+, shut down when its owner goes.
struct GdiPlusTokenTraits {
  using Handle = ULONG_PTR;
  static Handle empty() { return 0; }
  static void close(Handle token) {
    if (const GdiPlusApi* api = GdiPlus()) api->GdiplusShutdown(token);
  }
};
using UniqueGdiPlusToken = core::UniqueHandle<GdiPlusTokenTraits>;

// Tests route the calls through a recording table; nullptr restores gdiplus.dll's own.
void SetGdiPlusApiForTesting(const GdiPlusApi* api);

}  // namespace imaging
