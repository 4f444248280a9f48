/*
 * Manages the image object's life cycle: capability bits taken from the Windows version, creation
 * of a 32-bit DIB section, an optional memory DC, and teardown of both. InitializeDIB always
 * starts with DestroyDIB, so a failed call leaves the object empty. LoadDIBinDC, ManageOwnDC and
 * releaseDC share dcHandle and previousBitmap. A non-null previousBitmap means the DIB is
 * currently selected into dcHandle. Releasing the DC always reselects that bitmap first, so the
 * DIB is never deleted while selected.
 */
#include "imaging/image/c32bpp_dib.h"

#include <climits>
#include <cstring>
#include <utility>

#include "core/services/handles.h"
#include "imaging/platform/cgdiplus.h"
#include "imaging/platform/zlib_access.h"

namespace imaging {

WindowsVersion RunningWindowsVersion() {
  OSVERSIONINFOEXA info{};
  info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
  // The extended record is tried first because only it carries the service pack number.
  if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info))) {
    // Systems before NT 4 SP6 know only the short record.
    info = {};
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    // On failure the version is all zeros, and CapabilityFlagsFor maps an unknown platform to no
    // bits.
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info))) return {};
  }
  return {info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion, info.wServicePackMajor};
}

c32bppDIB::c32bppDIB() : c32bppDIB(RunningWindowsVersion()) {}

c32bppDIB::c32bppDIB(const WindowsVersion& version) : capabilityFlags(CapabilityFlagsFor(version)) {
  isGDIplusEnabled(true);
  // High-quality interpolation starts on only when the GDI+ probe succeeded.
  if (isGDIplusEnabled()) HighQualityInterpolation(true);
}

c32bppDIB::~c32bppDIB() { DestroyDIB(); }

bool c32bppDIB::GetOrginalFormat(std::vector<std::uint8_t>& outStream) const {
  outStream = originalBytes;
  return !outStream.empty();
}

bool c32bppDIB::InitializeDIB(std::int32_t Width, std::int32_t Height) {
  DestroyDIB();
  // A negative height is accepted, but the section is still made bottom-up with its absolute
  // value.
  if (Width < 0 || Height == 0) return false;
  const std::int64_t absHeight = Height < 0 ? -static_cast<std::int64_t>(Height) : Height;
  // 64-bit arithmetic catches sizes past INT32_MAX: 30000 x 30000 x 4 = 3.6e9 is refused. Negating
  // INT32_MIN is the only height over the limit.
  const std::int64_t size = static_cast<std::int64_t>(Width) * absHeight * 4;
  if (absHeight > INT32_MAX || size > INT32_MAX) return false;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = Width;
  info.bmiHeader.biHeight = static_cast<LONG>(absHeight);  // positive: rows bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(size);

  void* bits = nullptr;
  core::UniqueBitmap section;
  {
    // The screen DC is released as soon as the section exists.
    const core::WindowDc screen(nullptr);
    section.reset(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  }
  if (!section || !bits) return false;
  dibHandle = std::move(section);
  bitsPointer = static_cast<std::uint8_t*>(bits);
  width = Width;
  height = static_cast<std::int32_t>(absHeight);
  // An existing DC is kept. The new DIB is selected into it only by LoadDIBinDC.
  if (manageOwnDC && !dcHandle) dcHandle.reset(CreateCompatibleDC(nullptr));
  hasAlpha = true;
  imageKind = ikBlank;
  return true;
}

void c32bppDIB::releaseDC() {
  if (!dcHandle) return;
  // The original bitmap goes back in before the DC is deleted.
  if (previousBitmap) SelectObject(dcHandle.get(), previousBitmap);
  previousBitmap = nullptr;
  dcHandle.reset();
}

void c32bppDIB::DestroyDIB() {
  releaseDC();
  if (dibHandle) {
    dibHandle.reset();
    // The kept source bytes are dropped only when a DIB existed.
    originalBytes.clear();
  }
  // A never-initialized object reads ikBlank until this runs.
  imageKind = ikNoImage;
  width = height = 0;
  bitsPointer = nullptr;
  previousBitmap = nullptr;
  hasAlpha = false;
}

void c32bppDIB::EraseDIB() {
  if (!dibHandle) return;
  // All-zero bytes are fully transparent in premultiplied form.
  std::memset(bitsPointer, 0, static_cast<std::size_t>(width) * height * 4);
  hasAlpha = true;
  imageKind = ikBlank;
}

HDC c32bppDIB::LoadDIBinDC(bool bLoad) {
  if (bLoad) {
    if (!dibHandle) return nullptr;
    if (!dcHandle) dcHandle.reset(CreateCompatibleDC(nullptr));
    // The DIB is selected only once; repeated loads return the same DC.
    if (dcHandle && !previousBitmap) previousBitmap = SelectObject(dcHandle.get(), dibHandle.get());
    return dcHandle.get();
  }
  if (previousBitmap) {
    SelectObject(dcHandle.get(), previousBitmap);
    previousBitmap = nullptr;
    // Without own-DC management, the DC lives only while the DIB is loaded.
    if (!manageOwnDC) dcHandle.reset();
  }
  return nullptr;
}

void c32bppDIB::ManageOwnDC(bool bManage) {
  if (!bManage) {
    releaseDC();
  } else if (!dcHandle && dibHandle) {
    dcHandle.reset(CreateCompatibleDC(nullptr));
  }
  manageOwnDC = bManage;
}

void c32bppDIB::isAlphaBlendFriendly(bool value) {
  // A request to turn this on is ignored where the system lacks AlphaBlend; turning it off always
  // works.
  if (value && (capabilityFlags & cfAlphaBlendSystem)) {
    capabilityFlags |= cfUseAlphaBlend;
  } else if (!value) {
    capabilityFlags &= ~static_cast<std::uint32_t>(cfUseAlphaBlend);
  }
}

void c32bppDIB::isGDIplusEnabled(bool value) {
  // Any change clears the bit. Enabling then re-probes GDI+ and sets the bit only if the probe
  // succeeds.
  if (value != isGDIplusEnabled()) capabilityFlags &= ~static_cast<std::uint32_t>(cfUseGdiPlus);
  if (value && !(capabilityFlags & cfNoGdiPlusSystem)) {
    ULONG_PTR token = 0;
    if (cGDIPlus().isGDIplusOk(token, false)) capabilityFlags |= cfUseGdiPlus;
  }
}

// Probed on every call, not cached.
bool c32bppDIB::isZlibEnabled() const { return ProbeZlib().found(); }

}  // namespace imaging
