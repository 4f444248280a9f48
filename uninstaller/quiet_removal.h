// The removal without a person, "uninstall.exe -Name /quiet" or "/passive": the window's steps
// with the choices its welcome page makes by itself, no box shown (every question goes to the
// report, answered with its safe button), and an exit code of core/formats/exit_codes.h. /quiet
// makes no window; /passive shows the removal's progress alone.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/services/run_report.h"
#include "uninstaller/command_line.h"
#include "uninstaller/removal_display.h"
#include "uninstaller/removal_list.h"
#include "uninstaller/removal_ports.h"

namespace uninstaller {

// Runs the command, whose switches were given: refused ones end it before anything is touched.
// With "/report:" the report file is made first; one that cannot be made ends the run.
int runWithoutPerson(const UninstallCommand& command, Machine machine);

// The removal itself, its steps written to `report`; each step's record, as it ended, also to
// `records` when given. Shown on `display` when given, else nowhere.
int removeQuietly(const std::string& argument, Machine machine, core::RunReport& report,
                  std::vector<StepRecord>* records = nullptr, RemovalDisplay* display = nullptr);

// The report of any run: the file "/report:" names, made empty, or one that writes nowhere
// without it. Nothing when the file cannot be made or is no path: the run then ends with 5.
std::unique_ptr<core::RunReport> openRunReport(const std::optional<std::string>& file);

}  // namespace uninstaller
