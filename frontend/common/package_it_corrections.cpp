#include "frontend/common/package_it_corrections.h"

#include "core/formats/installer_options.h"

namespace frontend {
namespace {

// Without a main executable nothing is started from a shortcut or at start-up: the offers go with
// the lines that stand only with them, and the texts only they show.
void dropMainExecutableOptions(ProjectRecord& project) {
  dropMainExecutable(project);
  core::ProjectSettings& settings = project.settings;
  for (const auto& option : core::installerOptions<core::ProjectSettings>())
    for (int core::ProjectSettings::*beside : {option.tickedByDefault, option.requiredBy, option.allUsersBy})
      if (beside != nullptr) settings.*beside = 0;
  settings.fullLicenseButtonCaption.clear();
  settings.shortcutTooltip.clear();
  settings.startupArguments.clear();
}

}  // namespace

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

RecordCheck correctForPackaging(ProjectRecord& project, const FileProbe& fileExists) {
  RecordCheck check{.fields = packageItFieldsOf(project)};
  const PackageItOutcome outcome = checkPackageIt(check.fields, fileExists);
  // A switch turned off for want of a name takes the options along, as one found off does.
  if (outcome.switchOffMainExecutable || outcome.clearMainExecutableOptions) dropMainExecutableOptions(project);
  if (outcome.anyFileMissing) {
    check.anyFileDropped = true;
    project.settings.anyFileName.clear();
  }
  check.stop = outcome.stop;
  return check;
}

}  // namespace frontend
