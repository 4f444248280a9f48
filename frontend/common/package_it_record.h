// "Package it!"'s whole check over a project record: its corrections made in the record, then the
// installer's own start-up check on the corrected record, on this machine.
#pragma once

#include <optional>

#include "core/services/file_system.h"
#include "frontend/common/package_it_corrections.h"
#include "frontend/project/project_record.h"

namespace frontend {

// The installer's own start-up check, on this machine, of the project as the save will write it.
std::optional<PackageItStop> installerRefusal(ProjectRecord project, const core::FileSystem& files);

// The checks in the window's order, each correction made in the record, then the
// installer's check on the corrected record.
RecordCheck checkRecordForPackaging(ProjectRecord& project, const core::FileSystem& files);

}  // namespace frontend
