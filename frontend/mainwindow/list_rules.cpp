/*
 * Decides the main window's list behaviour from names and flags alone: whether a dependency is
 * ticked for the system folder, which uninstall options are enabled, and whether a name would
 * collide with the project's own files. None of these functions touches the file system.
 */
#include "frontend/mainwindow/list_rules.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/services/file_names.h"
#include "core/services/path.h"

namespace frontend {
namespace {

// A name shorter than three characters is returned whole, so "ocx" itself ticks, while "x"
// compares against "x".
std::string lastThree(const std::string& name) { return name.size() < 3 ? name : name.substr(name.size() - 3); }

}  // namespace

bool ticksAsSystemDependency(const std::string& name) {
  const std::string tail = lastThree(name);
  // Only these two spellings match. For example, "grid.ocx" ticks, while "grid.Ocx" and "grid.dll"
  // do not.
  return tail == "ocx" || tail == "OCX";
}

UninstallOptionStates uninstallOptionStates(bool hasRegistryKeys, bool hasAppDataFolders) {
  // The arguments cross over: the app-data folders enable "delete all", and the registry keys
  // enable "registry only".
  return {.deleteAll = hasAppDataFolders, .registryOnly = hasRegistryKeys};
}

bool isProjectFileName(const std::string& name) {
  static constexpr std::array<std::string_view, 15> kOwnEntries = {"logo.png",
                                                                   "1.jpg",
                                                                   "preview.png",
                                                                   "slicense.txt",
                                                                   "packages.bat",
                                                                   "appcleaner.bat",
                                                                   "settingscleaner.bat",
                                                                   "files",
                                                                   "fonts",
                                                                   "executables",
                                                                   "packages",
                                                                   "settingsset",
                                                                   "msi",
                                                                   "compiled",
                                                                   "desktop.ini"};
  // Judged as the name Windows makes of it: "logo.png." would replace logo.png.
  const std::string made = core::folderNameOf(name);
  // The size check comes first, so substr is never asked for more characters than made holds. A
  // name that is exactly ".cfg" still matches.
  const auto endsWith = [&made](std::string_view suffix) {
    return made.size() >= suffix.size() &&
           core::samePathName(std::string_view(made).substr(made.size() - suffix.size()), suffix);
  };
  // Every setting and list of a project is a ".cfg" file; the project file is named after the application.
  if (endsWith(".cfg") || endsWith(".qmproj")) return true;
  // Every entry is compared with samePathName against the name as Windows would make it. For
  // example, a made name of "files" matches the folder entry, and "logo.png" matches the picture
  // entry.
  return std::any_of(kOwnEntries.begin(), kOwnEntries.end(),
                     [&made](std::string_view entry) { return core::samePathName(made, entry); });
}

}  // namespace frontend
