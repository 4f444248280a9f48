/*
 * Binds GDI+'s flat functions by name from gdiplus.dll into a single table, once per process, and
 * hands out that table or a test's replacement.
 */
#include "imaging/platform/gdiplus_api.h"

#include <optional>

#include "core/services/handles.h"

namespace imaging {

namespace {

// When this is set, GdiPlus() returns it instead of the loaded table, even where gdiplus.dll is
// missing.
const GdiPlusApi* testingApi = nullptr;

// Casts GetProcAddress's result through void* to the field's own pointer type, and returns false
// when the name is not exported.
template <class Fn>
bool bind(HMODULE library, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(library, name)));
  return fn != nullptr;
}

// The && chain stops at the first missing name. The table is then dropped and owner frees the DLL
// on return, so either every field is set or nothing is returned.
std::optional<GdiPlusApi> loadGdiPlus() {
  core::UniqueModule owner(LoadLibraryA("gdiplus.dll"));
  if (!owner) return std::nullopt;
  HMODULE library = owner.get();
  GdiPlusApi api{};
  const bool complete = bind(library, "GdiplusStartup", api.GdiplusStartup) &&
                        bind(library, "GdiplusShutdown", api.GdiplusShutdown) &&
                        bind(library, "GdipLoadImageFromFile", api.GdipLoadImageFromFile) &&
                        bind(library, "GdipLoadImageFromStream", api.GdipLoadImageFromStream) &&
                        bind(library, "GdipGetImageBounds", api.GdipGetImageBounds) &&
                        bind(library, "GdipDisposeImage", api.GdipDisposeImage) &&
                        bind(library, "GdipCreateFromHDC", api.GdipCreateFromHDC) &&
                        bind(library, "GdipDeleteGraphics", api.GdipDeleteGraphics) &&
                        bind(library, "GdipDrawImageRectRectI", api.GdipDrawImageRectRectI) &&
                        bind(library, "GdipCreateBitmapFromScan0", api.GdipCreateBitmapFromScan0) &&
                        bind(library, "GdipImageRotateFlip", api.GdipImageRotateFlip) &&
                        bind(library, "GdipSetInterpolationMode", api.GdipSetInterpolationMode) &&
                        bind(library, "GdipCreateImageAttributes", api.GdipCreateImageAttributes) &&
                        bind(library, "GdipSetImageAttributesColorMatrix", api.GdipSetImageAttributesColorMatrix) &&
                        bind(library, "GdipDisposeImageAttributes", api.GdipDisposeImageAttributes) &&
                        bind(library, "GdipRotateWorldTransform", api.GdipRotateWorldTransform) &&
                        bind(library, "GdipTranslateWorldTransform", api.GdipTranslateWorldTransform) &&
                        bind(library, "GdipGetImageEncodersSize", api.GdipGetImageEncodersSize) &&
                        bind(library, "GdipGetImageEncoders", api.GdipGetImageEncoders) &&
                        bind(library, "GdipSaveImageToFile", api.GdipSaveImageToFile) &&
                        bind(library, "GdipSaveImageToStream", api.GdipSaveImageToStream);
  if (!complete) return std::nullopt;
  owner.release();  // stays loaded on purpose
  return api;
}

}  // namespace

const GdiPlusApi* GdiPlus() {
  if (testingApi) return testingApi;
  // As a function-local static, the load is tried only once, on the first call made without a test
  // table. Its outcome, failure included, then holds for the rest of the process.
  static const std::optional<GdiPlusApi> api = loadGdiPlus();
  return api ? &*api : nullptr;
}

void SetGdiPlusApiForTesting(const GdiPlusApi* api) { testingApi = api; }

}  // namespace imaging
