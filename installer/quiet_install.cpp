#include "installer/quiet_install.h"

#include <algorithm>
#include <set>

#include "core/formats/exit_codes.h"
#include "core/formats/numbers.h"
#include "core/services/file_names.h"
#include "core/services/path.h"

namespace installer {
namespace {

std::string parentOf(const std::string& path) {
  const std::optional<core::Path> file = core::Path::from(path);
  const std::optional<core::Path> parent = file ? file->parent() : std::nullopt;
  return parent ? parent->text() : path;
}

}  // namespace

std::optional<std::string> kindNotInstalledUnasked(InstallKind kind) {
  switch (kind) {
    case InstallKind::repair:
      return "the same version is installed already";
    case InstallKind::downgrade:
      return "a newer version is installed";
    case InstallKind::editionDowngrade:
      return "a higher edition is installed";
    case InstallKind::editionUpgrade:
    case InstallKind::update:
    case InstallKind::firstInstall:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> choosePacks(std::vector<core::PackRecord>& packs, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const bool known = std::any_of(packs.begin(), packs.end(), [&](const core::PackRecord& pack) {
      return core::equalsIgnoringCase(pack.packageName, name);
    });
    if (!known) return name;
  }
  for (core::PackRecord& pack : packs) {
    const bool named = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
      return core::equalsIgnoringCase(pack.packageName, name);
    });
    // A required pack is installed whether named or not, as the chooser keeps it ticked.
    pack.packageInstallByDefault = core::packFlag(named || core::numericValue(pack.packageRequired) == 1);
  }
  return std::nullopt;
}

std::optional<core::InstallerOption> firstNotOffered(const core::InstallerSettings& settings,
                                                     const std::set<core::InstallerOption>& named) {
  for (const auto& option : core::kInstallerOptions)
    if (named.contains(option.option) && !core::isOn(settings.*option.offeredBy)) return option.option;
  return std::nullopt;
}

std::string optionSwitchName(core::InstallerOption option) {
  switch (option) {
    case core::InstallerOption::startMenuShortcut:
      return "startmenu";
    case core::InstallerOption::desktopShortcut:
      return "desktop";
    case core::InstallerOption::quickLaunchShortcut:
      return "quicklaunch";
    case core::InstallerOption::runAtStartup:
      break;
  }
  return "runatstartup";
}

std::string exitMeaning(int code) {
  const char* meaning = core::exit_codes::meaningOf(code, core::exit_codes::Reporter::install);
  return meaning ? meaning : "ended";
}

namespace {

// Files a line per folder, whichever step placed them: a line each would make a large install's
// report as slow as its copy. Those outside the install folder are named as well, being few and
// the ones easily missed when the application is removed.
void reportFiles(core::RunReport& report, const InstalledSteps& steps) {
  struct FolderCount {
    std::string key;
    std::string folder;
    int count = 0;
  };
  std::vector<FolderCount> filesIn;
  std::vector<std::string> named;
  std::set<std::string> seen;
  for (const auto* files : {&steps.placed.files(), &steps.filesBeside}) {
    for (const std::string& file : *files) {
      // A file written again by a later step (the record, rewritten as the install ends) is one file.
      const std::optional<core::Path> path = core::Path::from(file);
      if (!seen.insert(path ? path->key() : file).second) continue;
      if (steps.installFolder && !(path && path->isWithin(*steps.installFolder))) named.push_back(file);
      // Counted by the folder's path, so one folder spelt two ways is one line.
      const std::string folder = parentOf(file);
      const std::optional<core::Path> folderPath = core::Path::from(folder);
      const std::string folderKey = folderPath ? folderPath->key() : folder;
      const auto counted =
          std::find_if(filesIn.begin(), filesIn.end(), [&](const FolderCount& line) { return line.key == folderKey; });
      if (counted == filesIn.end())
        filesIn.push_back({folderKey, folder, 1});
      else
        counted->count += 1;
    }
  }
  for (const FolderCount& line : filesIn)
    report.add(core::ReportedStep::placed,
               std::to_string(line.count) + (line.count == 1 ? " file in " : " files in ") + line.folder);
  for (const std::string& file : named) report.add(core::ReportedStep::placed, "file " + file);
}

}  // namespace

void reportInstalled(core::RunReport& report, const InstalledSteps& steps) {
  for (const auto* folders : {&steps.placed.folders(), &steps.foldersBeside})
    for (const std::string& folder : *folders) report.add(core::ReportedStep::placed, "folder " + folder);
  reportFiles(report, steps);
  for (const std::string& key : steps.registryKeys) report.add(core::ReportedStep::registered, key);
  for (const auto& [option, left] : steps.optionsLeft) {
    if (left == core::installerOption(option).recordedWhenNotChosen) continue;
    if (option == core::InstallerOption::runAtStartup)
      report.add(core::ReportedStep::registered, "run at startup");
    else
      report.add(core::ReportedStep::placed, "shortcut " + left);
  }
}

}  // namespace installer
