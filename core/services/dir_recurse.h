// Folder walks over the directory search: file and folder lists, folder sizes and the free
// space of a drive. Hidden and system entries are neither listed, counted nor entered; a folder
// text that is no path (relative or empty) is walked as a missing folder.
#pragma once

#include <string>
#include <vector>

#include "core/services/path.h"
#include "core/services/path_text.h"

namespace core {

// Appends folder\name for each plain file matching one of the ";"-separated patterns, pattern by
// pattern in search order (a file matching two patterns comes twice).
void FindFilesInFolder(std::vector<std::string>& files, const std::string& folder, const std::string& patterns);

// FindFilesInFolder on the folder, then on each subfolder's whole tree in search order.
void FindFilesRecursive(std::vector<std::string>& files, const std::string& folder, const std::string& patterns);

// Appends the folder itself (normalised, no trailing "\"), then its subfolders depth first,
// each parent before its children.
void ListFoldersRecursive(std::vector<std::string>& folders, const std::string& folder);

// Total bytes of the folder's plain files and, when asked, of all its subfolders' files.
double FolderSize(const Path& folder, bool includeSubfolders);
double FolderSize(const std::string& folder, bool includeSubfolders);

// Free bytes of driveLetter + ":\" as decimal digits; "0" when the drive cannot be queried.
std::string DriveFreeSpace(const std::string& driveLetter);

}  // namespace core
