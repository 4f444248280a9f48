// "Package it!"'s checks over a project record: the fields they read, the
// installer's own start-up check, and, for builds without a window, the whole
// check with its corrections made in the record as the window makes them.
#pragma once

#include <optional>

#include "core/services/file_system.h"
#include "frontend/project/project_record.h"
#include "frontend/common/package_checks.h"

namespace frontend {

PackageItFields packageItFieldsOf(const ProjectRecord& project);

// The installer's own start-up check, on this machine, of the project as the save will write it.
std::optional<PackageItStop> installerRefusal(ProjectRecord project, const core::FileSystem& files);

struct RecordCheck {
  bool anyFileDropped = false;  // the any-file was not found: warned, the field emptied, the checks went on
  std::optional<PackageItStop> stop{};
  PackageItFields fields;  // as the messages name them
};

// The checks in the window's order, each correction made in the record, then the
// installer's check on the corrected record.
RecordCheck checkRecordForPackaging(ProjectRecord& project, const core::FileSystem& files);

}  // namespace frontend
