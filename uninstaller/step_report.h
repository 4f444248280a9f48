// What a removal's report says: the same lines after a run with pages as after one without a
// person, told from what each step recorded as it ended.
#pragma once

#include <string>

#include "core/services/run_report.h"
#include "uninstaller/removal_list.h"

namespace uninstaller {

inline constexpr char kGuardMessage[] =
    "This uninstaller is damaged and it was stopped to prevent damages to the system. The configuration files were "
    "changed or hacked. Be sure you downloaded the installer from trusted sources.";

// What the step left, as the end page tells it, each guard's refusal as its message does; then
// what it removed or left of what it was to remove.
void reportStep(const StepRecord& record, core::RunReport& report);

}  // namespace uninstaller
