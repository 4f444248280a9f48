// The wizard's text rules that need no window: the install path completed when the
// box loses the focus, the drive test of the Install press, the browsed path, the
// pack chooser's size text and counter line, and the end buttons' countdown captions.
#pragma once

#include <string>
#include <string_view>

#include "core/formats/install_folder.h"
#include "core/formats/package_entries.h"
#include "core/formats/packs_file.h"
#include "core/formats/settings_file.h"

namespace installer {

inline constexpr const char* kInvalidPath = "Invalid path or drive letter is not upper case.";

// The path ending in "\" & appName: one trailing backslash dropped, then the
// name appended unless it is already the last part (compared with case), each name
// as Windows makes the folder (core::folderNameOf).
std::string completedInstallPath(const std::string& typed, const std::string& appName);

// Why the installation cannot take the folder, in one sentence.
std::string unusableFolderText(std::string_view folder, core::InstallFolderFault fault);

// Why the installation cannot take a folder that is, holds or lies in `otherInstallFolder`, another
// application's; and, where Windows trims the application's name into the folder's ("Trim App."
// makes "Trim App"), that it does.
std::string nestedInstallText(std::string_view folder, std::string_view otherInstallFolder, std::string_view appName);

// Why a folder the package would write in cannot be used, in one sentence: the install folder as
// above, a pack's or an application-data folder with the list that names it.
std::string refusedPlaceText(const core::RefusedEntry& refused);

// True when the path starts with an upper-case drive C to K, a colon and "\".
bool driveAccepted(std::string_view path);

// The path box's folder after Browse chose `folder`: the publisher's folder when chosen, then the
// application's folder, named as Windows makes them; nothing when a name would not stay one
// folder below.
std::optional<core::Path> browsedInstallPath(const core::Path& folder, const core::InstallerSettings& settings);

// "0 KB" for a pack left out; megabytes from 1000096 bytes on, else kilobytes,
// rounded halves to even and written with the user's decimal separator.
std::string packSizeText(const core::PackRecord& pack, const std::string& decimalSeparator);

// "2/3 packages to install".
std::string packsLine(int packsToInstall, int packCount);

// The end buttons' countdown captions.
std::string runCaption(const std::string& appName);
std::string countdownCaption(bool endPageHasOptions, const std::string& appName, int countdown);

// The end page has options when it offers run at startup or the update service,
// or the package has settings sets (the first line of their list is not empty).
bool endPageHasOptions(const core::InstallerSettings& settings, const std::string& settingsSetsFirstLine);

}  // namespace installer
