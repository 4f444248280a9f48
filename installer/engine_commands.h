// The texts the installation engine hands to the system: the payload folder, the
// levels of the install path, the command lines of regsvr32 and msiexec, and the
// folder an optional pack is copied from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/formats/settings_file.h"
#include "core/services/path.h"

namespace installer {

// The payload's folder below the package: "v<appVersion>" for a versioned payload, else "files".
std::string payloadFolderName(const core::InstallerSettings& settings);
// packageRoot\v<appVersion> for a versioned payload, else packageRoot\files; nothing when the
// version would lead the name out of the package.
std::optional<core::Path> payloadFolder(const core::Path& packageRoot, const core::InstallerSettings& settings);

// True when `path` lies strictly below `packageRoot`: a path built from package text must never
// take anything from outside the package. A text that made no path lies nowhere.
bool liesInsidePackage(const std::optional<core::Path>& path, const core::Path& packageRoot);

// The folders to create, in order, for the install path: every level below its root.
std::vector<core::Path> installPathLevels(const std::optional<core::Path>& installFolder);

// The system's tools start by full path from `systemFolder`, and every path is one quoted argument.

// Registers a dependency silently.
std::string regsvr32Command(const core::Path& systemFolder, const core::Path& dependency);

// Imports a .reg file silently with the regedit of the Windows folder.
std::string regeditCommand(const core::Path& windowsFolder, const core::Path& regFile);

// packageRoot\msi\<name>: joined below the msi folder, or, for one name no file may have ("<>" is a
// package name to the list), that name as written below it, which msiexec reports missing; nothing
// for a name that would lead out of the folder (a separator, a drive, dots only).
std::optional<std::string> msiFolderEntry(const core::Path& packageRoot, const std::string& name);
// Installs packageRoot\msi\<name> without a user interface, logging to <name>.log beside it;
// nothing for a name that would leave the msi folder: no command runs it.
std::optional<std::string> msiLogPath(const core::Path& packageRoot, const std::string& name);
std::optional<std::string> msiexecCommand(const core::Path& systemFolder, const core::Path& packageRoot,
                                          const std::string& name);

// packageRoot\packages\<packageName>, the pack's own folder; nothing for a name that would not
// lie below the packages folder.
std::optional<core::Path> packFolder(const core::Path& packageRoot, const std::string& packageName);

// "... " before the item the engine is handling.
std::string itemCaption(const std::string& item);

// The name with leading and trailing blanks removed.
std::string trimmedName(const std::string& name);

}  // namespace installer
