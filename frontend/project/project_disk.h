// What a save takes from the project folder itself rather than from the window: the fonts, the
// application's files and folders and their size. The save and "Package it!" read it through
// this one walk, so the check sees the lists the save writes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/file_system.h"
#include "frontend/project/project_record.h"

namespace frontend {

// A fonts-folder entry is listed when its last three characters, lower-cased, are "otf", "ttf",
// "fon" or "fnt"; folders count as well.
bool isFontEntry(const std::string& name);

// The project folder's "fonts", "files" and its tree, as a directory search sees them (hidden and
// system entries left out).
struct ProjectDisk {
  std::vector<std::string> fonts;      // the font entries of "fonts"
  std::vector<std::string> files;      // below "files": a folder's files before those of its subfolders
  std::vector<std::string> folders;    // below "files": each folder before the folders inside it
  std::uint64_t applicationBytes = 0;  // the files' sizes added up
};
ProjectDisk readProjectDisk(const std::string& projectFolder, const core::FileSystem& files);

// True for the lists a save rebuilds from the disk rather than takes from the window.
bool rebuiltAtSave(std::string_view listFile);

// The record as a save writes it: the lists the save rebuilds taken from the disk, the size of the
// application's files, "just run" off and clean-it-all off where it would empty a user folder.
ProjectRecord recordAsSaved(ProjectRecord project, const core::FileSystem& files);

}  // namespace frontend
