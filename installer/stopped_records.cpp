#include "installer/stopped_records.h"

#include <string>
#include <vector>

#include "core/formats/placed_list.h"
#include "core/formats/record_files.h"
#include "core/formats/setup_record_file.h"
#include "core/formats/shared_entries.h"
#include "core/formats/stopped_removals.h"
#include "installer/setup_record.h"

namespace installer {
namespace {

// An install writes its journal, then its entry, before it places anything: a folder without an
// entry whose journal names nothing placed was stopped in between.
bool unreachable(const core::FileSystem& files, const EngineRegistry& registry, const core::Path& folder,
                 const std::string& appName) {
  if (registry.keyExists(kUninstallRoot + appName)) return false;
  const std::optional<std::string> placed = files.readFile(folder / core::kPlacedListName).bytes;
  if (placed) {
    const core::PlacedList list = core::PlacedList::read(*placed);
    if (!list.files().empty() || !list.folders().empty()) return false;
  }
  const std::optional<std::string> record = files.readFile(folder / core::kSetupRecordName).bytes;
  return !record || core::installIncomplete(core::readSetupRecord(*record).record);
}

// Judged by what the listing shows; the listing cannot tell a record-named link from a folder, so
// the link is asked for before anything inside is touched.
void clearFolder(core::FileSystem& files, const std::function<bool(const core::Path&)>& isLink,
                 const core::Path& folder) {
  bool onlyFiles = true;
  files.listFolder(folder, [&](const core::ListedEntry& entry) {
    onlyFiles = !entry.isFolder;
    return onlyFiles;
  });
  if (onlyFiles) core::clearRecordFiles(files, folder, isLink);
}

}  // namespace

void clearUnreachableRecords(core::FileSystem& files, const EngineRegistry& registry,
                             const std::function<bool(const core::Path&)>& isLink, const core::Path& sharedDataFolder,
                             const std::optional<core::Path>& tempFolder) {
  std::vector<std::string> recordFolders;
  files.listFolder(sharedDataFolder, [&](const core::ListedEntry& entry) {
    if (entry.isFolder && core::namesRecordFolder(entry.name)) recordFolders.push_back(entry.name);
    return true;
  });
  for (const std::string& name : recordFolders) {
    const std::optional<core::Path> folder = sharedDataFolder.join(name);
    const std::string appName = name.substr(0, name.size() - core::kRecordFolderSuffix.size());
    if (folder && unreachable(files, registry, *folder, appName)) clearFolder(files, isLink, *folder);
  }
  const auto registered = [&](const std::string& appName) { return registry.keyExists(kUninstallRoot + appName); };
  core::finishStoppedRemovals({files, registered, isLink}, sharedDataFolder, tempFolder);
}

}  // namespace installer
