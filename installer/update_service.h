// Run at startup and the update service as text: the Run value, the update
// service's entry and task definition, the schtasks command line and the
// application's own "zuvo.cfg".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/formats/registry_names.h"
#include "core/services/path.h"

namespace installer {

inline constexpr const char* kMachineRunKey = core::registry_names::kMachineRunCapitalsPrefix;
inline constexpr const char* kUserRunKey = core::registry_names::kUserRunCapitalsPrefix;

// The Run key for all users (runAtStartupAllUsers 1) or the current one.
std::string startupRunKey(const std::string& runAtStartupAllUsers);

// The quoted main executable, then a blank and the arguments when there are any; nothing when
// the executable's name would leave the install folder.
std::optional<std::string> startupRunData(const core::Path& installFolder, const std::string& mainExecutable,
                                          const std::string& startupArguments);

// The task definition (Task Scheduler 1.2), lines ended by CR LF; the calendar
// trigger starts at 19:<minuteTens><minuteUnits>.
std::string updateTaskXml(int minuteTens, int minuteUnits, const std::string& userName,
                          const core::Path& sharedDataFolder);

std::string schtasksCommand(const core::Path& systemFolder, const core::Path& taskXml);

// The record folder's zuvo.cfg: the package's first three lines, then the previous
// answer when it is not blank, else " 1 " (always ask) or " 0 ".
std::string zuvoRecordText(std::string_view packageZuvoCfg, const std::optional<std::string>& previousAnswer,
                           bool askBeforeUpdating);

// The fourth line of a record folder's zuvo.cfg; empty when it has none.
std::string previousAnswer(std::string_view recordZuvoCfg);

}  // namespace installer
