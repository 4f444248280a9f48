// The real install.exe run from a package folder as the self-extractor runs
// it, every message it shows closed and kept, until it ends or time runs out.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "core/formats/integrity_list.h"
#include "frontend/packaging/tests/window_driver.h"

namespace installer::test {

struct InstallerRun {
  std::optional<DWORD> exitCode;  // none when it was still running and was ended
  std::string dialogs;            // one line per message closed
};

// Install (or the button an update or repair shows in its place), then Finish and Close on the end
// page with options, in the window of that caption; false when one of them was not reached.
bool installThroughTheEndPage(frontend::test::WindowDriver& driver, const std::string& windowCaption,
                              const std::string& action = "Install");

// Makes a package folder whole as the front end leaves it: the shared uninstaller, the integrity
// list of the sources and the installer, copied in after everything else is written.
void sealPackage(const std::string& folder, const core::IntegrityListSources& sources);

// Starts the package's install.exe in its folder, as the self-extractor does, with the package's
// switches; none (and a test failure) when it does not start.
std::optional<PROCESS_INFORMATION> startInstaller(const std::string& package, const std::string& switches = "");

// Runs the package's install.exe in its folder; `act` drives its window while it runs.
InstallerRun runInstaller(const std::string& package,
                          const std::function<void(frontend::test::WindowDriver&)>& act = {});

}  // namespace installer::test
