#include "core/formats/app_data_folders.h"

#include <array>
#include <utility>

#include "core/services/path.h"

namespace core {
namespace {

constexpr std::size_t kAppDataPathLength = 999;

}  // namespace

// Text, not paths: a line's rest is added to its root as written, so the judgement below sees
// where the whole text leads, climbing names and all.
AppDataRoots appDataRootsOf(const FolderLookup& folders) {
  return {folders.specialFolder(FolderRole::commonAppData), folders.specialFolder(FolderRole::localAppData),
          folders.specialFolder(FolderRole::roamingAppData)};
}

std::optional<AppDataFolder> appDataFolderFor(std::string_view line, const AppDataRoots& roots) {
  const std::array<std::pair<std::string_view, const std::string*>, 3> prefixes = {
      {{"ALL\\", &roots.all}, {"LOCAL\\", &roots.local}, {"ROAMING\\", &roots.roaming}}};
  for (const auto& [prefix, root] : prefixes) {
    if (!line.starts_with(prefix)) continue;
    const std::string_view rest = line.substr(prefix.size(), kAppDataPathLength);
    std::optional<Path> rootPath = Path::from(*root);
    if (rest.empty() || !rootPath) return std::nullopt;
    // A folder line may end in a backslash: the folder is compared and removed in its one form.
    return AppDataFolder{Path::make(*root + std::string(rest)), std::move(*rootPath)};
  }
  return std::nullopt;
}

InstallFolderFault appDataFolderFault(const AppDataFolder& folder, const FolderGuard& guard,
                                      const std::optional<Path>& sharedDataFolder) {
  using enum InstallFolderFault;
  const MadePath& made = folder.folder;
  if (!made.path) return made.refusal == PathRefusal::kDeviceName ? deviceName : notADrivePath;
  // The records and the uninstaller itself lie there. Told before the protected places, among
  // which the shared data folder is, as the nearer reason.
  if (inRecordsFolder(*made.path, sharedDataFolder, guard)) return recordFolder;
  if (!guard.allowsBelow(*made.path, folder.root)) return protectedPlace;
  if (!withinReach(made.path->text(), {})) return tooLong;
  return none;
}

}  // namespace core
