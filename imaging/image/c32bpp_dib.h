// The image library's one image type: a 32-bit, premultiplied, bottom-up DIB section
// with its kind, alpha flag, kept source bytes, optional memory DC and capability bits.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/services/handles.h"
#include "imaging/image/alpha_region.h"
#include "imaging/image/capability_flags.h"
#include "imaging/image/icon_sizes.h"
#include "imaging/image/image_kind.h"

struct IDataObject;
struct IPicture;

namespace imaging {

// A resource named by number or by text.
using ResourceId = std::variant<std::int32_t, std::string>;

// Bytes handed out by GetDIBbits: `rows` rows of `rowBytes` bytes, as one dimension or two.
struct DIBbitsArray {
  std::vector<std::uint8_t> bytes;
  std::int32_t rowBytes = 0;
  std::int32_t rows = 0;
  bool twoDimensional = false;
};

// A drop as the image control's drop handler hands it on: the OLE data object (not owned,
// valid during the drop) and the names of the dropped files.
struct OLEDragDropData {
  IDataObject* dataObject = nullptr;
  std::vector<std::string> Files;
};

// Pixels are B, G, R, A bytes, colour premultiplied by alpha, and the first row in memory
// is the bottom row of the picture; rows are Width() x 4 bytes with no gaps.
class c32bppDIB {
 public:
  c32bppDIB();  // capability bits of the running Windows
  explicit c32bppDIB(const WindowsVersion& version);
  ~c32bppDIB();
  c32bppDIB(const c32bppDIB&) = delete;
  c32bppDIB& operator=(const c32bppDIB&) = delete;

  // Picture coordinates (row 0 at the top); COLORREF result, -1 outside the image.
  std::int32_t GetPixel(std::int32_t x, std::int32_t y, std::int32_t& AlphaValue, bool asPreMultiplied) const;
  bool GetDIBbits(DIBbitsArray& outStream, bool as2dArray, bool asBGRformat, bool as32bpp, bool asWordAligned,
                  bool asBottomUp, std::int32_t x = 0, std::int32_t y = 0, std::int32_t Width = 0,
                  std::int32_t Height = 0, bool asPreMultiplied = true) const;
  bool SetDIBbits(std::span<const std::uint8_t> inStream, bool isBGRformat, bool is32bpp, bool isWordAligned,
                  bool isBottomUp, std::int32_t dstX = 0, std::int32_t dstY = 0, std::int32_t dstWidth = 0,
                  std::int32_t dstHeight = 0);
  // The caller owns the region; 0 when none can be made.
  HRGN CreateRegion(RegionStyle Style, std::int32_t xOffset = 0, std::int32_t yOffset = 0) const;
  // Sizes of 0 keep this image's size; a negative size mirrors along that axis. A target that
  // already has the size is drawn into without being cleared.
  void CopyImageTo(c32bppDIB& cDIBclass, std::int32_t newWidth = 0, std::int32_t newHeight = 0,
                   bool CopyOriginalFormat = false);
  // The same; an empty cDIBclass receives a new image object that inherits GDI+ and quality settings.
  void CopyImageTo(std::unique_ptr<c32bppDIB>& cDIBclass, std::int32_t newWidth = 0, std::int32_t newHeight = 0,
                   bool CopyOriginalFormat = false);
  bool GetOrginalFormat(std::vector<std::uint8_t>& outStream) const;

  // Loaders: True when the object holds an image afterwards. A missing file, a file of 56
  // bytes or less and a byte window shorter than 57 bytes return False and change nothing;
  // otherwise the old image goes first. SaveFormat keeps the source bytes (never changed).
  // Defined by imaging_loading, or by imaging_loading_uninstall (PNG and GDI+ only).
  bool LoadPicture_File(const std::string& FileName, std::int32_t iconCx = 0, std::int32_t iconCy = 0,
                        bool SaveFormat = false, std::int32_t iconBitDepth = 0);
  // streamLength 0 = from streamStart to the end.
  bool LoadPicture_Stream(const std::vector<std::uint8_t>& inStream, std::int32_t iconCx = 0, std::int32_t iconCy = 0,
                          std::int32_t streamStart = 0, std::int32_t streamLength = 0, bool SaveFormat = false,
                          std::int32_t iconBitDepth = 0);
  // A number section is a picture resource (0 bitmap, 1 icon, 2 cursor), a text section a
  // custom resource type read as bytes; resourceSource 0 = this program's own resources.
  bool LoadPicture_Resource(const ResourceId& ResIndex, const ResourceId& ResSection, HMODULE resourceSource = nullptr,
                            std::int32_t iconCx = 0, std::int32_t iconCy = 0, std::int32_t streamStart = 0,
                            std::int32_t streamLength = 0, std::int32_t iconBitDepth = 0);
  bool LoadPicture_StdPicture(IPicture* Picture);
  bool LoadPicture_ByHandle(HANDLE Handle);
  bool LoadPicture_ClipBoard();
  bool LoadPicture_FromOrignalFormat(std::int32_t iconCx = 0, std::int32_t iconCy = 0, std::int32_t iconBitDepth = 0);
  // For images made from an icon or cursor: one row per entry of the source file (or one
  // row for the image itself when no file bytes were kept); 0 for other images.
  std::int32_t SourceIconSizes(std::vector<IconSizeRow>& sizeArray) const;
  bool Alpha() const { return hasAlpha; }
  void HighQualityInterpolation(bool value) { highQualityInterpolation = value; }
  bool HighQualityInterpolation() const { return highQualityInterpolation; }
  ImageKind ImageType() const { return imageKind; }
  std::int32_t Width() const { return width; }
  std::int32_t Height() const { return height; }
  std::uint8_t* BitsPointer() const { return bitsPointer; }
  std::int32_t scanWidth() const { return width * 4; }
  HBITMAP Handle() const { return dibHandle.get(); }
  HDC LoadDIBinDC(bool bLoad);
  void ManageOwnDC(bool bManage);
  bool ManageOwnDC() const { return manageOwnDC; }
  bool isAlphaBlendFriendly() const { return (capabilityFlags & cfUseAlphaBlend) != 0; }
  void isAlphaBlendFriendly(bool value);
  bool isGDIplusEnabled() const { return (capabilityFlags & cfUseGdiPlus) != 0; }
  void isGDIplusEnabled(bool value);
  bool isZlibEnabled() const;
  bool InitializeDIB(std::int32_t Width, std::int32_t Height);
  void DestroyDIB();
  void EraseDIB();
  // Image bytes: a BMP (32-bit when Alpha, else 24-bit), or a PNG through GDI+ or the own writer.
  bool SaveToStream(std::vector<std::uint8_t>& outStream) const;
  bool SaveToStream_PNG(std::vector<std::uint8_t>& outStream) const;
  // Colours are COLORREF values (red in the low byte).
  bool CreateCheckerBoard(std::int32_t CheckerSize, COLORREF FirstColor, COLORREF SecondColor);
  bool MakeImageInverse();
  bool MakeTransparent(COLORREF TransparentColor, bool Revert);
  bool MirrorImage(bool MirrorAxisX, bool MirrorAxisY);
  // A blurred silhouette of the alpha channel, 2 x blurDepth pixels larger; empty without an image.
  std::unique_ptr<c32bppDIB> CreateDropShadow(std::int32_t blurDepth, COLORREF Color) const;
  bool RenderDropShadow_JIT(HDC hdc, std::int32_t x, std::int32_t y, std::int32_t blurDepth, COLORREF Color,
                            std::int32_t Opacity) const;
  void gdiToken(ULONG_PTR token) { gdiToken_ = token; }
  ULONG_PTR gdiToken() const { return gdiToken_; }
  // A drop whose names are UTF-16 gets its file list replaced by them; False when it
  // carries no file list that could be read.
  bool GetDroppedFileNames(OLEDragDropData& OLEDragDrop_DataObject) const;
  // The files copied to the clipboard; their count, 0 when there are none.
  std::int32_t GetPastedFileNames(std::vector<std::string>& ListOfFiles) const;

  // For the library's readers and effects, after they have filled the pixels.
  void SetHasAlpha(bool value) { hasAlpha = value; }
  void SetImageKind(ImageKind value) { imageKind = value; }
  void SetOriginalBytes(std::span<const std::uint8_t> bytes) { originalBytes.assign(bytes.begin(), bytes.end()); }
  std::uint32_t CapabilityFlags() const { return capabilityFlags; }

 private:
  // The one dispatcher of file and byte sources; fileHandle 0 for bytes.
  bool LoadFromSource(HANDLE fileHandle, const std::vector<std::uint8_t>& inStream, std::int32_t iconCx,
                      std::int32_t iconCy, std::int32_t streamStart, std::int32_t streamLength, bool SaveFormat,
                      std::int32_t iconBitDepth);
  void releaseDC();
  void scaleInto(c32bppDIB& target, std::int32_t newWidth, std::int32_t newHeight);

  bool highQualityInterpolation = false;
  core::UniqueBitmap dibHandle;
  std::uint8_t* bitsPointer = nullptr;
  std::int32_t height = 0;
  std::int32_t width = 0;
  core::UniqueMemoryDc dcHandle;
  HGDIOBJ previousBitmap = nullptr;
  std::uint32_t capabilityFlags = 0;
  ImageKind imageKind = ikBlank;  // a new object reads blank until its first DestroyDIB
  bool manageOwnDC = false;
  bool hasAlpha = false;
  ULONG_PTR gdiToken_ = 0;
  std::vector<std::uint8_t> originalBytes;
};

// The running system's version, read as the image object reads it.
WindowsVersion RunningWindowsVersion();

}  // namespace imaging
