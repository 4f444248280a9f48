// The loading dispatcher of the image object and its file, byte and kept-bytes sources.
#include <algorithm>
#include <memory>
#include <new>
#include <span>

#include "core/services/handles.h"
#include "imaging/codecs/png_reader.h"
#include "imaging/image/c32bpp_dib.h"
#include "imaging/image/picture_helpers.h"
#include "imaging/loading/format_readers.h"
#include "imaging/platform/cgdiplus.h"
#include "imaging/readers/byte_window.h"
#include "imaging/readers/declared_size.h"
#include "imaging/readers/metafile_records.h"

namespace imaging {
namespace {

// Shorter sources cannot hold a picture any reader makes; they are refused before the
// current image is touched.
constexpr std::int64_t kMinimumSourceBytes = 57;

// The whole file from its beginning.
bool readWholeFile(HANDLE file, std::vector<std::uint8_t>& bytes) {
  const DWORD size = GetFileSize(file, nullptr);
  if (size == INVALID_FILE_SIZE) return false;
  bytes.resize(size);
  return ReadFileAt(file, 0, bytes);
}

}  // namespace

bool c32bppDIB::LoadFromSource(HANDLE fileHandle, const std::vector<std::uint8_t>& inStream, std::int32_t iconCx,
                               std::int32_t iconCy, std::int32_t streamStart, std::int32_t streamLength,
                               bool SaveFormat, std::int32_t iconBitDepth) {
  DestroyDIB();
  ReaderRequest request{std::max(iconCx, 0),
                        std::max(iconCy, 0),
                        streamStart,
                        streamLength,
                        (iconBitDepth < 0 || iconBitDepth > 32) ? 32 : iconBitDepth,
                        gdiToken_};

  // The source's bytes: the caller's, or the whole file's, read in one read that every
  // reader and GDI+ then share. The caller's array is never written to.
  const std::vector<std::uint8_t>* bytes = &inStream;
  std::vector<std::uint8_t> ownBytes;
  std::span<const std::uint8_t> source = ByteWindow(inStream, streamStart, streamLength);
  if (fileHandle) {
    if (!readWholeFile(fileHandle, ownBytes)) return false;
    bytes = &ownBytes;
    source = ownBytes;
  }
  // Sizes a file declares are checked before any decoder, the platform's included, sees it.
  const DeclaredSizes declared = CheckDeclaredSizes(source, ScreenPixelsPerInch());
  if (declared == DeclaredSizes::Refused) return false;
  // An icon with entries too large for any decoder is left to the icon reader, which skips them.
  request.platformDecoders = declared == DeclaredSizes::Readable;

  ULONG_PTR token = gdiToken_;
  const bool tookPng = request.platformDecoders &&
                       (fileHandle ? cPNGparser().LoadFile(ownBytes, *this, token)
                                   : cPNGparser().LoadStream(inStream, *this, static_cast<std::uint32_t>(streamStart),
                                                             static_cast<std::uint32_t>(streamLength), token));
  if (!tookPng) {
    if (fileHandle) {
      request.streamStart = 0;
      request.streamLength = static_cast<std::int32_t>(ownBytes.size());
    }
    LoadWithOtherReaders(*bytes, *this, request);
  }

  // A metafile is played only where it can be stopped between records: one the
  // platform's player refused or stopped goes to no other.
  if (!dibHandle && request.platformDecoders && !BeginsAsMetafile(source) && isGDIplusEnabled()) {
    if (cGDIPlus().LoadWithGdiPlus("", source, *this, gdiToken_) && SaveFormat) {
      // Only GDI+ reads this format, so what is kept is the picture as PNG.
      std::vector<std::uint8_t> png;
      if (cGDIPlus().SaveToPNG("", png, *this, gdiToken_)) {
        ownBytes = std::move(png);
        bytes = &ownBytes;
      }
    }
  }
  if (!dibHandle) return false;

  if (SaveFormat) SetOriginalBytes(*bytes);
  return true;
}

bool c32bppDIB::LoadPicture_File(const std::string& FileName, std::int32_t iconCx, std::int32_t iconCy, bool SaveFormat,
                                 std::int32_t iconBitDepth) {
  const bool useWide = (capabilityFlags & cfAlphaBlendSystem) && !(capabilityFlags & cfWin9x);
  const HANDLE opened = OpenFileHandle(FileName, true, useWide);
  if (opened == INVALID_HANDLE_VALUE) return false;
  const core::UniqueKernelHandle file(opened);
  const DWORD size = GetFileSize(opened, nullptr);
  if (size == INVALID_FILE_SIZE || size < kMinimumSourceBytes) return false;
  try {
    return LoadFromSource(opened, {}, iconCx, iconCy, 0, 0, SaveFormat, iconBitDepth);
  } catch (const std::bad_alloc&) {
    DestroyDIB();
    return false;
  }
}

bool c32bppDIB::LoadPicture_Stream(const std::vector<std::uint8_t>& inStream, std::int32_t iconCx, std::int32_t iconCy,
                                   std::int32_t streamStart, std::int32_t streamLength, bool SaveFormat,
                                   std::int32_t iconBitDepth) {
  if (inStream.empty()) return false;
  const auto size = static_cast<std::int64_t>(inStream.size());
  const std::int64_t start = std::max<std::int64_t>(streamStart, 0);
  const std::int64_t length = streamLength == 0 ? size - start : streamLength;
  // A window that reaches outside the array is refused like a short one.
  if (length < kMinimumSourceBytes || start + length > size) return false;
  try {
    return LoadFromSource(nullptr, inStream, iconCx, iconCy, static_cast<std::int32_t>(start),
                          static_cast<std::int32_t>(length), SaveFormat, iconBitDepth);
  } catch (const std::bad_alloc&) {
    DestroyDIB();
    return false;
  }
}

bool c32bppDIB::LoadPicture_FromOrignalFormat(std::int32_t iconCx, std::int32_t iconCy, std::int32_t iconBitDepth) {
  // A copy: the load destroys the image and with it the kept bytes.
  const std::vector<std::uint8_t> source = originalBytes;
  return LoadPicture_Stream(source, iconCx, iconCy, 0, 0, true, iconBitDepth);
}

}  // namespace imaging
