#include "frontend/project/project_record.h"

namespace frontend {

const std::vector<ListFile>& listFiles() {
  using enum core::EmptyList;
  static const std::vector<ListFile> table = {
      {"fonts.cfg", noBytes},           {"files.cfg", noBytes},
      {"folders.cfg", noBytes},         {"registrylocations.cfg", marker},
      {"appdatalocations.cfg", marker},
  };
  return table;
}

const std::vector<std::string_view>& textFiles() {
  static const std::vector<std::string_view> table = {"intro.cfg", "tips.cfg", "uninstallIntro.cfg", "uninstallEnd.cfg",
                                                      "slicense.txt"};
  return table;
}

std::string listFileBytes(const ProjectRecord& project, std::string_view file) {
  for (const auto& entry : listFiles()) {
    if (entry.file != file) continue;
    const auto found = project.lists.find(file);
    return core::formatList(found == project.lists.end() ? std::vector<std::string>{} : found->second, entry.empty);
  }
  return {};
}

core::ProjectSettings savedSettings(const ProjectRecord& project, const core::FileSystem& files) {
  core::ProjectSettings settings = project.settings;
  if (!files.fileExists(project.projectFolder + "\\" + settings.anyFileName)) settings.anyFileName.clear();
  return settings;
}

}  // namespace frontend
