// The application-data folders an application keeps its settings in, as "appdatalocations.cfg"
// names them, and the one judgement of where such a folder may lie: the front end and the
// installer refuse a line by it, and the uninstaller removes a folder only when it passes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/formats/install_folder.h"
#include "core/services/folder_guard.h"
#include "core/services/folder_roles.h"
#include "core/services/path.h"

namespace core {

// The three roots a line begins with, each ending in a backslash.
struct AppDataRoots {
  std::string all;      // common application data ("ALL\")
  std::string local;    // the user's local application data ("LOCAL\")
  std::string roaming;  // the user's roaming application data ("ROAMING\")
};

AppDataRoots appDataRootsOf(const FolderLookup& folders);

struct AppDataFolder {
  MadePath folder;  // or why the text it names is no path, which the judgement tells
  Path root;
};

// The folder a line names: its root by the exact, case-sensitive prefix followed by the text
// after it (at most 999 characters), made a path; nothing without a known prefix, without a
// path after it, or when this machine's root is no path.
std::optional<AppDataFolder> appDataFolderFor(std::string_view line, const AppDataRoots& roots);

// Why the folder may not be removed whole with all it holds; none when it may: strictly below
// its root, no protected folder nor one above one, outside the folder of the applications'
// records, and within the reach of the uninstaller's calls.
InstallFolderFault appDataFolderFault(const AppDataFolder& folder, const FolderGuard& guard,
                                      const std::optional<Path>& sharedDataFolder);

}  // namespace core
