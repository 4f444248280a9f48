#include "frontend/project/packaged_texts.h"

#include "core/formats/project_files.h"
#include "core/formats/settings_file.h"
#include "core/services/path.h"

namespace frontend {

// The save writes the lists the front end keeps none of, and the settings-set list, empty.
core::PackageTexts packagedTexts(const ProjectRecord& project, const core::FileSystem& files) {
  core::PackageTexts texts;
  texts.settings = core::readInstallerSettings(core::formatSettingsFile(savedSettings(project, files)));
  for (const core::PackageList* list : core::kPackageLists)
    texts.lists[std::string(list->file)] = listFileBytes(project, *list);
  texts.dependencies = core::formatDependencies(project.dependencies);
  // A record without a folder has no packs.
  if (!project.projectFolder) return texts;
  texts.packages = files.readFile(*project.projectFolder / "packages.cfg").bytes.value_or("");
  core::measurePackContents(texts, files, *project.projectFolder / "packages");
  return texts;
}

}  // namespace frontend
