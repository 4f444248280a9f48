// Folder walks over the directory search: file and folder lists, folder sizes and the free
// space of a drive. Hidden and system entries are neither listed, counted nor entered; a listed
// name that no path holds is passed over.
#pragma once

#include <string>
#include <vector>

#include "core/services/path.h"

namespace core {

// Appends folder\name for each plain file matching one of the ";"-separated patterns, pattern by
// pattern in search order (a file matching two patterns comes twice).
void FindFilesInFolder(std::vector<Path>& files, const Path& folder, const std::string& patterns);

// FindFilesInFolder on the folder, then on each subfolder's whole tree in search order.
void FindFilesRecursive(std::vector<Path>& files, const Path& folder, const std::string& patterns);

// Appends the folder itself, then its subfolders depth first, each parent before its children.
void ListFoldersRecursive(std::vector<Path>& folders, const Path& folder);

// Total bytes of the folder's plain files and, when asked, of all its subfolders' files.
double FolderSize(const Path& folder, bool includeSubfolders);

// Free bytes of driveLetter + ":\" as decimal digits; "0" when the drive cannot be queried.
std::string DriveFreeSpace(const std::string& driveLetter);

}  // namespace core
