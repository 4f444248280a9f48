// The package's own texts as a save of the project writes them, so the front end can ask the
// installer's start-up check about a project before anything is saved or built.
#pragma once

#include "core/formats/package_entries.h"
#include "core/services/file_system.h"
#include "frontend/project/project_record.h"

namespace frontend {

// The settings and every list as the save writes them into the project folder; the packs, which
// the save keeps as they are, as the folder holds them, each with the files of its folder.
core::PackageTexts packagedTexts(const ProjectRecord& project, const core::FileSystem& files);

}  // namespace frontend
