// A package installed on a stand-in machine by one road of the installer's: the real disk of a
// fixture folder, and stand-ins for the registry, processes, fonts and shortcuts, so that nothing
// outside the folder changes. Each road's run is kept for comparing with the others'.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/formats/settings_file.h"
#include "core/services/step_list.h"
#include "installer/install_session.h"
#include "installer/main.h"
#include "installer/tests/fake_installer.h"

namespace installer::test {

// What a road's run came to.
struct StandInRun {
  std::vector<core::StepOutcome> steps;
  RunEnding ending;
  bool installComplete = false;
  std::string installPath;
  bool insideInstallRoot = false;  // the install path lies in the run's own folder
  bool filesPlaced = false;        // the package's file below its folder was placed
};

// The package has files, a folder, a start menu shortcut and the run at startup ticked by default,
// and no license unless `shape` gives it one; `shape` may change its settings and its folder
// (`root`) before its integrity list is written, and `arrange` the machine around the folder it
// installs into by default; what `arrange` returns is held until the run has ended. `drive` runs
// it through one road.
struct StandInPackage {
  std::string name;
  std::function<void(core::InstallerSettings& settings, const std::string& root)> shape = {};
  std::function<std::shared_ptr<void>(FakeMachine& machine, const std::string& installFolder)> arrange = {};
};
StandInRun runOnStandIn(const StandInPackage& package, const std::function<void(main&)>& drive);

}  // namespace installer::test
