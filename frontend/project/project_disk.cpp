#include "frontend/project/project_disk.h"

#include <algorithm>
#include <cctype>

#include "frontend/project/save_rules.h"

namespace frontend {
namespace {

// The files of `folder` first, then each subfolder's tree in listing order, as the installer
// creates and fills them.
void walk(const core::FileSystem& files, const std::string& folder, const std::string& relative, ProjectDisk& disk) {
  std::vector<std::string> subfolders;
  files.listFolder(folder, [&](const core::ListedEntry& entry) {
    if (entry.isFolder) {
      subfolders.push_back(entry.name);
    } else {
      disk.files.push_back(relative + entry.name);
      disk.applicationBytes += entry.size;
    }
    return true;
  });
  for (const std::string& name : subfolders) {
    disk.folders.push_back(relative + name);
    walk(files, folder + "\\" + name, relative + name + "\\", disk);
  }
}

}  // namespace

bool isFontEntry(const std::string& name) {
  std::string tail = name.size() < 3 ? name : name.substr(name.size() - 3);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == "otf" || tail == "ttf" || tail == "fon" || tail == "fnt";
}

ProjectDisk readProjectDisk(const std::string& projectFolder, const core::FileSystem& files) {
  ProjectDisk disk;
  files.listFolder(projectFolder + "\\fonts", [&](const core::ListedEntry& entry) {
    if (isFontEntry(entry.name)) disk.fonts.push_back(entry.name);
    return true;
  });
  walk(files, projectFolder + "\\files", "", disk);
  return disk;
}

bool rebuiltAtSave(std::string_view listFile) {
  return listFile == "fonts.cfg" || listFile == "files.cfg" || listFile == "folders.cfg";
}

ProjectRecord recordAsSaved(ProjectRecord project, const core::FileSystem& files) {
  ProjectDisk disk = readProjectDisk(project.projectFolder, files);
  project.lists["fonts.cfg"] = std::move(disk.fonts);
  project.lists["files.cfg"] = std::move(disk.files);
  project.lists["folders.cfg"] = std::move(disk.folders);
  core::ProjectSettings& s = project.settings;
  s.appSize = std::to_string(disk.applicationBytes);
  s.justRunMode = 0;
  if (clearsCleanItAll(s.defaultInstallLocation)) s.cleanItAll = 0;
  return project;
}

}  // namespace frontend
