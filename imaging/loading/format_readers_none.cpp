// The uninstaller's build: PNG and GDI+ only, so no other reader takes bytes and no
// picture or handle is converted.
#include "imaging/loading/format_readers.h"

namespace imaging {

void LoadWithOtherReaders(const std::vector<std::uint8_t>&, c32bppDIB&, const ReaderRequest&) {}

core::ComPtr<IPicture> PictureFromMetafile(HANDLE, DWORD, const METAFILEPICT*) { return nullptr; }

void ConvertPicture(IPicture*, c32bppDIB&) {}

void ConvertBitmapHandle(HBITMAP, c32bppDIB&) {}

void ConvertIconHandle(HICON, c32bppDIB&) {}

}  // namespace imaging
