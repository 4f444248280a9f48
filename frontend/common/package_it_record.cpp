#include "frontend/common/package_it_record.h"

#include "core/services/install_location.h"
#include "core/services/special_folder.h"
#include "core/services/system_folder_guard.h"
#include "frontend/project/loaded_record.h"
#include "frontend/project/packaged_texts.h"
#include "frontend/project/project_disk.h"

namespace frontend {

PackageItFields packageItFieldsOf(const ProjectRecord& project) {
  const core::ProjectSettings& settings = project.settings;
  return {.publisherName = settings.publisherName,
          .packageFileName = settings.packageFileName,
          .mainExecutableOption = project.mainExecutableGiven,
          .mainExecutable = settings.mainExecutable,
          .appVersion = settings.appVersion,
          .anyFileName = settings.anyFileName,
          .defaultInstallLocation = settings.defaultInstallLocation,
          .appName = settings.appName,
          .projectFolder = project.projectFolder};
}

std::optional<PackageItStop> installerRefusal(ProjectRecord project, const core::FileSystem& files) {
  const core::MachineFolders folders;
  const std::optional<core::Path> shared =
      core::sharedDataFolderIn(folders.specialFolderPath(core::FolderRole::commonAppData));
  const core::FolderGuard guard = core::systemFolderGuard(shared);
  const std::optional<core::RefusedEntry> refused = core::firstRefusedPackageText(
      packagedTexts(recordAsSaved(std::move(project), files), files), {folders, files, guard, shared});
  if (!refused) return std::nullopt;
  return refusedEntryStop(*refused);
}

RecordCheck checkRecordForPackaging(ProjectRecord& project, const core::FileSystem& files) {
  RecordCheck check{.fields = packageItFieldsOf(project)};
  const PackageItOutcome outcome =
      checkPackageIt(check.fields, [&](const core::Path& path) { return files.fileExists(path); });
  if (outcome.switchOffMainExecutable || outcome.clearMainExecutableOptions) dropMainExecutable(project);
  // Without a main executable nothing is started from a shortcut or at start-up.
  if (outcome.clearMainExecutableOptions) {
    project.settings.fullLicenseButtonCaption.clear();
    project.settings.shortcutTooltip.clear();
    project.settings.startupArguments.clear();
  }
  if (outcome.anyFileMissing) {
    check.anyFileDropped = true;
    project.settings.anyFileName.clear();
  }
  check.stop = outcome.stop ? outcome.stop : installerRefusal(project, files);
  return check;
}

}  // namespace frontend
