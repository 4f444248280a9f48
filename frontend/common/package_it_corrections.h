// "Package it!"'s checks over a project record, each correction made in the record: written
// once, for the main window, which then shows the corrected record, and for builds without one.
#pragma once

#include <optional>

#include "frontend/common/package_checks.h"
#include "frontend/project/project_record.h"

namespace frontend {

PackageItFields packageItFieldsOf(const ProjectRecord& project);

struct RecordCheck {
  bool anyFileDropped = false;  // the any-file was not found: warned, the field emptied, the checks went on
  std::optional<PackageItStop> stop{};
  PackageItFields fields;  // as the messages name them
};

// The checks in the window's order, each correction made in the record; the installer's own
// start-up check is not among them.
RecordCheck correctForPackaging(ProjectRecord& project, const FileProbe& fileExists);

}  // namespace frontend
