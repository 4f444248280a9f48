// The installer's first start-up step: the package's setup files checked against
// its integrity list, and a refused package ended with one message.
#pragma once

#include <windows.h>

#include <string>

#include "core/formats/exit_codes.h"
#include "core/formats/settings_file.h"
#include "core/services/path.h"

namespace installer {

inline constexpr const char* kPackageRefused =
    "This installer was modified without authorization! Be sure you downloaded from the original "
    "source or from trusted sources! The installer will now close.";

// The exit code of an installer that refused its package.
inline constexpr unsigned kPackageRefusedExitCode = core::exit_codes::kPackageRefused;

struct PackageUnderCheck {
  core::Path packageRoot;
  const core::InstallerSettings& settings;
  HWND main = nullptr;       // the installer window, hidden when the package is refused
  std::string programTitle;  // caption of the message
};

// True when the package is accepted. When it is refused the window has been
// hidden and the message shown (and answered) before this returns false.
bool packageAccepted(const PackageUnderCheck& package);

// Returns only when the package is accepted; otherwise ends the program once the
// user has closed the message, before any other step or handler can run.
void check_package_integrity(const PackageUnderCheck& package);

}  // namespace installer
