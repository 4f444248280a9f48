#include "frontend/project/edition_folders.h"

namespace frontend {
namespace {

const char* const kSubfolders[] = {"settingsset", "packages", "msi", "fonts", "executables"};

// A name typed into the window that would reach outside the project folder.
bool leavesFolder(const std::string& name) {
  return name.empty() || name.find_first_of("\\/:") != std::string::npos || name == "." || name == "..";
}

}  // namespace

std::string editionsBaseFolder(const std::string& workspaceFolder, const std::string& appName) {
  return workspaceFolder + "\\myinstallers\\" + appName;
}

std::optional<std::string> editionFolderToOpen(const std::string& baseFolder, const std::string& edition,
                                               const std::string& version, EditionFolderSystem& system) {
  if (edition == kNoEditions) return baseFolder;
  if (version != kNoVersions) return baseFolder + "\\versions\\" + version + "\\" + edition;
  for (const std::string& folder :
       {baseFolder + "\\editions\\" + edition, baseFolder + "\\versions\\" + kNoVersions + "\\" + edition}) {
    if (system.folderExists(folder)) return folder;
  }
  return std::nullopt;
}

std::vector<std::string> editionFilesToCopy(const EditionCopyFields& fields, const std::string& baseFolder,
                                            EditionFolderSystem& system) {
  std::vector<std::string> files;
  // A license given as a web address has no file to copy; the test is case-sensitive.
  if (!fields.fullLicenseTarget.empty() && fields.fullLicenseTarget.compare(0, 4, "http") != 0) {
    files.push_back(fields.fullLicenseTarget);
  }
  if (!fields.resumedLicenseText.empty()) files.push_back("slicense.txt");
  files.push_back("1.jpg");
  if (!fields.anyFileName.empty()) files.push_back(fields.anyFileName);
  for (const char* name : {"mainsettings.cfg", "appdatalocations.cfg", "dependencies.cfg", "executables.cfg"}) {
    files.push_back(name);
  }
  files.push_back(fields.appName + ".qmproj");
  for (const char* name : {"files.cfg", "folders.cfg", "fonts.cfg", "intro.cfg"}) files.push_back(name);
  for (const char* picture : {"logo.png", "preview.png"}) {
    if (system.fileExists(baseFolder + "\\" + picture)) files.push_back(picture);
  }
  for (const char* name :
       {"packages.cfg", "registrylocations.cfg", "tips.cfg", "uninstallEnd.cfg", "uninstallIntro.cfg"}) {
    files.push_back(name);
  }
  return files;
}

EditionCopyResult copyEditionFiles(const EditionCopyFields& fields, const std::string& baseFolder,
                                   const std::string& subPath, EditionFolderSystem& system) {
  EditionCopyResult result;
  if (leavesFolder(fields.appName)) {
    result.refusedNames.push_back(fields.appName);
    return result;
  }
  const std::string destination = baseFolder + subPath;
  if (!system.folderExists(destination)) {
    result.destinationMissing = true;
    return result;
  }
  for (const std::string& name : editionFilesToCopy(fields, baseFolder, system)) {
    if (leavesFolder(name)) {
      result.refusedNames.push_back(name);
    } else if (!system.copyFile(baseFolder + "\\" + name, destination + "\\" + name)) {
      result.notCopied.push_back(name);
    }
  }
  for (const char* folder : kSubfolders) {
    const std::string path = destination + "\\" + folder;
    if (!system.folderExists(path) && !system.createFolder(path)) result.notCopied.push_back(folder);
  }
  return result;
}

void clearEditionFolder(const std::string& baseFolder, const std::string& subPath, const std::string& projectFolder,
                        const std::string& listedVersion, EditionFolderSystem& system) {
  const std::string destination = baseFolder + subPath;
  for (const char* folder : kSubfolders) {
    const std::string path = destination + "\\" + folder;
    for (const std::string& file : system.filesIn(path)) system.deleteFile(path + "\\" + file);
  }
  for (const std::string& entry : system.entriesOf(projectFolder + "\\versions\\" + listedVersion)) {
    if (!entry.empty() && entry[0] == 'v' && entry != "." && entry != "..") {
      system.removeFolder(destination + "\\" + entry);
    }
  }
  system.removeFolder(destination + "\\files");
  for (const char* folder : kSubfolders) system.removeFolder(destination + "\\" + folder);
  for (const std::string& file : system.filesIn(destination)) system.deleteFile(destination + "\\" + file);
}

}  // namespace frontend
