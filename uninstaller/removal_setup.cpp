#include "uninstaller/removal_setup.h"

#include "core/formats/batch_file.h"
#include "core/formats/package_lists.h"
#include "core/services/file_names.h"
#include "core/services/special_folder.h"
#include "uninstaller/pack_removal.h"
#include "uninstaller/services.h"

namespace uninstaller {
namespace {

constexpr int kCommonAppData = 35;
constexpr int kLocalAppData = 28;
constexpr int kRoamingAppData = 26;

}  // namespace

std::shared_ptr<const core::PlacedList> readPlacedList(const core::FileSystem& files,
                                                       const core::Path& appRecordFolder) {
  const auto bytes = files.readFile(appRecordFolder / core::kPlacedListName).bytes;
  return bytes ? std::make_shared<const core::PlacedList>(core::PlacedList::read(*bytes))
               : std::shared_ptr<const core::PlacedList>();
}

RemovalContext removalContextFor(const UninstallState& state, const core::FolderGuard& guard,
                                 std::shared_ptr<const core::PlacedList> placed) {
  return {*state.appRecordFolder,
          state.record,
          *state.installFolder,
          {core::GetSpecialFolder(kCommonAppData), core::GetSpecialFolder(kLocalAppData),
           core::GetSpecialFolder(kRoamingAppData)},
          *state.sharedDataFolder,
          WindowsVersionName(),
          guard,
          std::move(placed)};
}

PackFolder packFolderOf(const core::PackRecord& pack, const core::Path& installFolder) {
  return ResolvePackFolder(pack.packageLocation, installFolder,
                           [](int csidl) { return core::GetSpecialFolder(csidl); });
}

bool packPresent(const core::FileSystem& files, const core::PackRecord& pack, const core::Path& installFolder) {
  const PackFolder folder = packFolderOf(pack, installFolder);
  if (folder.unresolved) return true;
  if (!folder.folder) return false;
  return folder.folder->isShare() || files.folderExists(*folder.folder);
}

void removeMsiProducts(const core::FileSystem& files, OutsidePrograms& programs, const core::Path& appRecordFolder,
                       const std::function<void()>& afterEach) {
  const auto file = files.readFile(appRecordFolder / core::FixedName(core::kMsiList.file)).bytes;
  if (!file) return;
  for (const std::string& arguments : msiRemovalArguments(*file)) {
    // Waited for only: a product msiexec leaves stays in Windows' own list of programs.
    (void)programs.runToolAndWait("msiexec.exe", arguments);
    afterEach();
  }
}

FinalCleanupContext finalCleanupContextFor(const UninstallState& state, const core::FolderGuard& guard) {
  return {state.record.appName,
          *state.appRecordFolder,
          *state.sharedDataFolder,
          core::Path::from(core::GetSpecialFolder(kCommonAppData)),
          state.tempFolder,
          WindowsVersionName(),
          state.keepsRecord(),
          guard,
          core::oemText};
}

}  // namespace uninstaller
