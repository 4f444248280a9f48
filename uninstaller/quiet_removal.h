// The removal without a person, "uninstall.exe -Name /quiet": the window's steps with the
// choices its welcome page makes by itself, no window made and no box shown (every question goes
// to the report, answered with its safe button), and an exit code of core/formats/exit_codes.h.
#pragma once

#include <string>
#include <vector>

#include "core/services/run_report.h"
#include "uninstaller/command_line.h"
#include "uninstaller/removal_list.h"
#include "uninstaller/removal_ports.h"

namespace uninstaller {

// Runs the command, whose switches were given: refused ones end it before anything is touched.
// With "/report:" the report file is made first; one that cannot be made ends the run.
int runWithoutPerson(const UninstallCommand& command, Machine machine);

// The removal itself, its steps written to `report`; each step's record, as it ended, also to
// `records` when given.
int removeQuietly(const std::string& argument, Machine machine, core::RunReport& report,
                  std::vector<StepRecord>* records = nullptr);

}  // namespace uninstaller
