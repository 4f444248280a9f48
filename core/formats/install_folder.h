// Whether an installation may take a folder as its own: a folder on a drive that the uninstaller
// can later clear, and that belongs to no one else. The installer judges its folder by it at
// start-up and at the Install press; the front end judges the default folder before it packages.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/services/file_system.h"
#include "core/services/folder_guard.h"
#include "core/services/path.h"

namespace core {

// The longest path the uninstaller's ANSI calls reach: MAX_PATH less its terminating null.
inline constexpr std::size_t kMaxReachablePath = 259;
// The longest folder path an ANSI call makes: MAX_PATH less room for an 8.3 name and the null.
inline constexpr std::size_t kMaxFolderPath = 247;

// Why an installation may not take a folder.
enum class InstallFolderFault {
  none,
  notADrivePath,   // no drive path Windows opens as written: a share, "\\?\", a forbidden character
  deviceName,      // a name in it is a device ("C:\apps\CON")
  protectedPlace,  // a root, or a folder Windows or its users need
  recordFolder,    // inside the folder that holds every application's record
  tooLong,         // a file or folder the package lists would lie past what the uninstaller reaches
  link,            // the folder itself is a link: the uninstaller removes nothing through one
};

// The longest entries, in characters, the package's lists place below the install folder.
struct ListedBelow {
  std::size_t longestFile = 0;
  std::size_t longestFolder = 0;
};

// The files list ("files.cfg") and the folders list ("folders.cfg") as the package holds them; the
// installer's own "desktop.ini" counts as a file.
ListedBelow listedBelow(std::string_view filesList, std::string_view foldersList);

// The files and folders below a folder on disk, measured as far as the reach goes: what lies
// deeper is too long whatever it holds.
ListedBelow listedBelowFolder(const FileSystem& files, const Path& folder);

// The longer of each.
ListedBelow longerOf(const ListedBelow& a, const ListedBelow& b);

// True when the folder (at most kMaxFolderPath) and everything listed below it (folders at most
// kMaxFolderPath, files at most kMaxReachablePath) lie within what the uninstaller reaches: the
// one reach of every place the installer writes.
bool withinReach(std::string_view folder, const ListedBelow& listed);

// What only the machine the package lands on can tell of a folder; nothing is judged by a probe
// left empty (the front end judges the author's machine, where the package never lands).
struct InstallFolderProbes {
  // Whether the folder is a link now.
  std::function<bool(const Path&)> isLink{};
  // Whether the folder exists and is not the one this application registered as its own.
  std::function<bool(const Path&)> isSomeoneElses{};
};

struct InstallFolderPlaces {
  const FolderGuard& guard;
  // Nothing on a machine that names no common application-data folder: no folder lies in it.
  const std::optional<Path>& sharedDataFolder;
  ListedBelow listed{};
  // The Windows themes folder: inside the Windows folder, only below it may an application make a
  // folder of its own, a new one or the one it registered.
  std::optional<Path> themesFolder{};
  InstallFolderProbes probes{};
};

// True when the folder is or lies in the shared data folder, which holds every application's
// record; judged as written too, as the guard judges local disks only.
bool inRecordsFolder(const Path& folder, const std::optional<Path>& sharedDataFolder, const FolderGuard& guard);

// The first reason, in the order of the enumeration, why `folder` may not be the install folder;
// none when it may.
InstallFolderFault installFolderFault(const Path& folder, const InstallFolderPlaces& places);

// An install folder as a control or the command line gives it: made a path here, where it enters,
// and judged; the folder is there whenever the fault is none.
struct JudgedInstallFolder {
  std::optional<Path> folder;
  InstallFolderFault fault = InstallFolderFault::none;
};
JudgedInstallFolder judgeInstallFolder(std::string_view text, const InstallFolderPlaces& places);

// The reason in words, to follow "cannot be used: " ("it is a link to another folder").
std::string_view installFolderFaultText(InstallFolderFault fault);

}  // namespace core
