// Owners for Win32 handles: one RAII type per kind of handle, released in the destructor.
// A Traits type names the handle type, its empty value and how to release it; guards
// for borrowed device contexts and selected objects sit beside them (COM pointers: com_ptr.h).
#pragma once

#include <windows.h>
#include <objbase.h>

#include <utility>

namespace core {

template <class Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() = default;
  explicit UniqueHandle(Handle h) : h_(h) {}
  UniqueHandle(UniqueHandle&& o) noexcept : h_(o.release()) {}
  UniqueHandle& operator=(UniqueHandle&& o) noexcept {
    if (this != &o) reset(o.release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { reset(); }

  Handle get() const { return h_; }
  explicit operator bool() const { return h_ != Traits::empty(); }
  Handle release() { return std::exchange(h_, Traits::empty()); }
  void reset(Handle h = Traits::empty()) {
    if (h_ != Traits::empty()) Traits::close(h_);
    h_ = h;
  }
  // Released first, for a call that hands its new handle back through a pointer.
  Handle* put() {
    reset();
    return &h_;
  }

 private:
  Handle h_ = Traits::empty();
};

struct KernelHandleTraits {
  using Handle = HANDLE;
  static Handle empty() { return nullptr; }
  static void close(Handle h) { CloseHandle(h); }
};

template <class T>
struct GdiTraits {
  using Handle = T;
  static Handle empty() { return nullptr; }
  static void close(Handle h) { DeleteObject(h); }
};

// CreateFile reports failure as INVALID_HANDLE_VALUE, not as a null handle.
struct FileHandleTraits {
  using Handle = HANDLE;
  static Handle empty() { return INVALID_HANDLE_VALUE; }
  static void close(Handle h) { CloseHandle(h); }
};

struct FindHandleTraits {
  using Handle = HANDLE;
  static Handle empty() { return INVALID_HANDLE_VALUE; }
  static void close(Handle h) { FindClose(h); }
};

struct MemoryDcTraits {
  using Handle = HDC;
  static Handle empty() { return nullptr; }
  static void close(Handle h) { DeleteDC(h); }
};

struct ModuleTraits {
  using Handle = HMODULE;
  static Handle empty() { return nullptr; }
  static void close(Handle h) { FreeLibrary(h); }
};

struct GlobalMemoryTraits {
  using Handle = HGLOBAL;
  static Handle empty() { return nullptr; }
  static void close(Handle h) { GlobalFree(h); }
};

// What the security functions LocalAlloc for their caller (descriptors, SID texts).
struct LocalMemoryTraits {
  using Handle = HLOCAL;
  static Handle empty() { return nullptr; }
  static void close(Handle h) { LocalFree(h); }
};

struct IconTraits {
  using Handle = HICON;
  static Handle empty() { return nullptr; }
  static void close(Handle h) { DestroyIcon(h); }
};

// What the shell and COM CoTaskMemAlloc for their caller (item id lists, paths).
template <class T>
struct CoTaskMemTraits {
  using Handle = T;
  static Handle empty() { return nullptr; }
  static void close(Handle h) { CoTaskMemFree(h); }
};

struct EnhMetafileTraits {
  using Handle = HENHMETAFILE;
  static Handle empty() { return nullptr; }
  static void close(Handle h) { DeleteEnhMetaFile(h); }
};

// A mutex this thread waited for and owns: released before it is closed.
struct OwnedMutexTraits {
  using Handle = HANDLE;
  static Handle empty() { return nullptr; }
  static void close(Handle h) {
    ReleaseMutex(h);
    CloseHandle(h);
  }
};

struct RegistryKeyTraits {
  using Handle = HKEY;
  static Handle empty() { return nullptr; }
  static void close(Handle h) { RegCloseKey(h); }
};

using UniqueKernelHandle = UniqueHandle<KernelHandleTraits>;
using UniqueFile = UniqueHandle<FileHandleTraits>;
using UniqueFont = UniqueHandle<GdiTraits<HFONT>>;
using UniqueBrush = UniqueHandle<GdiTraits<HBRUSH>>;
using UniqueBitmap = UniqueHandle<GdiTraits<HBITMAP>>;
using UniquePen = UniqueHandle<GdiTraits<HPEN>>;
using UniqueRegion = UniqueHandle<GdiTraits<HRGN>>;
using UniqueGdiObject = UniqueHandle<GdiTraits<HGDIOBJ>>;
using UniqueMemoryDc = UniqueHandle<MemoryDcTraits>;
using UniqueModule = UniqueHandle<ModuleTraits>;
using UniqueGlobal = UniqueHandle<GlobalMemoryTraits>;
using UniqueLocal = UniqueHandle<LocalMemoryTraits>;
using UniqueRegKey = UniqueHandle<RegistryKeyTraits>;
using UniqueIcon = UniqueHandle<IconTraits>;
using UniqueEnhMetafile = UniqueHandle<EnhMetafileTraits>;
template <class T>
using UniqueCoTaskMem = UniqueHandle<CoTaskMemTraits<T>>;
using UniqueFindHandle = UniqueHandle<FindHandleTraits>;
using UniqueOwnedMutex = UniqueHandle<OwnedMutexTraits>;

// A window's device context from GetDC, given back with ReleaseDC; a null window
// gives the screen's.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// Selects an object into a device context and selects the previous one back on
// leaving, so the object can be deleted afterwards.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(dc != nullptr ? SelectObject(dc, object) : nullptr) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  ~SelectedObject() {
    if (previous_ != nullptr && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
  }
  explicit operator bool() const { return previous_ != nullptr && previous_ != HGDI_ERROR; }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// The colour and mask bitmaps that GetIconInfo hands out, deleted when done.
struct IconBitmaps {
  IconBitmaps() = default;
  IconBitmaps(const IconBitmaps&) = delete;
  IconBitmaps& operator=(const IconBitmaps&) = delete;
  ~IconBitmaps() {
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
  }
  ICONINFO info{};
};

// The two handles CreateProcess gives back.
struct ProcessHandles {
  ProcessHandles() = default;
  explicit ProcessHandles(const PROCESS_INFORMATION& info) : process(info.hProcess), thread(info.hThread) {}
  UniqueKernelHandle process;
  UniqueKernelHandle thread;
};

}  // namespace core
