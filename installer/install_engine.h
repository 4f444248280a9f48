// The port through which the wizard hands the installation over: the engine runs
// its stages and ends with the end buttons, and the end page's buttons run its
// closing steps.
#pragma once

#include <vector>

#include "core/services/run_report.h"
#include "core/services/step_list.h"

namespace installer {

class InstallEngine {
 public:
  virtual ~InstallEngine() = default;
  // From the first stage to the end buttons (or an automatic finish).
  virtual void start_installation() = 0;
  // The MSI logs are read when msitimer fires, 2000 ms after the MSI stage.
  virtual void msitimer_Timer() = 0;
  // The settings-set rows of the end page.
  virtual void show_settings_sets() = 0;
  // The end buttons' closing steps, in their order: setup record, run at
  // startup, settings sets, update service.
  virtual void runClosingSteps() = 0;
  // What could not be done, in the stages or the closing steps.
  virtual bool completedWithProblems() const { return false; }
  // What the installation placed and registered, for a run's report.
  virtual void reportInstalled(core::RunReport&) const {}
  // Each step that has run, the install's then the closing steps', with its outcome.
  virtual std::vector<core::StepOutcome> stepOutcomes() const { return {}; }
};

}  // namespace installer
