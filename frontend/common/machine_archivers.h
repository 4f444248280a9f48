// The archivers on this machine to build with, as the packaging options and the console build
// both find them.
#pragma once

#include "core/services/file_system.h"
#include "frontend/common/archiver_offer.h"
#include "frontend/project/front_end.h"

namespace frontend {

ArchiverPresence machineArchivers(const FrontEndValues& values, const core::FileSystem& files);

}  // namespace frontend
