// Writes a project record whole into its folder: project file, settings,
// lists, texts, folder icon, integrity list.
#pragma once

#include <cstdint>
#include <optional>

#include "core/services/file_system.h"
#include "frontend/project/command_starter.h"
#include "frontend/project/front_end.h"
#include "frontend/project/project_record.h"

namespace frontend {

// Every file of the project up to its texts; each failure stops the writing.
// The system error of the step that failed, nullopt when all were written. The
// run's package name is set from the settings written.
std::optional<std::uint32_t> writeProject(core::FileSystem& files, const ProjectRecord& project,
                                          FrontEndValues& values);

// The folder icon with its attributes (the command goes through startCommand)
// and the integrity list: the system error of the step that failed, nullopt when
// all were done. An earlier save's folder icon is kept as it is.
std::optional<std::uint32_t> finishProject(core::FileSystem& files, const ProjectRecord& project,
                                           const FrontEndValues& values, const CommandStarter& startCommand);

}  // namespace frontend
