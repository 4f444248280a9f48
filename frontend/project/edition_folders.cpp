#include "frontend/project/edition_folders.h"

#include <algorithm>
#include <string_view>

#include "core/formats/package_lists.h"
#include "core/formats/project_files.h"
#include "core/services/folder_text.h"
#include "core/services/path.h"

namespace frontend {
namespace {

const char* const kSubfolders[] = {"settingsset", "packages", "msi", "fonts", "executables"};

// A name typed into the window that would reach outside the project folder.
bool leavesFolder(const std::string& name) {
  return name.empty() || name.find_first_of("\\/:") != std::string::npos || name == "." || name == "..";
}

}  // namespace

std::string editionSubFolder(const std::string& baseFolder, std::string_view subPath) {
  if (subPath.starts_with('\\')) subPath.remove_prefix(1);
  return core::joinedPathText(baseFolder, subPath);
}

std::string editionsBaseFolder(const std::string& workspaceFolder, const std::string& appName) {
  return core::joinedPathNames(workspaceFolder, {"myinstallers", appName});
}

std::optional<std::string> editionFolderToOpen(const std::string& baseFolder, const std::string& edition,
                                               const std::string& version, const core::FileSystem& files) {
  if (edition == kNoEditions) return baseFolder;
  if (version != kNoVersions) return core::joinedPathNames(baseFolder, {"versions", version, edition});
  for (const std::string& folder : {core::joinedPathNames(baseFolder, {"editions", edition}),
                                    core::joinedPathNames(baseFolder, {"versions", kNoVersions, edition})}) {
    if (files.folderExists(folder)) return folder;
  }
  return std::nullopt;
}

std::vector<std::string> editionFilesToCopy(const EditionCopyFields& fields, const std::string& baseFolder,
                                            const core::FileSystem& files) {
  std::vector<std::string> names;
  // A license given as a web address has no file to copy; the test is case-sensitive.
  if (!fields.fullLicenseTarget.empty() && fields.fullLicenseTarget.compare(0, 4, "http") != 0) {
    names.push_back(fields.fullLicenseTarget);
  }
  if (!fields.resumedLicenseText.empty()) names.push_back("slicense.txt");
  names.push_back("1.jpg");
  if (!fields.anyFileName.empty()) names.push_back(fields.anyFileName);
  for (std::string_view name : {std::string_view("mainsettings.cfg"), core::kAppDataLocationsList.file,
                                core::kDependenciesFile, core::kExecutablesList.file})
    names.emplace_back(name);
  names.push_back(fields.appName + ".qmproj");
  for (std::string_view name : {core::kFilesList.file, core::kFoldersList.file, core::kFontsList.file})
    names.emplace_back(name);
  names.push_back("intro.cfg");
  for (const char* picture : {"logo.png", "preview.png"}) {
    if (files.fileExists(core::joinedPathText(baseFolder, picture))) names.push_back(picture);
  }
  names.push_back("packages.cfg");
  names.emplace_back(core::kRegistryLocationsList.file);
  for (const char* name : {"tips.cfg", "uninstallEnd.cfg", "uninstallIntro.cfg"}) names.push_back(name);
  // Every other list the front end keeps, in its table's order.
  for (const core::PackageList* list : core::kPackageLists)
    if (list->source != core::ListSource::none && std::find(names.begin(), names.end(), list->file) == names.end())
      names.emplace_back(list->file);
  return names;
}

EditionCopyResult copyEditionFiles(const EditionCopyFields& fields, const std::string& baseFolder,
                                   const std::string& subPath, core::FileSystem& files) {
  EditionCopyResult result;
  if (leavesFolder(fields.appName)) {
    result.refusedNames.push_back(fields.appName);
    return result;
  }
  const std::string destination = editionSubFolder(baseFolder, subPath);
  if (!files.folderExists(destination)) {
    result.destinationMissing = true;
    return result;
  }
  for (const std::string& name : editionFilesToCopy(fields, baseFolder, files)) {
    if (leavesFolder(name)) {
      result.refusedNames.push_back(name);
    } else if (!files.copyFile(core::joinedPathText(baseFolder, name), core::joinedPathText(destination, name))) {
      result.notCopied.push_back(name);
    }
  }
  for (const char* folder : kSubfolders) {
    const std::string path = core::joinedPathText(destination, folder);
    if (!files.folderExists(path) && !files.createFolder(path)) result.notCopied.push_back(folder);
  }
  return result;
}

void clearEditionFolder(const std::string& baseFolder, const std::string& subPath, const std::string& projectFolder,
                        const std::string& listedVersion, core::FileSystem& files, EditionFolderSystem& folders) {
  // Failures are skipped, as said: what cannot go stays.
  const std::string destination = editionSubFolder(baseFolder, subPath);
  for (const char* folder : kSubfolders) {
    const std::string path = core::joinedPathText(destination, folder);
    for (const std::string& file : folders.filesIn(path)) (void)files.deleteFile(core::joinedPathText(path, file));
  }
  for (const std::string& entry :
       folders.entriesOf(core::joinedPathNames(projectFolder, {"versions", listedVersion}))) {
    if (!entry.empty() && entry[0] == 'v' && entry != "." && entry != "..") {
      (void)files.removeEmptyFolder(core::joinedPathText(destination, entry));
    }
  }
  (void)files.removeEmptyFolder(core::joinedPathText(destination, "files"));
  for (const char* folder : kSubfolders) (void)files.removeEmptyFolder(core::joinedPathText(destination, folder));
  for (const std::string& file : folders.filesIn(destination))
    (void)files.deleteFile(core::joinedPathText(destination, file));
}

}  // namespace frontend
