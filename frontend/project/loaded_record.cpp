#include "frontend/project/loaded_record.h"

#include <string_view>

namespace frontend {
namespace {

// True for an empty text or one of spaces only; a tab counts as not blank.
bool isBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// The main-executable line names no program: the project opens with the switch off.
bool namesNoExecutable(const LoadedProject& loaded) {
  constexpr int kLine = 13;
  // A file shorter than 13 lines leaves the switch as the settings set it.
  if (loaded.lastLine < kLine) return false;
  const std::string_view line = loaded.settingsLines[kLine - 1];
  return line == ".exe" || isBlank(line);
}

}  // namespace

core::ProjectSettings editorStartSettings() {
  core::ProjectSettings s;
  // The chained assignment sets all three to 1.
  s.offerStartMenuShortcut = s.offerDesktopShortcut = s.offerQuickLaunchShortcut = 1;
  s.appSize = "0";
  s.mainExecutable = ".exe";
  s.noRepair = s.noModify = s.useRollEffect = 1;
  s.appVersion = "1.0";
  s.defaultInstallLocation = "<>";
  s.minWindowsVersion = "Windows XP";
  s.licenseTitle = "License";
  s.fullLicenseButtonCaption = "Read full license";
  s.uninstallSettingsOption = core::UninstallSettingsOption::deleteNothing;
  s.cleanItAll = 1;
  s.startMenuShortcutDefault = 1;
  s.packageFileName = "install.exe";
  s.appIconOnRootFolder = 1;
  s.editionName = "No editions";
  s.updateMode = core::UpdateMode::standard;
  s.runAppWhenFinished = 1;
  return s;
}

ProjectRecord recordOfLoaded(const LoadedProject& loaded, const core::Path& folder) {
  ProjectRecord project{.projectFolder = folder,
                        .settings = loaded.settingsOver(editorStartSettings()),
                        .dependencies = loaded.dependencies,
                        .withLicense = loaded.withLicense};
  // Taken from the settings after the overlay and before namesNoExecutable may drop the
  // executable.
  project.mainExecutableGiven = !project.settings.mainExecutable.empty();
  if (namesNoExecutable(loaded)) dropMainExecutable(project);
  for (std::string_view file : textFiles()) {
    const auto found = loaded.texts.find(file);
    // Every name textFiles() lists gets an entry, empty when the loaded project has none.
    project.texts[std::string(file)] = found == loaded.texts.end() ? std::string() : found->second;
  }
  for (const core::PackageList* list : keptLists()) {
    std::vector<std::string>& items = project.lists[std::string(list->file)];
    // A replaced list is laid down first and added lines are appended after it; a list in neither
    // map keeps an empty entry.
    if (const auto found = loaded.replacedLists.find(list->file); found != loaded.replacedLists.end())
      items = found->second;
    if (const auto found = loaded.addedLists.find(list->file); found != loaded.addedLists.end())
      items.insert(items.end(), found->second.begin(), found->second.end());
  }
  return project;
}

}  // namespace frontend
