/*
 * Lists every file an install puts in a record folder, and clears those files from a folder that
 * nothing leads to. clearRecordFiles takes the names from recordFileNames, adds any file still
 * under a placing name, and deletes each one that exists. It then removes the folder only if it is
 * left empty, so files it does not know keep the folder in place.
 */
#include "core/formats/record_files.h"

#include "core/formats/package_lists.h"
#include "core/formats/placed_list.h"
#include "core/formats/setup_record_file.h"
#include "core/formats/shared_entries.h"
#include "core/services/file_names.h"

namespace core {

std::vector<std::string> recordFileNames(std::string_view anyFileName) {
  std::vector<std::string> names;
  for (const char* journal : {kSetupRecordName, kPlacedListName}) {
    names.emplace_back(journal);
    // Each journal's replacement is listed too, since it is left behind when a replace stops
    // before its rename.
    names.push_back(std::string(journal) + kReplacementSuffix);
  }
  for (const char* name : {kLogoName, kRegistryValuesName, kUninstallIntroName, kUninstallEndName,
                           kBackgroundPictureName, kChosenPacksName, kUpdateServiceRecordName, kRemovalMarkName})
    names.emplace_back(name);
  // A package list is cleared only when the removal takes something back from it.
  for (const PackageList* list : kPackageLists)
    if (list->takenBack != TakenBack::nothing) names.emplace_back(list->file);
  // The any-file is listed only when it is a plain name, so the clearing stays inside the folder.
  if (isPlainName(anyFileName)) names.emplace_back(anyFileName);
  return names;
}

void clearRecordFiles(FileSystem& files, const Path& folder, const std::function<bool(const Path&)>& isLink) {
  // A link in the folder's place is removed as a link alone, and the function returns before
  // anything is read through it.
  if (isLink && isLink(folder)) {
    (void)files.removeEmptyFolder(folder);
    return;
  }
  const std::string anyFile =
      readSetupRecord(files.readFile(folder / kSetupRecordName).bytes.value_or("")).record.anyFileName;
  std::vector<Path> cleared;
  for (const std::string& name : recordFileNames(anyFile))
    if (const std::optional<Path> file = folder.join(name)) cleared.push_back(*file);
  // A record file an install was killed while writing stays under its placing name.
  files.listFolder(folder, [&](const ListedEntry& entry) {
    if (const std::optional<Path> file = folder.join(entry.name); file && !entry.isFolder && isPlacingName(entry.name))
      cleared.push_back(*file);
    return true;
  });
  for (const Path& file : cleared)
    if (files.anyFileExists(file)) (void)files.deleteFile(file);
  (void)files.removeEmptyFolder(folder);
}

}  // namespace core
