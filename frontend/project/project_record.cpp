/*
 * Works out what a save needs from a ProjectRecord. It builds the kept lists once from the
 * package-list table, names the text files, and formats each list's bytes. It returns the settings
 * with an any-file name cleared when the project folder lacks that file. dropMainExecutable turns
 * off the switch, clears the path and resets every installer option's offer together.
 */
#include "frontend/project/project_record.h"

#include "core/formats/installer_options.h"
#include "core/services/path.h"

namespace frontend {

const std::vector<const core::PackageList*>& keptLists() {
  // Built on the first call only; later calls return the same vector, in the table's order.
  static const std::vector<const core::PackageList*> kept = [] {
    std::vector<const core::PackageList*> lists;
    for (const core::PackageList* list : core::kPackageLists)
      if (list->source != core::ListSource::none) lists.push_back(list);
    return lists;
  }();
  return kept;
}

const std::vector<std::string_view>& textFiles() {
  static const std::vector<std::string_view> table = {"intro.cfg", "tips.cfg", "uninstallIntro.cfg", "uninstallEnd.cfg",
                                                      "slicense.txt"};
  return table;
}

std::string listFileBytes(const ProjectRecord& project, const core::PackageList& list) {
  const auto found = project.lists.find(list.file);
  // A list the record holds no lines for is formatted as an empty vector, with the list's own
  // empty setting passed on.
  return core::formatList(found == project.lists.end() ? std::vector<std::string>{} : found->second, list.empty);
}

void dropMainExecutable(ProjectRecord& project) {
  project.mainExecutableGiven = false;
  project.settings.mainExecutable.clear();
  // offeredBy is a pointer to a member of ProjectSettings; each option's member is set to 0.
  for (const auto& option : core::installerOptions<core::ProjectSettings>()) project.settings.*option.offeredBy = 0;
}

core::ProjectSettings savedSettings(const ProjectRecord& project, const core::FileSystem& files) {
  core::ProjectSettings settings = project.settings;
  // With no project open there is no folder to look in, so the name is cleared as well.
  if (settings.anyFileName.empty() || !project.projectFolder) {
    settings.anyFileName.clear();
    return settings;
  }
  // A name that would leave the project folder is kept as written, for the package check to refuse
  // by its name; it is never looked for outside.
  const std::optional<core::Path> anyFile = project.projectFolder->join(settings.anyFileName);
  if (anyFile && !files.fileExists(*anyFile)) settings.anyFileName.clear();
  return settings;
}

}  // namespace frontend
