/*
 * Runs each cGDIPlus operation under a GdiPlusCall, which uses the caller's token or starts GDI+
 * for the call and stops it when the call's scope ends. GDI+ is reached only through the table of
 * functions bound at run time. Loading decodes a file or a byte stream, draws it into a fresh DIB
 * of the image object, and records the result as PNG kind with its alpha classified. Saving and
 * drawing wrap the image's own bottom-up pixels in a premultiplied GDI+ bitmap and flip it as
 * needed. JPEG encoding first checks the sizes the source declares. GDI+ objects are held by
 * unique_ptrs whose deleters call the table's release functions.
 */
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "core/services/ansi_text.h"
#include "imaging/image/alpha_classification.h"
#include "imaging/image/c32bpp_dib.h"
#include "imaging/image/picture_helpers.h"
#include "imaging/platform/cgdiplus.h"
#include "imaging/platform/gdiplus_api.h"
#include "imaging/platform/zlib_access.h"
#include "imaging/readers/declared_size.h"
#include "imaging/readers/metafile_bounds.h"

namespace imaging {

namespace {

using namespace Gdiplus;

// GDI+ running for one operation: under the caller's token, or started here and shut
// down again when the operation ends.
class GdiPlusCall {
 public:
  // With a token of 0 it first checks that gdiplus.dll exports GdiplusStartup, then starts GDI+
  // and keeps the token in own_, so the destructor shuts GDI+ down. If either step fails, api_
  // stays null and the operation fails. A non-zero token is used as given and is never shut down
  // here.
  explicit GdiPlusCall(ULONG_PTR callerToken) {
    if (callerToken == 0) {
      if (!DllExportExists("gdiplus.dll", "GdiplusStartup")) return;
      ULONG_PTR started = 0;
      if (!cGDIPlus().StartStopGdiPlus(started, false)) return;
      own_.reset(started);
    }
    api_ = GdiPlus();
  }
  // Not copyable, since a copy would shut the same started GDI+ down twice.
  GdiPlusCall(const GdiPlusCall&) = delete;
  GdiPlusCall& operator=(const GdiPlusCall&) = delete;
  const GdiPlusApi* api() const { return api_; }

 private:
  UniqueGdiPlusToken own_;
  const GdiPlusApi* api_ = nullptr;
};

// The deleter holds the table's release function because the flat GDI+ exports are bound at run
// time, not linked; the status that function returns is ignored.
template <class T>
struct GdipRelease {
  GpStatus(WINGDIPAPI* release)(T*);
  void operator()(T* p) const { release(p); }
};
template <class T>
using GdipOwner = std::unique_ptr<T, GdipRelease<T>>;

// Rounds half to even under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int roundEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// A premultiplied bitmap over the image's own pixels (not a copy), still bottom-up.
GdipOwner<GpImage> bitmapOver(const GdiPlusApi& api, const c32bppDIB& image) {
  // A positive stride of scanWidth makes GDI+ read rows in memory order, so the DIB's bottom row
  // comes first and callers flip as they need. A failed call gives an empty owner.
  GpBitmap* bitmap = nullptr;
  if (api.GdipCreateBitmapFromScan0(image.Width(), image.Height(), image.scanWidth(), PixelFormat32bppPARGB,
                                    image.BitsPointer(), &bitmap) != Ok) {
    bitmap = nullptr;
  }
  return GdipOwner<GpImage>(bitmap, {api.GdipDisposeImage});
}

// Starts from the 5 by 5 identity. Row 4 is the constant row GDI+ adds to each channel, so
// lightness 20 adds 0.2, about 51 of 255, to red, green and blue and leaves alpha alone.
ColorMatrix identityWithLightness(float lightness) {
  ColorMatrix m{};
  for (int i = 0; i < 5; ++i) m.m[i][i] = 1.0f;
  if (lightness != 0) {
    for (int c = 0; c < 3; ++c) m.m[4][c] = lightness / 100.0f;
  }
  return m;
}

}  // namespace

bool cGDIPlus::LoadWithGdiPlus(const std::string& fileName, std::span<const std::uint8_t> bytes, c32bppDIB& image,
                               ULONG_PTR token) const {
  // Kept in scope until the return, so a GDI+ started here keeps running through the drawing
  // below.
  GdiPlusCall gdip(token);
  const GdiPlusApi* api = gdip.api();
  if (!api) return false;

  GpImage* loaded = nullptr;
  // A non-empty file name wins over the bytes. Any failure to load returns false before the image
  // is touched, so it keeps what it held.
  if (!fileName.empty()) {
    if (api->GdipLoadImageFromFile(core::AnsiToWide(fileName).c_str(), &loaded) != Ok) loaded = nullptr;
  } else if (auto stream = BytesToStream(bytes, 0)) {
    if (api->GdipLoadImageFromStream(stream.Get(), &loaded) != Ok) loaded = nullptr;
  }
  GdipOwner<GpImage> source(loaded, {api->GdipDisposeImage});
  if (!source) return false;

  GpRectF bounds{};
  GpUnit unit = UnitPixel;
  // From here on the image is changed, and every failure destroys its DIB.
  if (api->GdipGetImageBounds(source.get(), &bounds, &unit) != Ok) {
    image.DestroyDIB();
    return false;
  }
  int width = roundEven(bounds.Width);
  int height = roundEven(bounds.Height);
  // GDI+ counts a placeable Windows metafile's box in its own units; it is drawn at its
  // size in inches, as without GDI+.
  if (const std::optional<PictureSize> placeable = PlaceablePictureSize(bytes, ScreenPixelsPerInch())) {
    // The placeable size replaces both sides, while the draw below still takes its source
    // rectangle from GDI+'s bounds, so the box is scaled onto that size. Only `bytes` is examined,
    // so a load by file name keeps GDI+'s bounds.
    width = static_cast<int>(placeable->width);
    height = static_cast<int>(placeable->height);
  }
  bool drawn = false;
  // InitializeDIB replaces the image's pixels with a new width by height DIB. LoadDIBinDC(true)
  // gives a DC with that DIB selected, and LoadDIBinDC(false) releases it again.
  if (image.InitializeDIB(width, height)) {
    if (HDC dc = image.LoadDIBinDC(true)) {
      GpGraphics* graphics = nullptr;
      if (api->GdipCreateFromHDC(dc, &graphics) == Ok && graphics) {
        // Draws the whole source rectangle onto the full DIB. The draw's status is not checked, so
        // drawn means only that a graphics object was made.
        api->GdipDrawImageRectRectI(graphics, source.get(), 0, 0, width, height, roundEven(bounds.X),
                                    roundEven(bounds.Y), roundEven(bounds.Width), roundEven(bounds.Height), UnitPixel,
                                    nullptr, nullptr, nullptr);
        api->GdipDeleteGraphics(graphics);
        drawn = true;
      }
      image.LoadDIBinDC(false);
    }
  }
  if (!drawn) {
    image.DestroyDIB();
    return false;
  }
  // Every GDI+ load is recorded as PNG kind, whatever its source format, and whether it has alpha
  // is decided from the drawn pixels.
  const AlphaClass alpha = ClassifyAlpha(image.BitsPointer(), static_cast<std::size_t>(image.scanWidth()),
                                         static_cast<std::size_t>(image.Height()), false, ikPng);
  image.SetHasAlpha(alpha.hasAlpha);
  image.SetImageKind(ikPng);
  return true;
}

bool cGDIPlus::SaveToPNG(const std::string& FileName, std::vector<std::uint8_t>& outStream, const c32bppDIB& cHost,
                         ULONG_PTR GlobalToken) const {
  // An image without a DIB handle has nothing to save, and this fails before GDI+ is started.
  if (!cHost.Handle()) return false;
  GdiPlusCall gdip(GlobalToken);
  const GdiPlusApi* api = gdip.api();
  if (!api) return false;
  GdipOwner<GpImage> bitmap = bitmapOver(*api, cHost);
  if (!bitmap) return false;
  CLSID encoder{};
  // Looked up while the GdiPlusCall is alive, since GetEncoderClsid starts nothing itself.
  if (GetEncoderClsid("image/png", encoder) < 1) return false;
  // The pixels are bottom-up; turning the bitmap makes GDI+ see them upright.
  api->GdipImageRotateFlip(bitmap.get(), Rotate180FlipX);
  // Saving to a file leaves outStream as it was.
  if (!FileName.empty()) {
    return api->GdipSaveImageToFile(bitmap.get(), core::AnsiToWide(FileName).c_str(), &encoder, nullptr) == Ok;
  }
  // Emptied first, so any later failure leaves it empty; on success StreamToBytes replaces it with
  // the encoder's whole output.
  outStream.clear();
  auto stream = BytesToStream({}, 0);
  return stream && api->GdipSaveImageToStream(bitmap.get(), stream.Get(), &encoder, nullptr) == Ok &&
         StreamToBytes(stream.Get(), outStream);
}

bool cGDIPlus::EncodeAsJPEG(std::span<const std::uint8_t> source, std::vector<std::uint8_t>& jpeg,
                            ULONG_PTR token) const {
  GdiPlusCall gdip(token);
  const GdiPlusApi* api = gdip.api();
  // GDI+ draws the whole source to encode it, at the size the source declares.
  if (!api || CheckDeclaredSizes(source, ScreenPixelsPerInch()) != DeclaredSizes::Readable) return false;
  auto input = BytesToStream(source, 0);
  GpImage* loaded = nullptr;
  if (!input || api->GdipLoadImageFromStream(input.Get(), &loaded) != Ok) loaded = nullptr;
  GdipOwner<GpImage> image(loaded, {api->GdipDisposeImage});
  CLSID encoder{};
  if (!image || GetEncoderClsid("image/jpeg", encoder) < 1) return false;
  // jpeg is written only at the end, by StreamToBytes, so every earlier failure leaves it as it
  // was.
  auto output = BytesToStream({}, 0);
  return output && api->GdipSaveImageToStream(image.get(), output.Get(), &encoder, nullptr) == Ok &&
         StreamToBytes(output.Get(), jpeg);
}

bool cGDIPlus::RenderWithGdiPlus(const c32bppDIB& image, HDC destination, float angle, std::int32_t opacity,
                                 std::int32_t destX, std::int32_t destY, std::int32_t destWidth,
                                 std::int32_t destHeight, std::int32_t srcX, std::int32_t srcY, std::int32_t srcWidth,
                                 std::int32_t srcHeight, bool highQuality, GrayScaleFormula grayscale, ULONG_PTR token,
                                 float lightness) const {
  // Opacity 0 has nothing to draw, so it reports success without starting GDI+.
  if (opacity == 0) return true;
  GdiPlusCall gdip(token);
  const GdiPlusApi* api = gdip.api();
  if (!api) return false;
  GdipOwner<GpImage> bitmap = bitmapOver(*api, image);
  GpGraphics* rawGraphics = nullptr;
  if (api->GdipCreateFromHDC(destination, &rawGraphics) != Ok) rawGraphics = nullptr;
  GdipOwner<GpGraphics> graphics(rawGraphics, {api->GdipDeleteGraphics});
  if (!bitmap || !graphics) return false;

  api->GdipSetInterpolationMode(graphics.get(),
                                highQuality ? InterpolationModeHighQualityBicubic : InterpolationModeNearestNeighbor);

  // Left unturned, the bottom-up bitmap shows upside down: that is the vertical mirror.
  int verticalSign = 1;
  // The flip values combine bits: 6 (Rotate180FlipX) turns the rows over, 0 leaves them as they
  // are, and bit 4 is FlipX. A negative width alone gives 6^4 = 2, upright and mirrored sideways;
  // a negative width with a negative height gives 0^4 = 4, mirrored both ways.
  int flip = Rotate180FlipX;
  if (destHeight < 0) {
    destHeight = -destHeight;
    verticalSign = -1;
    flip = RotateNoneFlipNone;
  }
  int horizontalSign = 1;
  if (destWidth < 0) {
    destWidth = -destWidth;
    horizontalSign = -1;
    flip ^= 4;
  }
  if (flip != RotateNoneFlipNone) api->GdipImageRotateFlip(bitmap.get(), static_cast<RotateFlipType>(flip));

  // Attributes are made only when a colour matrix is needed, so a plain, opaque, unturned draw
  // passes none.
  GdipOwner<GpImageAttributes> attributes(nullptr, {api->GdipDisposeImageAttributes});
  auto createAttributes = [&] {
    GpImageAttributes* raw = nullptr;
    if (api->GdipCreateImageAttributes(&raw) != Ok) raw = nullptr;
    attributes.reset(raw);
  };
  auto setMatrix = [&](const ColorMatrix& m) {
    return attributes && api->GdipSetImageAttributesColorMatrix(attributes.get(), ColorAdjustTypeBitmap, TRUE, &m,
                                                                nullptr, ColorMatrixFlagsDefault) == Ok;
  };
  ColorMatrix matrix = identityWithLightness(lightness);
  // Grayscale puts each weight into all three output columns, so red, green and blue each become
  // the same weighted sum, and lightness stays in row 4. If this matrix cannot be set, the draw
  // goes on without attributes.
  if (grayscale != gsfNone || lightness != 0) {
    createAttributes();
    if (grayscale != gsfNone) {
      const GrayScaleWeights w = GetGrayScaleWeights(grayscale);
      for (int c = 0; c < 3; ++c) {
        matrix.m[0][c] = w.red;
        matrix.m[1][c] = w.green;
        matrix.m[2][c] = w.blue;
      }
    }
    if (!setMatrix(matrix)) attributes.reset();
  }
  // If the earlier attributes were dropped, the matrix is rebuilt without grayscale. Here a
  // failure to set it fails the whole draw.
  if (angle != 0 || opacity != 100) {
    if (!attributes) {
      createAttributes();
      matrix = identityWithLightness(lightness);
    }
    // Column 3 scales alpha, so opacity 50 gives 0.5.
    matrix.m[3][3] = static_cast<float>(opacity) / 100.0f;
    if (!setMatrix(matrix)) return false;
  }

  GpStatus status;
  // The world transform turns by angle+180 about the origin and then moves the origin to the
  // destination's centre. Drawing at (w/2, h/2) with extents -w and -h places the picture from w/2
  // down to -w/2 around that centre, and the negative extents undo the extra 180 degrees. With
  // destX 10 and destWidth 20 the centre is at x 20; with destWidth -20 it is at x 0. Odd sides
  // are truncated, so 5 halves to 2.
  if (angle != 0) {
    api->GdipRotateWorldTransform(graphics.get(), angle + 180.0f, MatrixOrderPrepend);
    api->GdipTranslateWorldTransform(graphics.get(), static_cast<REAL>(destX + destWidth / 2 * horizontalSign),
                                     static_cast<REAL>(destY + destHeight / 2 * verticalSign), MatrixOrderAppend);
    status = api->GdipDrawImageRectRectI(graphics.get(), bitmap.get(), destWidth / 2, destHeight / 2, -destWidth,
                                         -destHeight, srcX, srcY, srcWidth, srcHeight, UnitPixel, attributes.get(),
                                         nullptr, nullptr);
  } else {
    // Unturned, the destination rectangle is used as given, and any mirroring came from the flip
    // above.
    status = api->GdipDrawImageRectRectI(graphics.get(), bitmap.get(), destX, destY, destWidth, destHeight, srcX, srcY,
                                         srcWidth, srcHeight, UnitPixel, attributes.get(), nullptr, nullptr);
  }
  return status == Ok;
}

std::int32_t cGDIPlus::GetEncoderClsid(const std::string& mimeType, CLSID& clsid) const {
  // Uses the table directly and starts nothing, so callers must run it under a started GDI+.
  const GdiPlusApi* api = GdiPlus();
  if (!api) return -1;
  UINT count = 0;
  UINT size = 0;
  if (api->GdipGetImageEncodersSize(&count, &size) != Ok || size == 0 || count == 0) return -1;
  // The records are followed in the same block by the texts they point to.
  std::vector<std::uint8_t> block(size);
  auto* codecs = reinterpret_cast<ImageCodecInfo*>(block.data());
  // The size check makes sure that count records fit in the block before any of them is read.
  if (size < count * sizeof(ImageCodecInfo) || api->GdipGetImageEncoders(count, size, codecs) != Ok) return -1;
  for (UINT i = 0; i < count; ++i) {
    // not a path join: `lstrcmpiA(` MIME types, which compare without letter case
    if (lstrcmpiA(WideStringAt(codecs[i].MimeType).c_str(), mimeType.c_str()) == 0) {
      clsid = codecs[i].Clsid;
      // The position is 1-based, so callers treat any result below 1 as not found.
      return static_cast<std::int32_t>(i + 1);
    }
  }
  return -1;
}

}  // namespace imaging
