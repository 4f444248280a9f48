// One run of install.exe apart from its window: what the welcome decisions came to, what the steps
// told, and the run's one ending. The quiet, the passive and the pages roads write into it and read
// their exit code, end page line and report from it; the window only shows what it holds.
#pragma once

#include <optional>
#include <string>

#include "core/formats/settings_file.h"
#include "core/services/run_report.h"
#include "installer/install_kind.h"
#include "installer/install_switches.h"

namespace installer {

// The license page comes before installing when the package has a license, except in an update of
// a package whose updates skip it. One rule for every road.
bool licenseShown(bool packageHasLicense, InstallKind kind, const core::InstallerSettings& settings);

// What one run came to, as its steps told it; the first that holds decides the ending.
struct RunFacts {
  bool refused = false;         // start-up refused the package or the system
  bool installStopped = false;  // stopped before placing anything: no record folder or entry
  bool anotherRunActive = false;
  std::optional<int> endedBeforeInstalling = std::nullopt;  // a run without a person ended by its welcome decisions
  bool installComplete = false;
  bool completedWithProblems = false;
};

// How a run ends, the same whichever face showed it.
struct RunEnding {
  int exitCode = 0;
  std::string endedLine;  // the report's "ended:" line, without its step name
  // The end page's line and the report's "left:" line of a completed install; empty otherwise.
  std::string endPageLine;
  std::string leftLine;
};

RunEnding runEnding(const RunFacts& facts, const std::string& appName, const std::string& installFolder);

class InstallSession {
 public:
  explicit InstallSession(core::RunReport& report) : report_(report) {}

  // A run without a person (/quiet, /passive): the switches answer the welcome page, every step
  // and question goes to the report, and nothing waits for a press.
  void runUnattended(InstallSwitches switches) { switches_.emplace(std::move(switches)); }
  bool unattended() const { return switches_.has_value(); }
  bool passive() const { return switches_ && switches_->passive; }
  const InstallSwitches& switches() const { return *switches_; }
  core::RunReport& report() { return report_; }

  // The install kind the run installs as, kept once its install starts: the entry it writes
  // itself would read as a repair afterwards.
  void installAs(InstallKind kind) { kind_ = kind; }
  std::optional<InstallKind> installingAs() const { return kind_; }

  // The welcome decisions ended the run before anything was written; `why` goes to the report.
  void endBeforeInstalling(int code, const std::string& why);

  RunFacts& facts() { return facts_; }
  const RunFacts& facts() const { return facts_; }

 private:
  core::RunReport& report_;
  std::optional<InstallSwitches> switches_;
  std::optional<InstallKind> kind_;
  RunFacts facts_;
};

}  // namespace installer
