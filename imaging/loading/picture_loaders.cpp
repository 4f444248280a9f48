// Loading from platform pictures, GDI handles, the clipboard and program resources.
#include <olectl.h>

#include "core/services/handles.h"
#include "imaging/image/c32bpp_dib.h"
#include "imaging/image/picture_helpers.h"
#include "imaging/loading/format_readers.h"

namespace imaging {
namespace {

// A picture made from a loaded handle, which then owns it; the handle is freed when
// there is no picture.
template <class Owner>
core::ComPtr<IPicture> pictureOwning(Owner handle, short pictureType) {
  // An empty owner, as after a failed load or copy, gives no picture.
  if (!handle) return nullptr;
  auto picture = PictureFromHandle(handle.get(), pictureType);
  // Ownership passes to the picture only when one was made. Otherwise the owner frees the handle
  // on return.
  if (picture) handle.release();
  return picture;
}

// The clipboard's picture: its bitmap, else its enhanced metafile, else its metafile.
core::ComPtr<IPicture> clipboardPicture() {
  // The clipboard keeps its own bitmap, so a copy is made for the picture to own.
  if (HANDLE bitmap = GetClipboardData(CF_BITMAP))
    return pictureOwning(core::UniqueGdiObject(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, 0)), PICTYPE_BITMAP);
  if (HANDLE metafile = GetClipboardData(CF_ENHMETAFILE))
    return PictureFromMetafile(metafile, OBJ_ENHMETAFILE, nullptr);
  HANDLE memory = GetClipboardData(CF_METAFILEPICT);
  // The METAFILEPICT carries both the metafile handle and the extent that sizes it in the
  // conversion.
  const auto* picture = memory ? static_cast<const METAFILEPICT*>(GlobalLock(memory)) : nullptr;
  if (!picture) return nullptr;
  auto result = PictureFromMetafile(picture->hMF, OBJ_METAFILE, picture);
  // Unlocked only after the picture is made, because picture points into the locked memory.
  GlobalUnlock(memory);
  return result;
}

LPCSTR resourceName(const ResourceId& id) {
  // Integer ids become MAKEINTRESOURCE values. A string id's pointer points into the variant,
  // which must outlive its use.
  if (const auto* number = std::get_if<std::int32_t>(&id)) return MAKEINTRESOURCEA(*number);
  return std::get<std::string>(id).c_str();
}

struct ClipboardSession {
  bool open = OpenClipboard(nullptr) != FALSE;
  ~ClipboardSession() {
    if (open) CloseClipboard();
  }
};

}  // namespace

// ConvertPicture reports nothing, so success is judged by whether a DIB exists afterwards.
bool c32bppDIB::LoadPicture_StdPicture(IPicture* Picture) {
  DestroyDIB();
  if (!Picture) return false;
  ConvertPicture(Picture, *this);
  return dibHandle.get() != nullptr;
}

bool c32bppDIB::LoadPicture_ByHandle(HANDLE Handle) {
  DestroyDIB();
  if (!Handle) return false;
  // Icons are not GDI objects, so they reach the final branch, where GetIconInfo checks them.
  const DWORD type = GetObjectType(Handle);
  if (type == OBJ_BITMAP) {
    ConvertBitmapHandle(static_cast<HBITMAP>(Handle), *this);
  } else if (type == OBJ_METAFILE || type == OBJ_ENHMETAFILE) {
    // Going through a picture gives a metafile handle the same record and size checks as a
    // clipboard metafile.
    if (auto picture = PictureFromMetafile(Handle, type, nullptr)) LoadPicture_StdPicture(picture.Get());
  } else {
    {
      // Only asks whether the handle is an icon: the bitmaps it hands out go at once.
      core::IconBitmaps bitmaps;
      // A handle that is not an icon makes GetIconInfo fail and returns false before any
      // conversion.
      if (!GetIconInfo(static_cast<HICON>(Handle), &bitmaps.info)) return false;
    }
    ConvertIconHandle(static_cast<HICON>(Handle), *this);
  }
  return dibHandle.get() != nullptr;
}

bool c32bppDIB::LoadPicture_ClipBoard() {
  // CF_DIB counts because the clipboard can supply CF_BITMAP from it.
  if (!IsClipboardFormatAvailable(CF_BITMAP) && !IsClipboardFormatAvailable(CF_DIB) &&
      !IsClipboardFormatAvailable(CF_ENHMETAFILE) && !IsClipboardFormatAvailable(CF_METAFILEPICT)) {
    return false;
  }
  core::ComPtr<IPicture> picture;
  {
    const ClipboardSession clipboard;
    if (!clipboard.open) return false;
    picture = clipboardPicture();
  }
  // The clipboard is already closed here; the picture holds its own copies, so conversion needs no
  // open clipboard.
  return picture && LoadPicture_StdPicture(picture.Get());
}

bool c32bppDIB::LoadPicture_Resource(const ResourceId& ResIndex, const ResourceId& ResSection, HMODULE resourceSource,
                                     std::int32_t iconCx, std::int32_t iconCy, std::int32_t streamStart,
                                     std::int32_t streamLength, std::int32_t iconBitDepth) {
  // A null module means the running executable.
  HMODULE module = resourceSource ? resourceSource : GetModuleHandleA(nullptr);
  const LPCSTR name = resourceName(ResIndex);
  if (const auto* section = std::get_if<std::int32_t>(&ResSection)) {
    // Picture resources: 0 bitmap, 1 icon, 2 cursor.
    static constexpr UINT kImageTypes[] = {IMAGE_BITMAP, IMAGE_ICON, IMAGE_CURSOR};
    // Integer sections outside 0 to 2 are refused before kImageTypes is indexed.
    if (*section < 0 || *section > 2) return false;
    // Size 0 x 0 without LR_DEFAULTSIZE loads the resource at its own size. Bitmaps are loaded as
    // a DIB section.
    HANDLE handle = LoadImageA(module, name, kImageTypes[*section], 0, 0, *section == 0 ? LR_CREATEDIBSECTION : 0);
    auto picture = *section == 0 ? pictureOwning(core::UniqueBitmap(static_cast<HBITMAP>(handle)), PICTYPE_BITMAP)
                                 : pictureOwning(core::UniqueIcon(static_cast<HICON>(handle)), PICTYPE_ICON);
    if (!picture) return false;
    LoadPicture_StdPicture(picture.Get());
    return dibHandle.get() != nullptr;
  }
  // A string section names a resource type whose raw bytes go to the stream loader.
  HRSRC found = FindResourceA(module, name, std::get<std::string>(ResSection).c_str());
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const auto* data = loaded ? static_cast<const std::uint8_t*>(LockResource(loaded)) : nullptr;
  if (!data) return false;
  // SizeofResource gives the length of the locked data copied into the vector.
  const std::vector<std::uint8_t> bytes(data, data + SizeofResource(module, found));
  // SaveFormat is false, so resource bytes are not kept. Success is taken from dibHandle rather
  // than the return value.
  LoadPicture_Stream(bytes, iconCx, iconCy, streamStart, streamLength, false, iconBitDepth);
  return dibHandle.get() != nullptr;
}

}  // namespace imaging
