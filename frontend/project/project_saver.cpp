#include "frontend/project/project_saver.h"

#include <windows.h>

#include <cstdio>
#include <string_view>

#include "core/formats/integrity_list_file.h"
#include "core/formats/package_lists.h"
#include "core/formats/project_files.h"
#include "core/formats/settings_file.h"
#include "core/services/folder_text.h"
#include "core/services/message_pump.h"
#include "core/services/path.h"
#include "core/services/system_folder.h"
#include "core/services/system_tool.h"
#include "frontend/project/front_end.h"
#include "frontend/project/save_rules.h"

namespace frontend {
namespace {

// A step failed with this system error.
struct SaveFailure {
  unsigned long number;
};

void check(const core::FileChange& change) {
  if (!change) throw SaveFailure{change.error};
}

void writeStep(core::FileSystem& files, const std::string& path, std::string_view bytes) {
  check(files.writeFile(path, std::string(bytes)));
}

// Something of that name the existence test does not see (hidden) is no folder to save into.
void makeFolderWhenMissing(core::FileSystem& files, const std::string& path) {
  if (files.folderExists(path)) return;
  const core::FileChange made = files.createFolder(path);
  if (!made) throw SaveFailure{made.error};
}

std::string textOf(const ProjectRecord& p, std::string_view file) {
  const auto found = p.texts.find(file);
  return found == p.texts.end() ? std::string() : found->second;
}

void writeList(core::FileSystem& files, const ProjectRecord& p, const core::PackageList& list) {
  writeStep(files, core::joinedPathText(p.projectFolder, list.file), listFileBytes(p, list));
}

void writeText(core::FileSystem& files, const ProjectRecord& p, std::string_view file) {
  writeStep(files, core::joinedPathText(p.projectFolder, file), core::formatTextFile(textOf(p, file)));
}

void writeFiles(core::FileSystem& files, const ProjectRecord& p, FrontEndValues& values) {
  const std::string& project = p.projectFolder;
  const std::string& appName = p.settings.appName;
  const std::string appFolder = core::joinedPathNames(values.workspaceFolder, {"myinstallers", appName});

  writeStep(files, core::joinedPathText(appFolder, appName + ".qmproj"), core::formatProjectFile(appName));

  const core::ProjectSettings settings = savedSettings(p, files);
  values.finalPackageName = finalPackageNameOf(settings.packageFileName, settings.appVersion);
  writeStep(files, core::joinedPathText(project, "mainsettings.cfg"), core::formatSettingsFile(settings));

  const std::string setsList = core::joinedPathText(project, "settingsset\\settings.cfg");
  if (values.settingsSetNames[0].empty() && files.fileExists(setsList)) check(files.deleteFile(setsList));

  writeStep(files, core::joinedPathText(project, core::kDependenciesFile), core::formatDependencies(p.dependencies));

  const std::string defaultBackground = core::joinedPathText(values.workspaceFolder, "backgrounds\\default.jpg");
  const std::string background = core::joinedPathText(project, "1.jpg");
  if (!files.fileExists(background) && files.fileExists(defaultBackground))
    check(files.copyFile(defaultBackground, background));

  // Every list, those the front end keeps none of empty.
  for (const core::PackageList* list : core::kPackageLists) writeList(files, p, *list);

  const std::string packsList = core::joinedPathText(project, "packages.cfg");
  if (!files.fileExists(packsList)) writeStep(files, packsList, "");
  makeFolderWhenMissing(files, core::joinedPathText(project, "packages"));
  makeFolderWhenMissing(files, core::joinedPathText(project, "msi"));

  if (p.withLicense) {
    if (!textOf(p, "slicense.txt").empty()) {
      writeText(files, p, "slicense.txt");
    } else if (const std::string license = core::joinedPathText(appFolder, "slicense.txt"); files.fileExists(license)) {
      check(files.deleteFile(license));
    }
  }

  makeFolderWhenMissing(files, core::joinedPathText(project, "settingsset"));
  writeStep(files, setsList, "");
  for (std::string_view file : {"intro.cfg", "tips.cfg", "uninstallIntro.cfg", "uninstallEnd.cfg"}) {
    writeText(files, p, file);
  }
}

}  // namespace

std::optional<std::uint32_t> writeProject(core::FileSystem& files, const ProjectRecord& project,
                                          FrontEndValues& values) {
  try {
    writeFiles(files, project, values);
    return std::nullopt;
  } catch (const SaveFailure& failure) {
    return failure.number;
  }
}

std::optional<std::uint32_t> finishProject(core::FileSystem& files, const ProjectRecord& p,
                                           const FrontEndValues& values, const CommandStarter& startCommand) {
  const core::ProjectSettings& s = p.settings;
  const std::string appFolder = core::joinedPathNames(values.workspaceFolder, {"myinstallers", s.appName});

  const std::string desktopIni = core::joinedPathText(appFolder, "desktop.ini");
  if (s.mainExecutable != ".exe" && !files.fileExists(desktopIni)) {
    // The existence test does not see the hidden desktop.ini of an earlier
    // save, and Windows refuses to truncate a hidden file: it keeps its first
    // content (made explicit for every system), while the attributes and the
    // command run again.
    const core::FileChange written =
        files.writeNewFile(desktopIni, desktopIniText(core::joinedPathNames(appFolder, {"files", s.mainExecutable})));
    // Only an earlier save's file may stand in the way; a folder of that name is a failure.
    if (!written && (written.error != ERROR_FILE_EXISTS || files.folderExists(desktopIni)))
      return static_cast<std::uint32_t>(written.error);
    // Skipped when refused, as the steps after the texts are: the icon is the folder's look, not the project.
    (void)files.setHiddenAndSystem(desktopIni);
    startCommand(core::readOnlyCommand(core::systemFolder(), appFolder));
  }

  core::IntegrityListSources sources;
  sources.appVersion = s.appVersion;
  sources.mainExecutable = s.mainExecutable;
  sources.anyFileName = s.anyFileName;
  sources.mainExecutableGiven = p.mainExecutableGiven;
  sources.settingsSetKinds = values.settingsSetKinds;
  // Without its list the package's installer would refuse the project.
  const core::IntegrityListWrite list =
      core::writeIntegrityList(files, p.projectFolder, sources, core::runPendingMessages);
  if (!list) return list.error;
  return std::nullopt;
}

}  // namespace frontend
