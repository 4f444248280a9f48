/*
 * Runs the field checks of "Package it!", making their corrections in the record. Only when those
 * let the record through does it run the installer's own start-up check, on the record as the save
 * would write it and with this machine's folders.
 */
#include "frontend/common/package_it_record.h"

#include "core/services/install_location.h"
#include "core/services/special_folder.h"
#include "core/services/system_folder_guard.h"
#include "frontend/project/packaged_texts.h"
#include "frontend/project/project_disk.h"

namespace frontend {

// The record is taken by value and moved into recordAsSaved, so the caller's record stays as it
// is.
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
  RecordCheck check = correctForPackaging(project, [&](const core::Path& path) { return files.fileExists(path); });
  if (!check.stop) check.stop = installerRefusal(project, files);
  return check;
}

}  // namespace frontend
