// Owner of a loaded DLL (FreeLibrary on release), for the libraries the image library
// binds at run time by name: zlib and GDI+.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace imaging {

struct LibraryRelease {
  void operator()(HMODULE library) const { FreeLibrary(library); }
};

using UniqueLibrary = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryRelease>;

}  // namespace imaging
