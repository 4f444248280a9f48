#include "frontend/project/project_saver.h"

#include <windows.h>

#include <cstdio>
#include <string_view>

#include "core/formats/integrity_list_file.h"
#include "core/formats/project_files.h"
#include "core/formats/settings_file.h"
#include "core/services/file_checks.h"
#include "core/services/handles.h"
#include "core/services/system_folder.h"
#include "core/services/system_tool.h"
#include "frontend/project/front_end.h"
#include "frontend/project/save_rules.h"

namespace frontend {
namespace {

// A step failed with this system error.
struct SaveFailure {
  DWORD number;
};

void check(bool succeeded) {
  if (!succeeded) throw SaveFailure{GetLastError()};
}

// Created or truncated (or only created, with CREATE_NEW), written whole and closed.
bool writeFile(const std::string& path, std::string_view bytes, DWORD creation = CREATE_ALWAYS) {
  core::UniqueFile file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  const bool wrote = WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                     written == bytes.size();
  const DWORD error = GetLastError();
  file.reset();  // closed before the error is set, which closing may change
  SetLastError(wrote ? ERROR_SUCCESS : error);
  return wrote;
}

void writeStep(const std::string& path, std::string_view bytes) { check(writeFile(path, bytes)); }

void makeFolderWhenMissing(const std::string& path) {
  if (!core::FolderExists(path)) check(CreateDirectoryA(path.c_str(), nullptr));
}

std::string textOf(const ProjectRecord& p, std::string_view file) {
  const auto found = p.texts.find(file);
  return found == p.texts.end() ? std::string() : found->second;
}

std::string listFileBytes(const ProjectRecord& p, std::string_view file) {
  for (const auto& entry : listFiles()) {
    if (entry.file != file) continue;
    const auto found = p.lists.find(file);
    return core::formatList(found == p.lists.end() ? std::vector<std::string>{} : found->second, entry.empty);
  }
  return {};
}

void writeList(const ProjectRecord& p, std::string_view file) {
  writeStep(p.projectFolder + "\\" + std::string(file), listFileBytes(p, file));
}

void writeText(const ProjectRecord& p, std::string_view file) {
  writeStep(p.projectFolder + "\\" + std::string(file), core::formatTextFile(textOf(p, file)));
}

void writeFiles(const ProjectRecord& p, FrontEndValues& values) {
  const std::string& project = p.projectFolder;
  const std::string& appName = p.settings.appName;
  const std::string appFolder = values.workspaceFolder + "\\myinstallers\\" + appName;

  writeStep(appFolder + "\\" + appName + ".qmproj", core::formatProjectFile(appName));

  core::ProjectSettings settings = p.settings;
  if (!core::FileExists(project + "\\" + settings.anyFileName)) settings.anyFileName.clear();
  values.finalPackageName = finalPackageNameOf(settings.packageFileName, settings.appVersion);
  writeStep(project + "\\mainsettings.cfg", core::formatSettingsFile(settings));

  const std::string setsList = project + "\\settingsset\\settings.cfg";
  if (values.settingsSetNames[0].empty() && core::FileExists(setsList)) check(DeleteFileA(setsList.c_str()));

  writeStep(project + "\\" + std::string(kDependenciesFile), core::formatDependencies(p.dependencies));

  const std::string defaultBackground = values.workspaceFolder + "\\backgrounds\\default.jpg";
  if (!core::FileExists(project + "\\1.jpg") && core::FileExists(defaultBackground)) {
    check(CopyFileA(defaultBackground.c_str(), (project + "\\1.jpg").c_str(), FALSE));
  }

  writeList(p, "fonts.cfg");
  writeList(p, "files.cfg");
  writeList(p, "folders.cfg");

  if (!core::FileExists(project + "\\packages.cfg")) writeStep(project + "\\packages.cfg", "");
  writeStep(project + "\\executables.cfg", "");
  writeStep(project + "\\msi.cfg", "");
  makeFolderWhenMissing(project + "\\packages");
  makeFolderWhenMissing(project + "\\msi");

  if (p.withLicense) {
    if (!textOf(p, "slicense.txt").empty()) {
      writeText(p, "slicense.txt");
    } else if (core::FileExists(appFolder + "\\slicense.txt")) {
      check(DeleteFileA((appFolder + "\\slicense.txt").c_str()));
    }
  }

  writeList(p, "registrylocations.cfg");
  makeFolderWhenMissing(project + "\\settingsset");
  writeStep(setsList, "");
  writeList(p, "appdatalocations.cfg");
  for (std::string_view file : {"intro.cfg", "tips.cfg", "uninstallIntro.cfg", "uninstallEnd.cfg"}) {
    writeText(p, file);
  }
}

}  // namespace

std::optional<std::uint32_t> writeProject(const ProjectRecord& project, FrontEndValues& values) {
  try {
    writeFiles(project, values);
    return std::nullopt;
  } catch (const SaveFailure& failure) {
    return failure.number;
  }
}

void finishProject(const ProjectRecord& p, const FrontEndValues& values, const CommandStarter& startCommand) {
  const core::ProjectSettings& s = p.settings;
  const std::string appFolder = values.workspaceFolder + "\\myinstallers\\" + s.appName;

  const std::string desktopIni = appFolder + "\\desktop.ini";
  if (s.mainExecutable != ".exe" && !core::FileExists(desktopIni)) {
    // The existence test does not see the hidden desktop.ini of an earlier
    // save, and Windows refuses to truncate a hidden file: it keeps its first
    // content (made explicit for every system), while the attributes and the
    // command run again.
    writeFile(desktopIni, desktopIniText(appFolder + "\\files\\" + s.mainExecutable), CREATE_NEW);
    SetFileAttributesA(desktopIni.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    startCommand(core::readOnlyCommand(core::systemFolder(), appFolder));
  }

  core::IntegrityListSources sources;
  sources.appVersion = s.appVersion;
  sources.mainExecutable = s.mainExecutable;
  sources.anyFileName = s.anyFileName;
  sources.mainExecutableGiven = p.mainExecutableGiven;
  sources.settingsSetKinds = values.settingsSetKinds;
  core::writeIntegrityList(p.projectFolder, sources);
}

}  // namespace frontend
