// The programs that must not run while the installer copies files: the shared
// uninstaller and the application itself, looked for among the running processes.
#pragma once

#include <string>
#include <string_view>

#include "core/formats/settings_file.h"
#include "installer/install_kind.h"
#include "installer/welcome_page.h"

namespace installer {

inline constexpr const char* kUninstallerExe = "uninstall.exe";

class ProcessProbe {
 public:
  virtual ~ProcessProbe() = default;
  // True when a running process's main module has this base name, in any case.
  virtual bool IsProcessRunning(const std::string& exeName) const = 0;
};

// Whole names of equal length, compared in upper case: "myuninstall.exe" is
// not "uninstall.exe", "UNINSTALL.EXE" is.
bool processNameMatches(std::string_view exeName, std::string_view moduleBaseName);

// True when nothing blocks; the install-kind decision has then run. While a
// blocking program runs the path, Browse and the action button are disabled
// and the notice says which program to close; an unattended update ends.
bool GetProcesses(const core::InstallerSettings& settings, const ProcessProbe& processes,
                  const InstalledCopy& installed, WelcomePage& page);

}  // namespace installer
