// The image library's one image type: a 32-bit, premultiplied, bottom-up DIB section
// with its kind, alpha flag, kept source bytes, optional memory DC and capability bits.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <vector>

#include "imaging/image/capability_flags.h"
#include "imaging/image/image_kind.h"

namespace imaging {

// Pixels are B, G, R, A bytes, colour premultiplied by alpha, and the first row in memory
// is the bottom row of the picture; rows are Width() x 4 bytes with no gaps.
class c32bppDIB {
public:
    c32bppDIB();  // capability bits of the running Windows
    explicit c32bppDIB(const WindowsVersion& version);
    ~c32bppDIB();
    c32bppDIB(const c32bppDIB&) = delete;
    c32bppDIB& operator=(const c32bppDIB&) = delete;

    bool GetOrginalFormat(std::vector<std::uint8_t>& outStream) const;
    bool Alpha() const { return hasAlpha; }
    void HighQualityInterpolation(bool value) { highQualityInterpolation = value; }
    bool HighQualityInterpolation() const { return highQualityInterpolation; }
    ImageKind ImageType() const { return imageKind; }
    std::int32_t Width() const { return width; }
    std::int32_t Height() const { return height; }
    std::uint8_t* BitsPointer() const { return bitsPointer; }
    std::int32_t scanWidth() const { return width * 4; }
    HBITMAP Handle() const { return dibHandle; }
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
    void gdiToken(ULONG_PTR token) { gdiToken_ = token; }
    ULONG_PTR gdiToken() const { return gdiToken_; }

    // For the library's readers and effects, after they have filled the pixels.
    void SetHasAlpha(bool value) { hasAlpha = value; }
    void SetImageKind(ImageKind value) { imageKind = value; }
    void SetOriginalBytes(std::span<const std::uint8_t> bytes) { originalBytes.assign(bytes.begin(), bytes.end()); }
    std::uint32_t CapabilityFlags() const { return capabilityFlags; }

private:
    void releaseDC();

    bool highQualityInterpolation = false;
    HBITMAP dibHandle = nullptr;
    std::uint8_t* bitsPointer = nullptr;
    std::int32_t height = 0;
    std::int32_t width = 0;
    HDC dcHandle = nullptr;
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
