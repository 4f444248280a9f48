// Where a location text lands on a machine: the default install folder of an
// application and the target folder of an optional pack. The front end shows
// what the installer will do by asking the same rules of the author's machine.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/services/file_system.h"
#include "core/services/folder_roles.h"
#include "core/services/path.h"

namespace core {

struct RootToken {
  std::string_view text;
  FolderRole role;
};

// The root tokens a location may begin with, compared case-sensitively.
inline constexpr std::array<RootToken, 6> kRootTokens{{
    {"Program Files\\", FolderRole::programFilesX86},
    {"Allusers ApplicationData\\", FolderRole::commonAppData},
    {"User Local ApplicationData\\", FolderRole::localAppData},
    {"User ApplicationData (Roaming)\\", FolderRole::roamingAppData},
    {"User MyDocuments\\", FolderRole::documents},
    {"Themes\\", FolderRole::resources},
}};

// The application a default location is resolved for. The flags are the
// package's 32-bit and 64-bit settings by value; the front end builds 32-bit
// packages only.
struct InstallTarget {
  std::string_view appName;
  std::string_view publisherName;
  bool publisherFolder = false;
  double app32bit = 1;
  double app64bit = 0;
};

// The root token `location` begins with; nothing when it begins with none.
const RootToken* rootTokenOf(std::string_view location);

// The default install folder for `defaultLocation`: "<>" gives the program files folder
// the flags choose, a root token its folder (what follows the token is not
// used), each with the publisher's and the application's folders; any other
// text is a full path moved to the system drive. Empty text when the flags
// name no program files folder, or name the 64-bit one and the machine has no
// system drive or the names would not stay below it.
std::string defaultInstallPath(std::string_view defaultLocation, const InstallTarget& target,
                               const FolderLookup& folders, const FileSystem& files);

// The target folder of a pack placed at `packageLocation`: "<>" stands for
// `installFolder`, a root token keeps the path after it; empty text for a root
// token with nothing after it.
std::string packLocationPath(std::string_view packageLocation, const std::string& installFolder,
                             const FolderLookup& folders);

// "Velmora" in the common application-data folder as Windows names it: the folder that holds
// every application's record; nothing when the machine names no such folder.
std::optional<Path> sharedDataFolderIn(const std::optional<Path>& commonAppData);

// True on 64-bit Windows: the Windows folder holds "sysWOW64".
bool isWindows64(const FolderLookup& folders, const FileSystem& files);

}  // namespace core
