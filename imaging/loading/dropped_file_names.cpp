// File names of a drop or of files copied to the clipboard, read as UTF-16 where the
// drop carries them so, instead of the system's ANSI forms.
#include "imaging/image/c32bpp_dib.h"

#include <shellapi.h>

#include "imaging/loading/drop_file_list.h"
#include "imaging/platform/cgdiplus.h"

namespace imaging {
namespace {

// A global memory block, locked while this view lives.
class LockedBlock {
 public:
  // GlobalLock may return null. data then stays null, bytes() is empty, and the header reader
  // refuses the zero-length block.
  explicit LockedBlock(HGLOBAL memory) : memory(memory), data(static_cast<const std::uint8_t*>(GlobalLock(memory))) {}
  ~LockedBlock() {
    if (data) GlobalUnlock(memory);
  }
  LockedBlock(const LockedBlock&) = delete;
  LockedBlock& operator=(const LockedBlock&) = delete;
  std::span<const std::uint8_t> bytes() const {
    if (!data) return {};
    // The span runs to GlobalSize, the allocation's size, which may exceed what the drop wrote.
    // The name reader stops at terminators within it.
    return {data, GlobalSize(memory)};
  }

 private:
  HGLOBAL memory;
  const std::uint8_t* data;
};

// Releases what IDataObject::GetData handed over.
class MediumOwner {
 public:
  explicit MediumOwner(STGMEDIUM& medium) : medium(medium) {}
  // Runs on every return after GetData succeeded, including the early false for a wrong medium
  // type.
  ~MediumOwner() { ReleaseStgMedium(&medium); }
  MediumOwner(const MediumOwner&) = delete;
  MediumOwner& operator=(const MediumOwner&) = delete;

 private:
  STGMEDIUM& medium;
};

class ClipboardSession {
 public:
  // CloseClipboard runs only when this session's OpenClipboard succeeded.
  ClipboardSession() : open(OpenClipboard(nullptr) != FALSE) {}
  ~ClipboardSession() {
    if (open) CloseClipboard();
  }
  ClipboardSession(const ClipboardSession&) = delete;
  ClipboardSession& operator=(const ClipboardSession&) = delete;
  explicit operator bool() const { return open; }

 private:
  bool open;
};

std::string ansiName(const std::u16string& name) {
  return WideStringAt(reinterpret_cast<const wchar_t*>(name.c_str()));
}

}  // namespace

// When the drop is wide, replaces the ANSI names already in Files with their UTF-16 forms,
// converted through ansiName. Returns false when the data object lacks an HGLOBAL CF_HDROP or the
// header cannot be read.
bool c32bppDIB::GetDroppedFileNames(OLEDragDropData& OLEDragDrop_DataObject) const {
  IDataObject* data = OLEDragDrop_DataObject.dataObject;
  FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  if (!data || data->QueryGetData(&format) != S_OK) return false;
  STGMEDIUM medium{};
  if (FAILED(data->GetData(&format, &medium))) return false;
  const MediumOwner owner(medium);
  if (medium.tymed != TYMED_HGLOBAL || !medium.hGlobal) return false;
  // Declared after owner, so it is destroyed first and the block is unlocked before the medium is
  // released.
  const LockedBlock block(medium.hGlobal);
  const std::optional<DropFilesHeader> header = ReadDropFilesHeader(block.bytes());
  if (!header) return false;
  // ANSI names are already what the drop's file list holds.
  if (!header->fWide) return true;
  std::vector<std::string>& files = OLEDragDrop_DataObject.Files;
  // The names already listed set the count: no more names are read than Files held.
  const std::vector<std::u16string> names = ReadWideDropNames(block.bytes(), header->pFiles, files.size());
  // Cleared only after reading. A list that ends early leaves fewer names than before, possibly
  // none.
  files.clear();
  for (const std::u16string& name : names) files.push_back(ansiName(name));
  return true;
}

std::int32_t c32bppDIB::GetPastedFileNames(std::vector<std::string>& ListOfFiles) const {
  const ClipboardSession clipboard;
  if (!clipboard) return 0;
  HANDLE data = GetClipboardData(CF_HDROP);
  if (!data) return 0;
  auto* drop = static_cast<HDROP>(data);
  // The index 0xFFFFFFFF asks for the number of files rather than a name.
  const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  const LockedBlock block(data);
  const std::optional<DropFilesHeader> header = ReadDropFilesHeader(block.bytes());
  if (!header) return 0;
  ListOfFiles.clear();
  if (header->fWide) {
    for (const std::u16string& name : ReadWideDropNames(block.bytes(), header->pFiles, count))
      ListOfFiles.push_back(ansiName(name));
  } else {
    for (UINT i = 0; i < count; ++i) {
      const UINT length = DragQueryFileA(drop, i, nullptr, 0);
      std::string name(length, '\0');
      // length excludes the terminator. A buffer size of length + 1 lets the call write its NUL
      // into the string's own terminator slot.
      DragQueryFileA(drop, i, name.data(), length + 1);
      ListOfFiles.push_back(std::move(name));
    }
  }
  // The count of names kept, which for a wide list can be fewer than count.
  return static_cast<std::int32_t>(ListOfFiles.size());
}

}  // namespace imaging
