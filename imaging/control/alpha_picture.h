// The picture control of every window: one 32-bit image with alpha drawn windowless over
// its container, scaled, rotated, mirrored, faded or shadowed, with hover and fade events.
#pragma once

#include <windows.h>

#include <ocidl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/services/handles.h"
#include "core/services/path.h"
#include "forms/control.h"
#include "imaging/control/cross_comm.h"
#include "imaging/control/image_layout.h"
#include "imaging/control/property_store.h"
#include "imaging/image/c32bpp_dib.h"

namespace imaging {

enum MaskSourceKind : std::int32_t {
  mkNone = 0,
  mkMaskColor = 1,
  mkTopLeft = 2,
  mkTopRight = 3,
  mkBottomLeft = 4,
  mkBottomRight = 5,
};

enum HitTestKind : std::int32_t {
  htControlRect = 0,
  htImageBounds = 1,
  htRowSpans = 2,
  htExactShape = 3,
};

enum MirrorKind : std::int32_t { mrNone = 0, mrHorizontal = 1, mrVertical = 2, mrBoth = 3 };

// The container's answers to a hit test.
constexpr std::int16_t kHitResultOutside = 0;
constexpr std::int16_t kHitResultHit = 3;

// An OLE colour as a COLORREF: system colours (high bit set) are looked up.
COLORREF TranslateSystemColor(std::uint32_t oleColor);

class alphaPicture : public forms::Control, public ICrossComm {
 public:
  explicit alphaPicture(const forms::ControlArgs& args);
  ~alphaPicture() override;
  using forms::Control::raise;

  void ClearImage();
  void Refresh();
  // Icon sizes below 1 become the control's size; a depth below 1 becomes 32.
  bool LoadImage_FromArray(const std::vector<std::uint8_t>& inStream, std::int32_t desiredIconWidth = 0,
                           std::int32_t desiredIconHeight = 0, std::int32_t desiredIconBitDepth = 0);
  bool LoadImage_FromFile(const core::Path& FileName, std::int32_t desiredIconWidth = 0,
                          std::int32_t desiredIconHeight = 0, std::int32_t desiredIconBitDepth = 0);
  bool LoadImage_FromStdPicture(IPicture* stdPic);
  bool LoadImage_FromClipboard();
  bool LoadImage_FromHandle(HANDLE Handle);
  bool LoadImage_FromResource(const ResourceId& ResID, const ResourceId& ResSection, HMODULE resourceSource = nullptr,
                              std::int32_t desiredIconWidth = 0, std::int32_t desiredIconHeight = 0,
                              std::int32_t desiredIconBitDepth = 0);
  bool LoadImage_FromOrignalBytes(std::int32_t desiredIconWidth = 0, std::int32_t desiredIconHeight = 0,
                                  std::int32_t desiredIconBitDepth = 0);
  // A picture that several controls show is decoded once: the file as this control would load
  // it (nothing when it cannot be), then a copy of it in each control, as a load of the file
  // would leave it there.
  std::unique_ptr<c32bppDIB> DecodeImage_FromFile(const core::Path& FileName) const;
  bool LoadImage_FromImage(c32bppDIB& picture);
  bool GetImageBytes(std::vector<std::uint8_t>& imgBytes, std::int32_t& scanWidth, bool asArray2D = false,
                     bool asBGRformat = true, bool asBottomUp = false, bool asPreMultiplied = false,
                     bool asFileFormat = false);
  bool SetImageBytes(std::span<const std::uint8_t> imgBytes, bool isBGRformat = true, bool isBottomUp = false);
  // Leaves Width and Height as they are when there is no picture.
  void GetImageScales(std::int32_t& Width, std::int32_t& Height, std::int32_t ScaleMethod = -1,
                      std::int32_t desiredWidth = 0, std::int32_t desiredHeight = 0, bool asRotatedImage = false);
  std::int32_t ImageType() const;
  // The first step is taken before the call returns.
  void FadeInOut(std::int32_t FinalOpacity, std::int32_t FadeStepPercent = 10, std::int32_t FadeDelayInterval = 30);

  void setAutoRedraw(bool Enable);
  bool AutoRedraw() const { return (controlFlags & flAutoRedraw) != 0; }
  void setHitTest(std::int32_t Style);
  std::int32_t HitTest() const { return hitTestMode; }
  void setMaskColor(std::uint32_t Color);
  std::uint32_t MaskColor() const { return maskColor; }
  void setMaskUsed(std::int32_t Style);
  std::int32_t MaskUsed() const { return maskSource; }
  void setInversedImage(bool Inverse);
  bool InversedImage() const { return (controlFlags & flInversed) != 0; }
  void setAutoSize(bool Value);
  bool AutoSize() const { return (controlFlags & flAutoSize) != 0; }
  void setScaleMethod(std::int32_t Method);
  std::int32_t ScaleMethod() const { return scaleMethod; }
  void setStretchQuality(bool highQuality);
  bool StretchQuality() const { return (controlFlags & flStretchQuality) != 0; }
  void setOpacity(std::int32_t Opaqueness);
  std::int32_t Opacity() const { return opacity; }
  void setMirror(std::int32_t MirrorType);
  std::int32_t Mirror() const { return mirrorMode; }
  void setKeepOriginalFormat(bool Keep);
  bool KeepOriginalFormat() const { return (controlFlags & flKeepOriginalFormat) != 0; }
  void setGrayScale(std::int32_t Style);
  std::int32_t grayScale() const { return grayFormula + 1; }
  void setRotateEnabled(bool canRotate);
  bool RotateEnabled() const { return (controlFlags & flRotate) != 0; }
  void setRotation(std::int32_t newAngle);
  std::int32_t Rotation() const { return rotationAngle; }
  void setEnabled(bool Enable) override;
  void setShadowEnabled(bool Enable);
  bool ShadowEnabled() const { return (controlFlags & flShadow) != 0; }
  void setShadowColor(std::uint32_t Color);
  std::uint32_t ShadowColor() const { return shadowColor; }
  void setShadowOffsetX(std::int32_t Offset);
  std::int32_t ShadowOffsetX() const { return shadowOffsetX; }
  void setShadowOffsetY(std::int32_t Offset);
  std::int32_t ShadowOffsetY() const { return shadowOffsetY; }
  void setShadowDepth(std::int32_t Depth);
  std::int32_t ShadowDepth() const { return shadowDepth; }
  void setShadowOpacity(std::int32_t Opaqueness);
  std::int32_t ShadowOpacity() const { return shadowOpacity; }
  void OffsetShadow(std::int32_t x, std::int32_t y);
  // With SetOffsets false the four parameters receive the current offsets.
  void OffsetImage(bool SetOffsets, std::int32_t& x, std::int32_t& y, std::int32_t& ShadowX, std::int32_t& ShadowY);
  bool isMouseOver() const;
  bool GDIplusInitialized() const;
  bool GDIplusEnabled() const { return mainImage->isGDIplusEnabled(); }
  void setIntensityOffset(float Adjustment);
  float IntensityOffset() const { return intensity; }

  cCrossComm* CrossTalkClass() override { return sharedState.get(); }
  void ReleaseMouseCapture() override;

  // Members the image-source page uses.
  bool GetOriginalBytes(std::vector<std::uint8_t>& bytes) const;
  void SetImageFromBytes(const std::vector<std::uint8_t>& bytes, std::int32_t iconWidth, std::int32_t iconHeight,
                         std::int32_t iconBitDepth);
  c32bppDIB& SourceImage() { return *mainImage; }

  // A design in the host's property store: saved and loaded under the control's names.
  void WriteProperties(PropertyBag& bag);
  void ReadProperties(const PropertyBag& bag);

  // The layout as it stands, for hosts and tests.
  std::int32_t destX() const { return dest.x; }
  std::int32_t destY() const { return dest.y; }
  std::int32_t destWidth() const { return dest.width; }
  std::int32_t destHeight() const { return dest.height; }
  std::int32_t destDiagonal() const { return dest.diagonal; }
  bool naturalSize() const { return dest.natural; }
  // The container's hit test with its answer in and out; control pixels.
  void HitTestAt(float x, float y, std::int16_t& HitResult);

  // ---- The runtime's handlers ----
  void paint(HDC dc) override;
  bool hitTest(POINT containerPixel) const override;
  void Move(double left, double top, double width, double height) override;
  void raise(forms::Event event, forms::EventArgs& args) override;
  void destroy() override;
  // Showing registers the control for the hover capture, hiding stops its timers.
  void setVisible(bool visible) override;

  // The host's change notification: the name of each property a setter changed.
  std::function<void(const std::string&)> PropertyChanged;

 protected:
  HWND createWindow(HWND, const RECT&) override { return nullptr; }

 private:
  struct Destination {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;  // below 0: the layout is suspended
    std::int32_t height = 0;
    std::int32_t diagonal = 0;
    bool natural = false;
  };

  std::int32_t clientWidth() const;
  std::int32_t clientHeight() const;
  bool rotating() const { return (controlFlags & flRotate) != 0; }
  bool hasPicture() const { return mainImage->Handle() != nullptr; }
  void repaint() const { invalidate(); }
  void mark(const char* name) const {
    if (PropertyChanged) PropertyChanged(name);
  }
  // Icon sizes below 1 become the control's size, a depth below 1 becomes 32.
  void resolveIconSize(std::int32_t& width, std::int32_t& height, std::int32_t& depth) const;
  // After a load from a picture, handle or the clipboard.
  bool loadedFromPlatform(bool loaded);
  void ConnectSharedState();
  void ApplyImageEffects();
  void ApplyMirror(std::int32_t newMirror);
  void RemoveMask();
  void applyMaskColor(COLORREF colour);
  void afterPixelChange();
  void Layout();
  void LayoutAndRefresh();
  bool UpdateBuffer(bool resize, bool region);
  void UpdateShadow();
  void UpdateHitRegion();
  void paintShadow(HDC dc);
  void paintPicture(HDC dc, const RECT& visible);
  void HoverTimerTick();
  void FadeTimerTick();
  void stopFade();
  void stopHoverTimer();
  void releaseBuffer();
  UINT_PTR hoverTimerId() const;
  UINT_PTR fadeTimerId() const;
  std::unique_ptr<c32bppDIB> newImageLike() const;

  std::uint32_t controlFlags = 0;
  std::uint16_t mouseButtons = 0;
  std::int32_t rotationAngle = 0;
  std::int32_t hitTestMode = htControlRect;
  core::UniqueRegion hitRegion;
  RECT hitRect{};
  std::int32_t grayFormula = -1;
  std::int32_t scaleMethod = smScaleToFit;
  std::int32_t mirrorMode = mrNone;
  std::int32_t opacity = 100;
  float intensity = 0;
  std::uint32_t maskColor = kDefaultMaskColor;
  bool maskApplied = false;
  std::uint32_t maskColorInUse = 0;
  std::int32_t maskSource = mkNone;
  Destination dest;
  std::int32_t imageOffsetX = 0;
  std::int32_t imageOffsetY = 0;
  std::unique_ptr<c32bppDIB> mainImage;
  std::unique_ptr<c32bppDIB> bufferImage;
  HWND containerWindow = nullptr;
  std::int32_t originX = 0;
  std::int32_t originY = 0;
  std::int32_t fadeStep = 0;
  std::int32_t fadeInterval = 0;
  std::int32_t fadeTarget = 0;
  std::unique_ptr<c32bppDIB> shadowImage;
  std::uint32_t shadowColor = 0x404040;
  std::int32_t shadowOffsetX = 2;
  std::int32_t shadowOffsetY = 2;
  std::int32_t shadowDepth = 2;
  std::int32_t shadowOpacity = 50;
  std::shared_ptr<cCrossComm> sharedState;
  bool hoverTimerRunning = false;
  std::int32_t identity = 0;
};

}  // namespace imaging
