#include "installer/wizard_rules.h"

#include "core/formats/numbers.h"
#include "core/services/file_names.h"
#include "core/services/path.h"

namespace installer {

// The name compared and appended is the one Windows makes of it, as in the default folder: "Foo Inc."
// makes the folder "Foo Inc", which must not get a "Foo Inc" of its own.
// A path already ending in it keeps the user's spelling, its closing separators aside.
std::string completedInstallPath(const std::string& typed, const std::string& appName) {
  const std::string name = core::folderNameOf(appName);
  const auto path = core::Path::from(typed);
  // not a path join: `typed.find_last_not_of("\\/")` the user's spelling kept
  if (path && path->name() == name) return typed.substr(0, typed.find_last_not_of("\\/") + 1);
  if (const auto completed = path ? path->join(name) : std::nullopt) return completed->text();
  // The box's text as typed ("C:", nothing yet) is judged as a path only when the install starts.
  // not a path join: `typed + '\\' + name` a text typed in the box, no path yet
  return typed + '\\' + name;
}

std::string unusableFolderText(std::string_view folder, core::InstallFolderFault fault) {
  return "The folder " + std::string(folder) + " cannot be used: " + std::string(core::installFolderFaultText(fault)) +
         ".";
}

std::string nestedInstallText(std::string_view folder, std::string_view otherInstallFolder, std::string_view appName) {
  std::string text = "The folder " + std::string(folder) + " cannot be used: it is, holds or lies inside " +
                     std::string(otherInstallFolder) + ", the folder of another installed application.";
  const std::string madeName = core::folderNameOf(appName);
  if (madeName != appName)
    text += " Windows drops the dots and blanks that end a folder's name, so the folder for \"" + std::string(appName) +
            "\" is named \"" + madeName + "\".";
  return text;
}

std::string refusedPlaceText(const core::RefusedEntry& refused) {
  if (refused.field == core::kInstallLocationField) return unusableFolderText(refused.entry, refused.fault);
  if (refused.field == core::kShortcutField)
    return "The shortcut " + refused.entry + " cannot be made: its path is too long for it to be removed again.";
  return "The folder " + refused.entry + " named in " + refused.field +
         " cannot be used: " + std::string(core::installFolderFaultText(refused.fault)) + ".";
}

bool driveAccepted(std::string_view path) {
  return path.size() >= 3 && path[0] >= 'C' && path[0] <= 'K' && path[1] == ':' && path[2] == '\\';
}

std::optional<core::Path> browsedInstallPath(const core::Path& folder, const core::InstallerSettings& settings) {
  std::optional<core::Path> path = folder;
  if (core::isOn(settings.createPublisherFolder)) path = path->join(core::folderNameOf(settings.publisherName));
  return path ? path->join(core::folderNameOf(settings.appName)) : std::nullopt;
}

std::string packSizeText(const core::PackRecord& pack, const std::string& decimalSeparator) {
  if (!core::packChosen(pack)) return "0 KB";
  const double bytes = core::numericValue(pack.packageSize);
  if (bytes >= 1000096) return core::decimalText(bytes / 1024 / 1024, 1, decimalSeparator) + " MB";
  return core::decimalText(bytes / 1024, 0, decimalSeparator) + " KB";
}

std::string packsLine(int packsToInstall, int packCount) {
  return std::to_string(packsToInstall) + "/" + std::to_string(packCount) + " packages to install";
}

std::string runCaption(const std::string& appName) { return "Run " + appName; }

std::string countdownCaption(bool endPageHasOptions, const std::string& appName, int countdown) {
  return (endPageHasOptions ? std::string("Finish") : runCaption(appName)) + " (" + std::to_string(countdown) + ")";
}

bool endPageHasOptions(const core::InstallerSettings& settings, const std::string& settingsSetsFirstLine) {
  return core::numericValue(settings.offerRunAtStartup) != 0 || core::numericValue(settings.offerUpdateService) != 0 ||
         !settingsSetsFirstLine.empty();
}

}  // namespace installer
