/*
 * Wraps platform picture creation and file access. PictureFromBytes hands a bounded slice of a
 * byte array to OleLoadPicture through an in-memory stream. PictureFromHandle wraps an existing
 * GDI handle in a picture object that takes ownership of it. The file functions choose wide or
 * ANSI calls by one rule and convert the name only for the wide path. A handle from OpenFileHandle
 * is what ReadFileAt positions and reads; closing it is left to the caller.
 */
#include "imaging/image/picture_helpers.h"

#include <algorithm>

#include "core/services/ansi_text.h"
#include "core/services/handles.h"
#include "core/services/memory_stream.h"

namespace imaging {

namespace {

// Wide calls are chosen when the caller asks for them or when the desktop window is a Unicode
// window; otherwise the ANSI calls take the name as given.
bool wideCalls(bool useWide) { return useWide || IsWindowUnicode(GetDesktopWindow()); }

constexpr DWORD kAnyReadableFile = FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_SYSTEM |
                                   FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY;

}  // namespace

core::ComPtr<IPicture> PictureFromBytes(std::span<const std::uint8_t> bytes, std::size_t startIndex,
                                        std::size_t length) {
  core::ComPtr<IPicture> picture;
  // The subtraction runs only once startIndex <= size is known, so it cannot wrap: with 10 bytes,
  // startIndex 4 and length 7, 7 > 6 is refused; an empty slice is refused too.
  if (length == 0 || startIndex > bytes.size() || length > bytes.size() - startIndex) return picture;
  const core::ComPtr<IStream> stream = core::StreamOnBytes(bytes.subspan(startIndex, length));
  if (!stream) return picture;
  // On failure the out pointer is reset, so the caller gets either a loaded picture or null.
  if (FAILED(OleLoadPicture(stream.Get(), static_cast<LONG>(length), FALSE, IID_IPicture,
                            reinterpret_cast<void**>(picture.GetAddressOf())))) {
    picture.Reset();
  }
  return picture;
}

std::int32_t ScreenPixelsPerInch() {
  const core::WindowDc screen(nullptr);
  // One figure for both axes: 96 across and 120 down give 120.
  return std::max(GetDeviceCaps(screen.get(), LOGPIXELSX), GetDeviceCaps(screen.get(), LOGPIXELSY));
}

core::ComPtr<IPicture> PictureFromHandle(HANDLE handle, short pictureType) {
  PICTDESC description{};
  description.cbSizeofstruct = sizeof(PICTDESC);
  description.picType = static_cast<UINT>(pictureType);
  switch (pictureType) {
    case PICTYPE_ICON:
      description.icon.hicon = static_cast<HICON>(handle);
      break;
    case PICTYPE_ENHMETAFILE:
      description.emf.hemf = static_cast<HENHMETAFILE>(handle);
      break;
    case PICTYPE_METAFILE:
      description.wmf.hmeta = static_cast<HMETAFILE>(handle);
      break;
    default:
      description.bmp.hbitmap = static_cast<HBITMAP>(handle);
      break;
  }
  core::ComPtr<IPicture> picture;
  // TRUE hands the handle to the picture, which destroys it on release; after success the caller
  // must not destroy the handle itself.
  if (FAILED(OleCreatePictureIndirect(&description, IID_IPicture, TRUE,
                                      reinterpret_cast<void**>(picture.GetAddressOf())))) {
    picture.Reset();
  }
  return picture;
}

HANDLE OpenFileHandle(const std::string& fileName, bool forReading, bool useWide) {
  const bool wide = wideCalls(useWide);
  const std::wstring wideName = wide ? core::AnsiToWide(fileName) : std::wstring();
  if (forReading) {
    return wide ? CreateFileW(wideName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, kAnyReadableFile,
                              nullptr)
                : CreateFileA(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, kAnyReadableFile,
                              nullptr);
  }
  // Overwriting keeps the file's attributes (a hidden file stays hidden).
  DWORD attributes = wide ? GetFileAttributesW(wideName.c_str()) : GetFileAttributesA(fileName.c_str());
  // A file that does not exist yet reports INVALID_FILE_ATTRIBUTES, so it is created with normal
  // attributes.
  if (attributes == INVALID_FILE_ATTRIBUTES) attributes = FILE_ATTRIBUTE_NORMAL;
  return wide ? CreateFileW(wideName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes,
                            nullptr)
              : CreateFileA(fileName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes,
                            nullptr);
}

bool ReadFileAt(HANDLE file, DWORD offset, std::vector<std::uint8_t>& bytes) {
  // INVALID_SET_FILE_POINTER is also a valid low position, so it counts as failure only when the
  // last error is set.
  if (SetFilePointer(file, static_cast<LONG>(offset), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER &&
      GetLastError() != NO_ERROR) {
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD read = 0;
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    // A read of 0 bytes means the file ended before the buffer was full: a file shorter than
    // offset plus bytes.size() gives false instead of looping forever.
    if (!ReadFile(file, bytes.data() + done, piece, &read, nullptr) || read == 0) return false;
    done += read;
  }
  return true;
}

bool DeleteFileForced(const std::string& fileName, bool useWide) {
  if (wideCalls(useWide)) {
    const std::wstring name = core::AnsiToWide(fileName);
    // The && stops at the first failure, so no delete is tried while a read-only flag is still
    // set.
    return SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL) && DeleteFileW(name.c_str());
  }
  return SetFileAttributesA(fileName.c_str(), FILE_ATTRIBUTE_NORMAL) && DeleteFileA(fileName.c_str());
}

}  // namespace imaging
