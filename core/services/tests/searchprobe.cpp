// Test helper for the library search: searchprobe <how> loads "velmoracanary.dll" by
// name and exits 1 when it loaded, 0 when not. <how> is "open" (the default search),
// "restricted" (the system folder only) or "own" (restricted, with the canary named
// as one of the program's own libraries).
#include <windows.h>

#include <string>

#include "core/services/system_folder.h"

int main(int argc, char** argv) {
  const std::string how = argc > 1 ? argv[1] : "open";
  if (how == "restricted") core::restrictLibrarySearch();
  if (how == "own") core::restrictLibrarySearch({"velmoracanary.dll"});
  return LoadLibraryA("velmoracanary.dll") != nullptr ? 1 : 0;
}
