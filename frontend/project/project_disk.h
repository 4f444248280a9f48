// What a save takes from the project folder itself rather than from the window: the lists it
// rebuilds (the fonts, the application's files and folders) and the size of those files. The
// save and "Package it!" read them through these, so the check sees the lists the save writes.
#pragma once

#include <string>
#include <vector>

#include "core/formats/package_lists.h"
#include "core/services/file_system.h"
#include "core/services/path.h"
#include "frontend/project/project_record.h"

namespace frontend {

// The entries of a list a save rebuilds, as the project folder holds them now (hidden and system
// entries left out, as a directory search leaves them); nothing for another list.
std::vector<std::string> listOnDisk(const core::Path& projectFolder, const core::PackageList& list,
                                    const core::FileSystem& files);

// The record as a save writes it: the lists a save rebuilds taken from the disk, the size of the
// application's files, "just run" off and clean-it-all off where it would empty a user folder.
ProjectRecord recordAsSaved(ProjectRecord project, const core::FileSystem& files);

}  // namespace frontend
