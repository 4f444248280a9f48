#include "core/services/dir_recurse.h"

#include <windows.h>

#include "core/services/directory_search.h"
#include "core/services/free_space_text.h"
#include "core/services/message_pump.h"
#include "core/services/folder_text.h"
#include "core/services/path.h"

namespace core {
namespace {

// The subfolders of a normalised folder, in search order; the search of this folder is
// finished before any of them is entered.
std::vector<std::string> subfolders(const std::string& folder) {
  std::vector<std::string> names;
  listEntries(entriesPattern(folder), true, [&names](const ListedEntry& entry) {
    if (entry.isFolder && !isDotsOnlyName(entry.name)) names.push_back(entry.name);
    return true;
  });
  return names;
}

}  // namespace

void FindFilesInFolder(std::vector<std::string>& files, const std::string& folder, const std::string& patterns) {
  const std::string normalized = NormalizePath(folder);
  for (const std::string& pattern : splitPatterns(patterns)) {
    listEntries(closedFolderText(normalized) + pattern, false, [&](const ListedEntry& entry) {
      files.push_back(joinedPathText(normalized, entry.name));
      return true;
    });
  }
}

void FindFilesRecursive(std::vector<std::string>& files, const std::string& folder, const std::string& patterns) {
  const std::string normalized = NormalizePath(folder);
  FindFilesInFolder(files, normalized, patterns);
  runPendingMessages();
  for (const std::string& name : subfolders(normalized)) {
    FindFilesRecursive(files, joinedPathText(normalized, name), patterns);
  }
}

void ListFoldersRecursive(std::vector<std::string>& folders, const std::string& folder) {
  const std::string normalized = NormalizePath(folder);
  folders.push_back(normalized);
  runPendingMessages();
  for (const std::string& name : subfolders(normalized)) {
    ListFoldersRecursive(folders, joinedPathText(normalized, name));
  }
}

double FolderSize(const std::string& folder, bool includeSubfolders) {
  const std::string normalized = NormalizePath(folder);
  // Whole 64-bit lengths: files of 4 GiB and more count in full.
  double total = 0;
  listEntries(closedFolderText(normalized) + "*.*", false, [&total](const ListedEntry& entry) {
    total += static_cast<double>(entry.size);
    return true;
  });
  if (!includeSubfolders) return total;
  runPendingMessages();
  for (const std::string& name : subfolders(normalized)) {
    total += FolderSize(joinedPathText(normalized, name), true);
  }
  return total;
}

std::string DriveFreeSpace(const std::string& driveLetter) {
  QuietDriveErrors quiet;
  DWORD sectorsPerCluster = 0;
  DWORD bytesPerSector = 0;
  DWORD freeClusters = 0;
  DWORD totalClusters = 0;
  if (!GetDiskFreeSpaceA((driveLetter + ":\\").c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters,
                         &totalClusters)) {
    return "0";
  }
  return freeBytesText(sectorsPerCluster, freeClusters, bytesPerSector);
}

}  // namespace core
