/*
 * Finds the system folder and the program's own folder, and narrows where libraries load from.
 * restrictLibrarySearch sets the default search to the system folder, then loads the named own
 * libraries by full path from beside the program.
 */
#include "core/services/system_folder.h"

#include <windows.h>

#include <optional>

#include "core/services/path.h"

namespace core {

namespace {

std::optional<Path> programFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A length of MAX_PATH means the name was cut short, so it is treated as empty and gives no
  // path.
  const auto program = Path::from(std::string_view(path, length < MAX_PATH ? length : 0));
  return program ? program->parent() : std::nullopt;
}

}  // namespace

std::optional<Path> systemFolder() {
  char path[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryA(path, MAX_PATH);
  return Path::from(std::string_view(path, length < MAX_PATH ? length : 0));
}

void restrictLibrarySearch(std::initializer_list<const char*> ownLibraries) {
  using SetDefaultDllDirectoriesProc = BOOL(WINAPI*)(DWORD);
  const auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesProc>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "SetDefaultDllDirectories")));
  // When the call is missing or fails, an empty SetDllDirectory takes the current folder out of
  // the search order.
  if (!setDefault || !setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) SetDllDirectoryA("");
  const auto folder = programFolder();
  if (!folder) return;
  for (const char* name : ownLibraries) {
    const auto library = folder->join(name);
    if (!library) continue;
    const std::string& path = library->text();
    // Only an existing file is loaded; a missing library, or a folder of that name, is passed
    // over.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // Held for the program's lifetime on purpose: the loader hands this copy to every later load by name.
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
      LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  }
}

}  // namespace core
