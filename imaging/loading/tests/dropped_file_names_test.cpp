/*
 * Tests the image's readers of dragged and pasted file names. A stub data object offers a CF_HDROP
 * block built by DropFilesBlock, and the clipboard is loaded with such blocks. A dragged wide
 * block replaces the list with ANSI names. An ANSI, absent or short block leaves the list as the
 * drop gave it. Pasting reads wide and ANSI lists, and gives 0 when the clipboard has none.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "imaging/image/c32bpp_dib.h"
#include "imaging/loading/tests/drop_block.h"

namespace imaging {
namespace {

using Names = std::vector<std::string>;

// Moveable memory must be locked to get a pointer to it. The handle goes back unlocked, and
// whoever takes it, the clipboard or GetData's caller, frees it.
HGLOBAL globalCopy(const std::vector<std::uint8_t>& bytes) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
  GlobalUnlock(memory);
  return memory;
}

// A drag source's data object that offers one CF_HDROP block, or none when it is empty.
class FileDropData final : public IDataObject {
 public:
  explicit FileDropData(std::vector<std::uint8_t> block) : block(std::move(block)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (riid != IID_IUnknown && riid != IID_IDataObject) return *object = nullptr, E_NOINTERFACE;
    *object = static_cast<IDataObject*>(this);
    return S_OK;
  }
  // Release never deletes anything. The object lives on the test's stack for as long as the drop
  // that points at it.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  // Answers only what QueryGetData accepts, with a fresh copy on each call, so every medium it
  // returns can be freed on its own.
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    *medium = STGMEDIUM{};
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = globalCopy(block);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    // An empty block stands for a source with no file list, so every format is refused.
    if (block.empty() || format->cfFormat != CF_HDROP || !(format->tymed & TYMED_HGLOBAL)) return DV_E_FORMATETC;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

 private:
  std::vector<std::uint8_t> block;
};

// U+00E9 is in the ANSI code page of the test prefix, so it survives the conversion.
const std::vector<std::u16string> kNames = {u"C:\\pictures\\caf\u00e9.png", u"C:\\b.gif"};
const Names kAnsiNames = {"C:\\pictures\\caf\xe9.png", "C:\\b.gif"};

TEST(DroppedFileNames, WideDropReplacesTheListAndOtherDropsLeaveIt) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> block;
    bool result;
    Names files;
  };
  // The drop's starting list differs from kAnsiNames in its first name, so each case shows whether
  // the list was replaced.
  const Names asDropped = {"C:\\pictures\\caf?.png", "C:\\b.gif"};
  // Only the wide block both returns true and replaces the list. The ANSI block returns true but
  // leaves the list as it was, and an absent or 12-byte block returns false.
  const Case cases[] = {
      {"wide names", test::DropFilesBlock(kNames, true), true, kAnsiNames},
      {"ANSI names used as they are", test::DropFilesBlock(kNames, false), true, asDropped},
      {"no file list offered", {}, false, asDropped},
      {"block without a whole header", std::vector<std::uint8_t>(12, 0), false, asDropped},
  };
  const c32bppDIB image;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileDropData source(c.block);
    OLEDragDropData drop{&source, asDropped};
    EXPECT_EQ(image.GetDroppedFileNames(drop), c.result);
    EXPECT_EQ(drop.Files, c.files);
  }
  OLEDragDropData none{nullptr, asDropped};
  EXPECT_FALSE(image.GetDroppedFileNames(none));
}

TEST(DroppedFileNames, WideDropKeepsAsManyNamesAsTheListHeld) {
  FileDropData source(test::DropFilesBlock(kNames, true));
  // The list holds one name, so only the block's first name is kept, though the block lists two.
  OLEDragDropData drop{&source, {"one"}};
  EXPECT_TRUE(c32bppDIB().GetDroppedFileNames(drop));
  EXPECT_EQ(drop.Files, Names{kAnsiNames[0]});
}

void putOnClipboard(UINT format, const std::vector<std::uint8_t>& bytes) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(format, globalCopy(bytes));
  CloseClipboard();
}

TEST(PastedFileNames, WideAndAnsiFileListsAndAClipboardWithoutOne) {
  const c32bppDIB image;
  Names files = {"stale"};
  putOnClipboard(CF_HDROP, test::DropFilesBlock(kNames, true));
  // Returns how many names were read and replaces the stale list with them.
  EXPECT_EQ(image.GetPastedFileNames(files), 2);
  EXPECT_EQ(files, kAnsiNames);

  putOnClipboard(CF_HDROP, test::DropFilesBlock({u"C:\\x.bmp", u"C:\\long folder\\y.ico"}, false));
  EXPECT_EQ(image.GetPastedFileNames(files), 2);
  EXPECT_EQ(files, (Names{"C:\\x.bmp", "C:\\long folder\\y.ico"}));

  putOnClipboard(CF_TEXT, {'h', 'i', 0});
  EXPECT_EQ(image.GetPastedFileNames(files), 0);

  // Emptied so that no file list stays on the clipboard for later tests.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
}

}  // namespace
}  // namespace imaging
