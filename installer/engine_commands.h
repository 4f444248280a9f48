// The texts the installation engine hands to the system: the payload folder, the
// levels of the install path, the command lines of regsvr32 and msiexec, and the
// batch file that copies an optional pack.
#pragma once

#include <string>
#include <vector>

#include "core/formats/settings_file.h"

namespace installer {

// The payload's folder below the package: "v<appVersion>" for a versioned payload, else "files".
std::string payloadFolderName(const core::InstallerSettings& settings);
// packageRoot\v<appVersion> for a versioned payload, else packageRoot\files.
std::string payloadFolder(const std::string& packageRoot, const core::InstallerSettings& settings);

// True when `path`, as Windows opens it, lies strictly below `packageRoot`: a path built from
// package text must never take anything from outside the package.
bool liesInsidePackage(const std::string& path, const std::string& packageRoot);

// The folders to create, in order, for the install path: every level after the
// drive, each ending in "\". Empty parts (a doubled or trailing "\") add no level.
std::vector<std::string> installPathLevels(const std::string& installFolder);

// The system's tools start by full path from `systemFolder` (no trailing "\"), and
// every path is one quoted argument.

// Registers a dependency silently.
std::string regsvr32Command(const std::string& systemFolder, const std::string& dependencyPath);

// Imports a .reg file silently with the regedit of the Windows folder (which ends in "\").
std::string regeditCommand(const std::string& windowsFolder, const std::string& regFile);

// Installs packageRoot\msi\<name> without a user interface, logging to <name>.log beside it.
std::string msiLogPath(const std::string& packageRoot, const std::string& name);
std::string msiexecCommand(const std::string& systemFolder, const std::string& packageRoot, const std::string& name);

// packageRoot\<packageName>.bat
std::string packBatchPath(const std::string& packageRoot, const std::string& packageName);
// Two lines ended by CR LF: xcopy of packages\<packageName> to the target, then the
// batch file deleting itself. Every "%" is doubled so cmd keeps the path as written.
std::string packBatch(const std::string& systemFolder, const std::string& packageRoot, const std::string& packageName,
                      const std::string& target);

// "... " before the item the engine is handling.
std::string itemCaption(const std::string& item);

// The name with leading and trailing blanks removed.
std::string trimmedName(const std::string& name);

}  // namespace installer
