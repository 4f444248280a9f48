// Where things go on the end user's machine: the default install path shown in the
// path box, and the target folder of each optional pack, from their location texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/settings_file.h"
#include "core/services/file_system.h"
#include "core/services/folder_guard.h"
#include "core/services/folder_roles.h"
#include "core/services/path.h"

namespace installer {

// The default install path for `defaultLocation` (the settings' defaultInstallLocation), or
// empty text when the package's 32/64-bit flags name no program files folder.
std::string default_install_path(std::string_view defaultLocation, const core::InstallerSettings& settings,
                                 const core::FolderLookup& folders, const core::FileSystem& files);

// The target folder of a pack placed at `packageLocation`, "<>" standing for `installFolder`;
// nothing for a root token with nothing after it, or where the machine names no folder to place it
// in: a pack never lands relative to wherever the installer runs.
std::optional<core::Path> resolve_pack_location(std::string_view packageLocation,
                                                const std::optional<core::Path>& installFolder,
                                                const core::FolderLookup& folders);

// The first of `otherInstallFolders` that `path` is, lies inside or lies above, as registered: the
// other application's uninstaller would remove its folder whole, with this installation in it, or
// this one's would take the other along. A registered folder that is a root or a protected place
// is no application's own and is passed over. Nothing when `path` keeps clear of them all.
std::optional<std::string> otherInstallNestedWith(const core::Path& path,
                                                  const std::vector<std::string>& otherInstallFolders,
                                                  const core::FolderGuard& guard);

}  // namespace installer
