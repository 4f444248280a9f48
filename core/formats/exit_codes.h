// One table of exit codes for install.exe, uninstall.exe and the package that starts
// install.exe (the self-extractor keeps its own copy of 1 to 3): a deployment tool reads any
// of the three alike. A run never ends with kDone for work it did not do.
#pragma once

namespace core::exit_codes {

inline constexpr int kDone = 0;
// The package is damaged, changed or refused by its own checks.
inline constexpr int kPackageRefused = 1;
// The self-extractor's: unpacking failed, or install.exe could not be started.
inline constexpr int kUnpackFailed = 2;
inline constexpr int kInstallerNotStarted = 3;
// install.exe ended without installing; uninstall.exe removed nothing (its record or
// entry cannot be read).
inline constexpr int kNothingDone = 4;
// A switch, its value or the install folder it names is refused: nothing was written.
inline constexpr int kSwitchRefused = 5;
// A running program blocks the install or removal: nothing was written.
inline constexpr int kBlockedByProgram = 6;
// A step failed: what was done is taken back, or left removable.
inline constexpr int kStepFailed = 7;
// The package has a license and the run did not accept it: nothing was written.
inline constexpr int kLicenseNotAccepted = 8;
// uninstall.exe removed the application, but something stays.
inline constexpr int kRemovedButSomethingStays = 9;
// Another install or removal runs on the machine: nothing was written. Deployment tools know the
// number and try again later.
inline constexpr int kAnotherRunActive = 1618;

}  // namespace core::exit_codes
