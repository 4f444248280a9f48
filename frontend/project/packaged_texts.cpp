#include "frontend/project/packaged_texts.h"

#include "core/formats/project_files.h"
#include "core/formats/settings_file.h"

namespace frontend {

// The save writes the executables, MSI and settings-set lists empty.
core::PackageTexts packagedTexts(const ProjectRecord& project, const core::FileSystem& files) {
  core::PackageTexts texts;
  texts.settings = core::readInstallerSettings(core::formatSettingsFile(savedSettings(project, files)));
  texts.files = listFileBytes(project, "files.cfg");
  texts.folders = listFileBytes(project, "folders.cfg");
  texts.dependencies = core::formatDependencies(project.dependencies);
  texts.fonts = listFileBytes(project, "fonts.cfg");
  texts.packages = files.readFile(project.projectFolder + "\\packages.cfg").bytes.value_or("");
  texts.appDataLocations = listFileBytes(project, "appdatalocations.cfg");
  return texts;
}

}  // namespace frontend
