/*
 * Wraps FindFirstFileA and FindNextFileA and hands each entry that passes the filter to the
 * callback as a ListedEntry. QuietDriveErrors sets the thread error mode for the length of a
 * search.
 */
#include "core/services/directory_search.h"

#include <windows.h>

#include "core/services/handles.h"

namespace core {

// Each instance restores the mode it found. Nested instances therefore have to end in the reverse
// order of their creation, as scoped objects do.
QuietDriveErrors::QuietDriveErrors() {
  DWORD previous = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previous);
  previous_ = previous;
}

QuietDriveErrors::~QuietDriveErrors() { SetThreadErrorMode(previous_, nullptr); }

void listEntries(const std::string& pattern, bool includeFolders,
                 const std::function<bool(const ListedEntry&)>& visit) {
  QuietDriveErrors quiet;
  WIN32_FIND_DATAA data{};
  UniqueFindHandle search(FindFirstFileA(pattern.c_str(), &data));
  if (!search) return;
  // The first entry is already in data from FindFirstFileA, so the loop tests for a next entry
  // only after handling the current one.
  do {
    // Hidden and system folders are dropped here too, so the folder walks never enter them.
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
    const bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (isFolder && !includeFolders) continue;
    ListedEntry entry;
    entry.name = data.cFileName;
    entry.isFolder = isFolder;
    // Joins the two 32-bit halves: a high part of 1 with a low part of 0 gives 4294967296.
    entry.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (!visit(entry)) return;
  } while (FindNextFileA(search.get(), &data));
}

}  // namespace core
