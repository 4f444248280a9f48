/*
 * Names the set-aside folders and cleaner batches a removal makes, recognises them again by name,
 * and finishes removals that were stopped. finishStoppedRemovals first lists the shared data
 * folder and the temporary folder, then acts on each listed entry. A set-aside folder goes whole
 * only when it carries its mark and is not a link. A record folder's files are cleared only when
 * its application is no longer registered and the folder carries the removal mark. A batch is
 * deleted only when both its name and its text pass isCleanerBatch.
 */
#include "core/formats/stopped_removals.h"

#include <algorithm>
#include <vector>

#include "core/formats/cleaner_batch.h"
#include "core/formats/record_files.h"
#include "core/formats/shared_entries.h"

namespace core {
namespace {

constexpr std::string_view kSetAsidePrefix = "Appcleaner.";
constexpr std::string_view kBatchExtension = ".bat";

// Empty text fails, so "Appcleaner..2" is not a set-aside name.
bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The entries of a folder that pick takes, read before any of them goes.
std::vector<ListedEntry> entriesOf(const FileSystem& files, const Path& folder,
                                   const std::function<bool(const ListedEntry&)>& picked) {
  std::vector<ListedEntry> entries;
  files.listFolder(folder, [&](const ListedEntry& entry) {
    if (picked(entry)) entries.push_back(entry);
    return true;
  });
  return entries;
}

void finishSetAside(StoppedRemovalPorts ports, const Path& folder) {
  // A link never goes whole, even when the mark shows through it. An unmarked folder, or a link,
  // is removed only when empty. With no isLink given, the mark alone decides.
  if (!(ports.isLink && ports.isLink(folder)) && ports.files.anyFileExists(folder / kSetAsideMarkName))
    (void)ports.files.removeFolder(folder);
  else
    (void)ports.files.removeEmptyFolder(folder);
}

}  // namespace

std::string setAsideName(unsigned long runId, int attempt) {
  // Run id 4021, attempt 2 gives "Appcleaner.4021.2".
  return std::string(kSetAsidePrefix) + std::to_string(runId) + "." + std::to_string(attempt);
}

// "Appcleaner.4021.2" gives "Appcleaner.4021.2.bat" in the temporary folder.
std::string cleanerBatchName(std::string_view setAside) { return std::string(setAside) + std::string(kBatchExtension); }

bool namesSetAside(std::string_view name) {
  // The name must be longer than the prefix, and the prefix is compared with samePathName, the way
  // a path name is compared.
  if (name.size() <= kSetAsidePrefix.size() || !samePathName(name.substr(0, kSetAsidePrefix.size()), kSetAsidePrefix))
    return false;
  const std::string_view numbers = name.substr(kSetAsidePrefix.size());
  // The text splits at the first dot: "4021.2" passes, while "4021" (no dot) and "4021.2.3" ("2.3"
  // is not all digits) fail.
  const std::size_t dot = numbers.find('.');
  return dot != std::string_view::npos && allDigits(numbers.substr(0, dot)) && allDigits(numbers.substr(dot + 1));
}

bool namesCleanerBatch(std::string_view name) {
  // The extension comes off and the stem must itself be a set-aside name: "Appcleaner.4021.2.bat"
  // passes, "Appcleaner.4021.bat" fails.
  if (name.size() <= kBatchExtension.size()) return false;
  const std::size_t stem = name.size() - kBatchExtension.size();
  return samePathName(name.substr(stem), kBatchExtension) && namesSetAside(name.substr(0, stem));
}

void finishStoppedRemovals(StoppedRemovalPorts ports, const Path& sharedDataFolder,
                           const std::optional<Path>& tempFolder) {
  // Only folders are taken; a file with such a name is left alone.
  const std::vector<ListedEntry> shared = entriesOf(ports.files, sharedDataFolder, [](const ListedEntry& entry) {
    return entry.isFolder && (namesSetAside(entry.name) || namesRecordFolder(entry.name));
  });
  for (const ListedEntry& entry : shared) {
    // An entry whose name will not join below the folder is skipped.
    const std::optional<Path> folder = sharedDataFolder.join(entry.name);
    if (!folder) continue;
    if (namesSetAside(entry.name)) {
      finishSetAside(ports, *folder);
      continue;
    }
    // The filter above guarantees the ".s" ending here, so "Notes.s" gives "Notes".
    const std::string appName = entry.name.substr(0, entry.name.size() - kRecordFolderSuffix.size());
    // A returned uninstall entry means a later install owns the folder, and a missing mark means
    // no removal began; either one keeps the files.
    if (!ports.registered(appName) && ports.files.anyFileExists(*folder / kRemovalMarkName))
      clearRecordFiles(ports.files, *folder, ports.isLink);
  }
  // Without a temporary folder, only the shared data folder is finished.
  if (!tempFolder) return;
  const std::vector<ListedEntry> batches = entriesOf(ports.files, *tempFolder, [](const ListedEntry& entry) {
    return !entry.isFolder && namesCleanerBatch(entry.name);
  });
  for (const ListedEntry& entry : batches) {
    const std::optional<Path> batch = tempFolder->join(entry.name);
    // A batch whose path will not join or whose file cannot be read is left in place.
    const std::optional<std::string> text = batch ? ports.files.readFile(*batch).bytes : std::nullopt;
    if (text && isCleanerBatch(*text, entry.name)) (void)ports.files.deleteFile(*batch);
  }
}

}  // namespace core
