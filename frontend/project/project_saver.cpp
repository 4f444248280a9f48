#include "frontend/project/project_saver.h"

#include <windows.h>

#include <cstdio>
#include <string_view>

#include "core/formats/integrity_list_file.h"
#include "core/formats/package_lists.h"
#include "core/formats/project_files.h"
#include "core/formats/settings_file.h"
#include "core/formats/shared_entries.h"
#include "core/services/message_pump.h"
#include "core/services/path.h"
#include "core/services/system_folder.h"
#include "core/services/system_tool.h"
#include "frontend/project/edition_folders.h"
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

// Each file whole or as it was: a save cut short leaves a project that still loads.
void writeStep(core::FileSystem& files, const core::Path& path, std::string_view bytes) {
  check(files.replaceFile(path, std::string(bytes)));
}

// Something of that name the existence test does not see (hidden) is no folder to save into.
void makeFolderWhenMissing(core::FileSystem& files, const core::Path& path) {
  if (files.folderExists(path)) return;
  const core::FileChange made = files.createFolder(path);
  if (!made) throw SaveFailure{made.error};
}

std::string textOf(const ProjectRecord& p, std::string_view file) {
  const auto found = p.texts.find(file);
  return found == p.texts.end() ? std::string() : found->second;
}

// The project's own folder and the one named after its application in the workspace, where its
// project file and folder icon go; a save without either has nowhere to write.
struct SaveFolders {
  core::Path workspace;
  core::Path project;
  core::Path app;
};

std::optional<SaveFolders> saveFolders(const ProjectRecord& p, const FrontEndValues& values) {
  const std::optional<core::Path> workspace = values.workspaceFolder;
  const std::optional<core::Path> app = workspace ? editionsBaseFolder(*workspace, p.settings.appName) : std::nullopt;
  if (!p.projectFolder || !app) return std::nullopt;
  return SaveFolders{*workspace, *p.projectFolder, *app};
}

void writeList(core::FileSystem& files, const core::Path& project, const ProjectRecord& p,
               const core::PackageList& list) {
  const auto file = project.join(list.file);
  if (!file) throw SaveFailure{ERROR_BAD_PATHNAME};
  writeStep(files, *file, listFileBytes(p, list));
}

void writeText(core::FileSystem& files, const core::Path& project, const ProjectRecord& p, core::FixedName file) {
  writeStep(files, project / file, core::formatTextFile(textOf(p, file.text())));
}

void writeFiles(core::FileSystem& files, const ProjectRecord& p, FrontEndValues& values) {
  const std::optional<SaveFolders> folders = saveFolders(p, values);
  if (!folders) throw SaveFailure{ERROR_BAD_PATHNAME};
  const core::Path& project = folders->project;
  const core::Path& appFolder = folders->app;
  const std::string& appName = p.settings.appName;

  const auto projectFile = appFolder.join(appName + ".qmproj");
  if (!projectFile) throw SaveFailure{ERROR_BAD_PATHNAME};
  writeStep(files, *projectFile, core::formatProjectFile(appName));

  const core::ProjectSettings settings = savedSettings(p, files);
  values.finalPackageName = finalPackageNameOf(settings.packageFileName, settings.appVersion);
  writeStep(files, project / "mainsettings.cfg", core::formatSettingsFile(settings));

  const core::Path setsList = project / "settingsset" / "settings.cfg";
  if (values.settingsSetNames[0].empty() && files.fileExists(setsList)) check(files.deleteFile(setsList));

  writeStep(files, project / core::FixedName(core::kDependenciesFile), core::formatDependencies(p.dependencies));

  const core::Path background = project / "1.jpg";
  if (const core::Path defaultBackground = folders->workspace / "backgrounds" / "default.jpg";
      !files.fileExists(background) && files.fileExists(defaultBackground))
    check(files.copyFile(defaultBackground, background));

  // Every list, those the front end keeps none of empty.
  for (const core::PackageList* list : core::kPackageLists) writeList(files, project, p, *list);

  const core::Path packsList = project / "packages.cfg";
  if (!files.fileExists(packsList)) writeStep(files, packsList, "");
  makeFolderWhenMissing(files, project / "packages");
  makeFolderWhenMissing(files, project / "msi");

  if (p.withLicense) {
    if (!textOf(p, "slicense.txt").empty()) {
      writeText(files, project, p, "slicense.txt");
    } else if (const core::Path license = appFolder / "slicense.txt"; files.fileExists(license)) {
      check(files.deleteFile(license));
    }
  }

  makeFolderWhenMissing(files, project / "settingsset");
  writeStep(files, setsList, "");
  for (core::FixedName file : {core::FixedName("intro.cfg"), core::FixedName("tips.cfg"),
                               core::FixedName(core::kUninstallIntroName), core::FixedName(core::kUninstallEndName)})
    writeText(files, project, p, file);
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
  const std::optional<SaveFolders> folders = saveFolders(p, values);
  if (!folders) return ERROR_BAD_PATHNAME;
  const core::Path& appFolder = folders->app;

  const core::Path desktopIni = appFolder / "desktop.ini";
  // A main executable that would leave "files" gives the folder no icon of its own.
  const auto icon = (appFolder / "files").join(s.mainExecutable);
  if (s.mainExecutable != ".exe" && icon && !files.fileExists(desktopIni)) {
    // The existence test does not see the hidden desktop.ini of an earlier
    // save, and Windows refuses to truncate a hidden file: it keeps its first
    // content (made explicit for every system), while the attributes and the
    // command run again.
    const core::FileChange written = files.writeNewFile(desktopIni, desktopIniText(icon->text()));
    // Only an earlier save's file may stand in the way; a folder of that name is a failure.
    if (!written && (written.error != ERROR_FILE_EXISTS || files.folderExists(desktopIni)))
      return static_cast<std::uint32_t>(written.error);
    // Skipped when refused, as the steps after the texts are: the icon is the folder's look, not the project.
    // So is the attribute on a machine that names no system folder to start attrib from.
    (void)files.setHiddenAndSystem(desktopIni);
    if (const auto system = core::systemFolder()) startCommand(core::readOnlyCommand(*system, appFolder));
  }

  core::IntegrityListSources sources;
  sources.appVersion = s.appVersion;
  sources.mainExecutable = s.mainExecutable;
  sources.anyFileName = s.anyFileName;
  sources.mainExecutableGiven = p.mainExecutableGiven;
  sources.settingsSetKinds = values.settingsSetKinds;
  // Without its list the package's installer would refuse the project.
  const core::IntegrityListWrite list =
      core::writeIntegrityList(files, folders->project, sources, core::runPendingMessages);
  if (!list) return list.error;
  return std::nullopt;
}

}  // namespace frontend
