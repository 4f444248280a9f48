#include "imaging/image/picture_helpers.h"

#include <algorithm>
#include <cstring>

namespace imaging {

namespace {

bool wideCalls(bool useWide) { return useWide || IsWindowUnicode(GetDesktopWindow()); }

std::wstring toWide(const std::string& text) {
  const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring result(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), result.data(), size);
  return result;
}

constexpr DWORD kAnyReadableFile = FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_SYSTEM |
                                   FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY;

}  // namespace

Microsoft::WRL::ComPtr<IPicture> PictureFromBytes(std::span<const std::uint8_t> bytes, std::size_t startIndex,
                                                  std::size_t length) {
  Microsoft::WRL::ComPtr<IPicture> picture;
  if (length == 0 || startIndex > bytes.size() || length > bytes.size() - startIndex) return picture;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, length);
  if (!memory) return picture;
  void* data = GlobalLock(memory);
  if (!data) {
    GlobalFree(memory);
    return picture;
  }
  std::memcpy(data, bytes.data() + startIndex, length);
  GlobalUnlock(memory);
  Microsoft::WRL::ComPtr<IStream> stream;
  // The stream frees the memory when it is released.
  if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
    GlobalFree(memory);
    return picture;
  }
  if (FAILED(OleLoadPicture(stream.Get(), static_cast<LONG>(length), FALSE, IID_IPicture,
                            reinterpret_cast<void**>(picture.GetAddressOf())))) {
    picture.Reset();
  }
  return picture;
}

Microsoft::WRL::ComPtr<IPicture> PictureFromHandle(HANDLE handle, short pictureType) {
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
  Microsoft::WRL::ComPtr<IPicture> picture;
  if (FAILED(OleCreatePictureIndirect(&description, IID_IPicture, TRUE,
                                      reinterpret_cast<void**>(picture.GetAddressOf())))) {
    picture.Reset();
  }
  return picture;
}

HANDLE OpenFileHandle(const std::string& fileName, bool forReading, bool useWide) {
  const bool wide = wideCalls(useWide);
  const std::wstring wideName = wide ? toWide(fileName) : std::wstring();
  if (forReading) {
    return wide ? CreateFileW(wideName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, kAnyReadableFile,
                              nullptr)
                : CreateFileA(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, kAnyReadableFile,
                              nullptr);
  }
  // Overwriting keeps the file's attributes (a hidden file stays hidden).
  DWORD attributes = wide ? GetFileAttributesW(wideName.c_str()) : GetFileAttributesA(fileName.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) attributes = FILE_ATTRIBUTE_NORMAL;
  return wide ? CreateFileW(wideName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes,
                            nullptr)
              : CreateFileA(fileName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes,
                            nullptr);
}

bool ReadFileAt(HANDLE file, DWORD offset, std::vector<std::uint8_t>& bytes) {
  if (SetFilePointer(file, static_cast<LONG>(offset), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER &&
      GetLastError() != NO_ERROR) {
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD read = 0;
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    if (!ReadFile(file, bytes.data() + done, piece, &read, nullptr) || read == 0) return false;
    done += read;
  }
  return true;
}

bool DeleteFileForced(const std::string& fileName, bool useWide) {
  if (wideCalls(useWide)) {
    const std::wstring name = toWide(fileName);
    return SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL) && DeleteFileW(name.c_str());
  }
  return SetFileAttributesA(fileName.c_str(), FILE_ATTRIBUTE_NORMAL) && DeleteFileA(fileName.c_str());
}

}  // namespace imaging
