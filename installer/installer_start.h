// The installer's first steps, before its window loads: where the package lies and
// its settings read into the record.
#pragma once

#include <optional>

#include "core/services/file_system.h"
#include "core/formats/settings_file.h"
#include "core/services/path.h"
#include "installer/installer_state.h"

namespace installer {

// The folder of the running installer program; nothing when Windows does not tell it.
std::optional<core::Path> programFolder();

// The 56 settings of packageRoot\mainsettings.cfg; every setting the file does
// not have (all of them when it cannot be read) stays empty.
core::InstallerSettings read_settings(const core::Path& packageRoot, const core::FileSystem& files);

// What the window's creation does: the settings read, the built-in versions fixed. The
// forms initialise the common controls before the window's first control, so a window
// that shows its frame first does not wait for that library.
InstallerState initializeInstaller(const core::Path& packageRoot, const core::FileSystem& files);

}  // namespace installer
