#include "frontend/mainwindow/list_rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace frontend {
namespace {

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string lastThree(const std::string& name) { return name.size() < 3 ? name : name.substr(name.size() - 3); }

}  // namespace

bool ticksAsSystemDependency(const std::string& name) {
  const std::string tail = lastThree(name);
  return tail == "ocx" || tail == "OCX";
}

UninstallOptionStates uninstallOptionStates(bool hasRegistryKeys, bool hasAppDataFolders) {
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
  const std::string lower = lowerCase(name);
  // Every setting and list of a project is a ".cfg" file; the project file is named after the application.
  if (lower.ends_with(".cfg") || lower.ends_with(".qmproj")) return true;
  return std::find(kOwnEntries.begin(), kOwnEntries.end(), lower) != kOwnEntries.end();
}

}  // namespace frontend
