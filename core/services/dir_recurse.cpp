/*
 * Walks folder trees through listEntries to collect matching files or folders, sum file sizes, and
 * report a drive's free space. Each walk lists one folder's subfolders into a vector before it
 * descends, so that folder's search ends before any deeper search starts. Walks go depth first,
 * and runPendingMessages runs once for each folder entered.
 */
#include "core/services/dir_recurse.h"

#include <windows.h>

#include <optional>
#include <vector>

#include "core/services/directory_search.h"
#include "core/services/free_space_text.h"
#include "core/services/message_pump.h"
#include "core/services/folder_text.h"
#include "core/services/path.h"
#include "core/services/path_text.h"

namespace core {
namespace {

// The subfolders of a folder, in search order; the search of this folder is finished before any
// of them is entered. A name Windows listed that no path holds is passed over.
std::vector<Path> subfolders(const Path& folder) {
  std::vector<Path> found;
  listEntries(entriesPattern(folder), true, [&](const ListedEntry& entry) {
    // To the search, the "." and ".." entries are folders; without this test the walk would enter
    // them again.
    if (!entry.isFolder || isDotsOnlyName(entry.name)) return true;
    if (const auto subfolder = folder.join(entry.name)) found.push_back(*subfolder);
    return true;
  });
  return found;
}

// Each pattern is a separate search, so the results come pattern by pattern. Folders are left out
// even when they match, so "*.*" yields only files.
void findFilesIn(std::vector<Path>& files, const Path& folder, const std::vector<std::string>& patterns) {
  for (const std::string& pattern : patterns) {
    listEntries(closedFolderText(folder.text()) + pattern, false, [&](const ListedEntry& entry) {
      if (const auto file = folder.join(entry.name)) files.push_back(*file);
      return true;
    });
  }
}

// This folder's files come before those of any subfolder, and each subfolder's whole tree comes
// before the next subfolder.
void findFilesBelow(std::vector<Path>& files, const Path& folder, const std::vector<std::string>& patterns) {
  findFilesIn(files, folder, patterns);
  runPendingMessages();
  for (const Path& subfolder : subfolders(folder)) findFilesBelow(files, subfolder, patterns);
}

// The starting folder is left out here. Each subfolder is pushed just before its own subtree: for
// a\b\c this appends a\b and then a\b\c.
void listFoldersBelow(std::vector<Path>& folders, const Path& folder) {
  runPendingMessages();
  for (const Path& subfolder : subfolders(folder)) {
    folders.push_back(subfolder);
    listFoldersBelow(folders, subfolder);
  }
}

}  // namespace

// The sum is a double, which is exact up to 2^53 bytes; a larger total is rounded.
double FolderSize(const Path& folder, bool includeSubfolders) {
  // Whole 64-bit lengths: files of 4 GiB and more count in full.
  double total = 0;
  listEntries(closedFolderText(folder.text()) + "*.*", false, [&total](const ListedEntry& entry) {
    total += static_cast<double>(entry.size);
    return true;
  });
  // A single-level size returns here, so runPendingMessages is never called for it.
  if (!includeSubfolders) return total;
  runPendingMessages();
  for (const Path& subfolder : subfolders(folder)) total += FolderSize(subfolder, true);
  return total;
}

void FindFilesInFolder(std::vector<Path>& files, const Path& folder, const std::string& patterns) {
  findFilesIn(files, folder, splitPatterns(patterns));
}

void FindFilesRecursive(std::vector<Path>& files, const Path& folder, const std::string& patterns) {
  findFilesBelow(files, folder, splitPatterns(patterns));
}

void ListFoldersRecursive(std::vector<Path>& folders, const Path& folder) {
  folders.push_back(folder);
  listFoldersBelow(folders, folder);
}

std::string DriveFreeSpace(const std::string& driveLetter) {
  QuietDriveErrors quiet;
  DWORD sectorsPerCluster = 0;
  DWORD bytesPerSector = 0;
  DWORD freeClusters = 0;
  DWORD totalClusters = 0;
  // Only a one-character letter is tried as a drive root; "C:" or "" gives "0" without any disk
  // query.
  const std::optional<Path> root = driveLetter.size() == 1 ? Path::driveRoot(driveLetter[0]) : std::nullopt;
  if (!root ||
      !GetDiskFreeSpaceA(root->text().c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters)) {
    return "0";
  }
  return freeBytesText(sectorsPerCluster, freeClusters, bytesPerSector);
}

}  // namespace core
