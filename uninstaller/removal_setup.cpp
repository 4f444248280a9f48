/*
 * Builds what the removal runs with from the uninstall state: the placed-file list read from the
 * record folder, a RemovalContext and a RemovalPlan. The plan's callbacks resolve pack folders,
 * test whether packs are present and build the final clean-up context. Those callbacks copy the
 * install folder but hold the FileSystem and the UninstallState by reference, so both must outlive
 * the plan. The state's record, install and shared-data folders are dereferenced, so they must be
 * set first.
 */
#include "uninstaller/removal_setup.h"

#include <windows.h>

#include "core/formats/app_data_folders.h"
#include "core/formats/batch_file.h"
#include "core/services/file_names.h"
#include "core/services/special_folder.h"
#include "uninstaller/pack_removal.h"
#include "uninstaller/services.h"

namespace uninstaller {
std::shared_ptr<const core::PlacedList> readPlacedList(const core::FileSystem& files,
                                                       const core::Path& appRecordFolder) {
  // A list that is missing or unreadable yields a null pointer, which callers can tell apart from
  // an empty list.
  const auto bytes = files.readFile(appRecordFolder / core::kPlacedListName).bytes;
  return bytes ? std::make_shared<const core::PlacedList>(core::PlacedList::read(*bytes))
               : std::shared_ptr<const core::PlacedList>();
}

RemovalContext removalContextFor(const UninstallState& state, const core::FolderGuard& guard,
                                 std::shared_ptr<const core::PlacedList> placed) {
  return {*state.appRecordFolder,
          state.record,
          *state.installFolder,
          core::appDataRootsOf(core::MachineFolders()),
          *state.sharedDataFolder,
          WindowsVersionName(),
          guard,
          std::move(placed)};
}

PackFolder packFolderOf(const core::PackRecord& pack, const core::Path& installFolder) {
  // The special-folder lookup is handed over as a callback, so ResolvePackFolder decides when, and
  // whether, a special folder is queried.
  return ResolvePackFolder(pack.packageLocation, installFolder,
                           [](int csidl) { return core::GetSpecialFolder(csidl); });
}

bool packPresent(const core::FileSystem& files, const core::PackRecord& pack, const core::Path& installFolder) {
  const PackFolder folder = packFolderOf(pack, installFolder);
  // An unresolved location counts as present, while a location that resolves to no folder counts
  // as absent.
  if (folder.unresolved) return true;
  if (!folder.folder) return false;
  // A share is taken as present without touching the disk; a local folder must exist.
  return folder.folder->isShare() || files.folderExists(*folder.folder);
}

namespace {

FinalCleanupContext finalCleanupContextFor(const UninstallState& state, const core::FolderGuard& guard,
                                           bool keepRecord) {
  return {state.record.appName,
          *state.appRecordFolder,
          *state.sharedDataFolder,
          core::GetSpecialFolderPath(core::FolderRole::commonAppData),
          state.tempFolder,
          WindowsVersionName(),
          keepRecord,
          guard,
          core::oemText,
          GetCurrentProcessId()};
}

}  // namespace

RemovalPlan removalPlanFor(const UninstallState& state, SettingsRemovalChoice choice, RemovalContext context,
                           const core::FileSystem& files, std::function<std::vector<core::PackRecord>()> packs) {
  // The install folder is copied out before context is moved into the plan, so the lambdas never
  // read the moved-from context.
  const core::Path installFolder = context.installFolder;
  const core::FolderGuard& guard = context.guard;
  return {choice,
          std::move(context),
          std::move(packs),
          [installFolder](const core::PackRecord& pack) { return packFolderOf(pack, installFolder); },
          [&files, installFolder](const core::PackRecord& pack) { return packPresent(files, pack, installFolder); },
          [&state, &guard](bool keepRecord) { return finalCleanupContextFor(state, guard, keepRecord); }};
}

}  // namespace uninstaller
