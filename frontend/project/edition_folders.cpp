/*
 * Chooses, fills and clears the folders that hold a project's editions and versions, with every
 * disk effect going through core::FileSystem and EditionFolderSystem. Names that come from the
 * project or the window are joined with Path::join, and an empty result ends a chain of joins;
 * fixed folder names use the / operator instead. editionFilesToCopy builds the ordered name list
 * that copyEditionFiles walks before it adds the fixed subfolders. clearEditionFolder deletes
 * files before it removes folders, so the removals find them already emptied. Past the copy's two
 * up-front checks, a failing file or folder is recorded or skipped and the work goes on.
 */
#include "frontend/project/edition_folders.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "core/formats/package_lists.h"
#include "core/formats/project_files.h"
#include "core/services/path.h"

namespace frontend {
namespace {

// The subfolders a copy creates when missing and a clearing empties and then removes.
constexpr core::FixedName kSubfolders[] = {"settingsset", "packages", "msi", "fonts", "executables"};

// A name typed into the window that would reach outside the project folder.
bool leavesFolder(const std::string& name) {
  // not a path join: `name.find_first_of("\\/:")` a name that must name no place
  return name.empty() || name.find_first_of("\\/:") != std::string::npos || name == "." || name == "..";
}

// Each name joined below the last in turn; nothing as soon as one would leave its folder.
std::optional<core::Path> joinedNames(const core::Path& folder, std::initializer_list<std::string_view> names) {
  // Once one join gives nothing, the later names are skipped and nothing is returned; for example
  // {"1.0", "Pro"} below versions gives versions\1.0\Pro.
  std::optional<core::Path> path = folder;
  for (std::string_view name : names)
    if (path) path = path->join(name);
  return path;
}

}  // namespace

std::optional<core::Path> editionSubFolder(const core::Path& baseFolder, std::string_view subPath) {
  // Only one leading backslash is dropped, so "\settingsset" joins as "settingsset" while "\\x"
  // still begins with a backslash.
  if (subPath.starts_with('\\')) subPath.remove_prefix(1);
  return baseFolder.join(subPath);
}

std::optional<core::Path> editionsBaseFolder(const core::Path& workspace, const std::string& appName) {
  return (workspace / "myinstallers").join(appName);
}

std::optional<core::Path> editionFolderToOpen(const core::Path& baseFolder, const std::string& edition,
                                              const std::string& version, const core::FileSystem& files) {
  // The base folder is returned without checking that it exists.
  if (edition == kNoEditions) return baseFolder;
  // With a version, versions\<version>\<edition> is returned even if it does not exist yet.
  if (version != kNoVersions) return joinedNames(baseFolder / "versions", {version, edition});
  // Without a version, editions\<edition> is tried before versions\No versions\<edition>, and the
  // first that exists wins.
  for (const std::optional<core::Path>& folder :
       {(baseFolder / "editions").join(edition), joinedNames(baseFolder / "versions", {kNoVersions, edition})}) {
    if (folder && files.folderExists(*folder)) return folder;
  }
  return std::nullopt;
}

std::vector<std::string> editionFilesToCopy(const EditionCopyFields& fields, const core::Path& baseFolder,
                                            const core::FileSystem& files) {
  std::vector<std::string> names;
  // A license given as a web address has no file to copy; the test is case-sensitive.
  if (!fields.fullLicenseTarget.empty() && fields.fullLicenseTarget.compare(0, 4, "http") != 0) {
    names.push_back(fields.fullLicenseTarget);
  }
  if (!fields.resumedLicenseText.empty()) names.push_back("slicense.txt");
  // Listed whether or not it exists; copyEditionFiles reports it in notCopied if copyFile returns
  // false.
  names.push_back("1.jpg");
  if (!fields.anyFileName.empty()) names.push_back(fields.anyFileName);
  for (std::string_view name : {std::string_view("mainsettings.cfg"), core::kAppDataLocationsList.file,
                                core::kDependenciesFile, core::kExecutablesList.file})
    names.emplace_back(name);
  names.push_back(fields.appName + ".qmproj");
  for (std::string_view name : {core::kFilesList.file, core::kFoldersList.file, core::kFontsList.file})
    names.emplace_back(name);
  names.push_back("intro.cfg");
  for (core::FixedName picture : {core::FixedName("logo.png"), core::FixedName("preview.png")}) {
    // The pictures are listed only when present, so a project without them reports nothing
    // missing.
    if (files.fileExists(baseFolder / picture)) names.emplace_back(picture.text());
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

EditionCopyResult copyEditionFiles(const EditionCopyFields& fields, const core::Path& baseFolder,
                                   const core::Path& destination, core::FileSystem& files) {
  EditionCopyResult result;
  // appName is checked first because it builds "<appName>.qmproj"; a bad name stops the copy with
  // only that name in refusedNames.
  if (leavesFolder(fields.appName)) {
    result.refusedNames.push_back(fields.appName);
    return result;
  }
  // The destination is never created here; without it nothing is copied.
  if (!files.folderExists(destination)) {
    result.destinationMissing = true;
    return result;
  }
  for (const std::string& name : editionFilesToCopy(fields, baseFolder, files)) {
    const auto from = baseFolder.join(name);
    const auto to = destination.join(name);
    // A refused name does not stop the loop; the remaining names are still copied.
    if (leavesFolder(name) || !from || !to) {
      result.refusedNames.push_back(name);
    } else if (!files.copyFile(*from, *to)) {
      result.notCopied.push_back(name);
    }
  }
  for (core::FixedName folder : kSubfolders) {
    const core::Path path = destination / folder;
    // A subfolder already there is kept; one that cannot be created is reported under its own
    // name.
    if (!files.folderExists(path) && !files.createFolder(path)) result.notCopied.emplace_back(folder.text());
  }
  return result;
}

void clearEditionFolder(const core::Path& editionFolder, const core::Path& projectFolder,
                        const std::string& listedVersion, core::FileSystem& files, EditionFolderSystem& folders) {
  // Failures are skipped, as said: what cannot go stays.
  for (core::FixedName folder : kSubfolders) {
    const core::Path path = editionFolder / folder;
    // Only plain files directly inside each subfolder go; anything deeper keeps that subfolder
    // from being empty.
    for (const std::string& file : folders.filesIn(path))
      if (const auto listed = path.join(file)) (void)files.deleteFile(*listed);
  }
  // listedVersion goes through join; when that gives nothing, the loop below sees no entries.
  const auto versionFolder = (projectFolder / "versions").join(listedVersion);
  for (const std::string& entry : versionFolder ? folders.entriesOf(*versionFolder) : std::vector<std::string>{}) {
    if (!entry.empty() && entry[0] == 'v' && entry != "." && entry != "..") {
      if (const auto folder = editionFolder.join(entry)) (void)files.removeEmptyFolder(*folder);
    }
  }
  (void)files.removeEmptyFolder(editionFolder / "files");
  for (core::FixedName folder : kSubfolders) (void)files.removeEmptyFolder(editionFolder / folder);
  // The edition folder's own files go last, and the folder itself stays.
  for (const std::string& file : folders.filesIn(editionFolder))
    if (const auto listed = editionFolder.join(file)) (void)files.deleteFile(*listed);
}

}  // namespace frontend
