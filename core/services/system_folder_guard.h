// The deletion guard of this machine: the Windows folder, every user's profile and known
// folders, the program files and application-data roots, compared in their local volume form.
#pragma once

#include <optional>
#include <string>

#include "core/services/folder_guard.h"
#include "core/services/path.h"

namespace core {

// The path on its local disk, opened without following a link at its end (links of the folders
// above it followed, short names made long); a missing end is joined to its resolved parent.
// Nothing for a share, a device path, or a drive that is not a local fixed or removable disk.
std::optional<Path> localVolumePath(const Path& path);
// Where the entry itself lies: its folder's local volume path joined with its name. Unlike
// localVolumePath never the place a link leads to, which is what Wine opens a link as.
std::optional<Path> localVolumePlace(const Path& path);
// The local volume path of what the open handle `file` is (it was opened as `path`).
std::optional<Path> localVolumePathOfOpen(void* file, const Path& path);

// Windows with its system and fonts folders as a system tree; every profile's known folders and
// the common ones as user trees; the profiles, program files, common files and application-data
// roots, the shared data folder (when the machine names one) and the temporary folder themselves
// as folders.
ProtectedFolders systemProtectedFolders(const std::optional<Path>& sharedDataFolder);

// The install folder when it lies below the Windows themes folder, outside the themes Windows
// keeps there: the one place inside the Windows folder an application may own.
std::optional<Path> ownFolderBelowThemes(const Path& installFolder);

// The guard of those folders, judging paths in their local volume form.
FolderGuard systemFolderGuard(const std::optional<Path>& sharedDataFolder);

}  // namespace core
