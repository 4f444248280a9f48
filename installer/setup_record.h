// What the finishing stage leaves for Windows and the shared uninstaller, as text:
// the uninstall entry's values, the record's list of chosen packs and the install
// folder's "desktop.ini" (the record file itself is core/formats/setup_record_file.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/formats/registry_names.h"
#include "core/formats/packs_file.h"
#include "core/services/path.h"

namespace installer {

// U\Uninstall\<app> and U\App Paths\<exe>; the shared uninstaller's own entry is core's.
inline constexpr const char* kUninstallRoot = core::registry_names::kMachineUninstallPrefix;
inline constexpr const char* kAppPathsRoot = core::registry_names::kMachineAppPathsCapitalsPrefix;

// The uninstall command: the shared uninstaller, then "-" and the application's name as one
// argument that "cmd /c" keeps whole (core/formats/uninstall_command.h).
std::string uninstallString(const core::Path& sharedDataFolder, const std::string& appName);
// The same command for a removal without a person: the uninstall command, then " /quiet".
std::string quietUninstallString(const core::Path& sharedDataFolder, const std::string& appName);

// VersionMajor (part 0) and VersionMinor (part 1) of a version text split at ".";
// nothing when the part is missing or is no whole number.
std::optional<std::int32_t> versionPart(const std::string& appVersion, std::size_t index);

// The installed size in kilobytes, rounded to the nearest (halves to even).
std::int32_t estimatedSizeKilobytes(double installedSizeBytes);

// The integer value of a settings number as a registry DWORD (up to 4294967295).
std::int32_t dwordOf(const std::string& settingsNumber);

// True when the built-in version may replace the registered one (ordered as an application's
// versions are, so 1.10 replaces 1.9); a missing registered version is older than any.
bool builtInNotOlder(const std::string& builtIn, const std::optional<std::string>& registered);

// The four lines of the install folder's folder icon file.
std::optional<std::string> desktopIni(const core::Path& installFolder, const std::string& mainExecutable);

// The record's packages.cfg: the first `packCount` packs that are chosen, in order.
std::string chosenPacksText(const std::vector<core::PackRecord>& packs, int packCount);

}  // namespace installer
