// The main window's side of "Package it!": the record its checks corrected, and the page and
// field a failed check leaves the author at, shown in the controls that hold them.
#pragma once

#include <optional>
#include <string>

#include "frontend/common/package_it_place.h"
#include "frontend/project/project_record.h"

namespace frontend {

class mainfrm;

// The window shows the record as the checks corrected it: the main-executable switch first,
// whose own rule takes along what hangs on it, then each setting the controls hold otherwise.
void showCheckedRecord(mainfrm& window, const ProjectRecord& checked);

// Brings the page to the front and gives the field the focus with its caret
// placed; for the application-data list, the line equal to refusedLine is selected.
void showPackageItPlace(mainfrm& window, MainWindowPage page, PackageItField field, CaretPlace caret,
                        const std::optional<std::string>& refusedLine);

}  // namespace frontend
