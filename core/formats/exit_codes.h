// One table of exit codes for install.exe, uninstall.exe and the package that starts
// install.exe, with what each means in a run's report: a deployment tool reads any of the
// three alike. A run never ends with kDone for work it did not do. Header only, so that the
// self-extractor, which links nothing of ours, takes its codes from here too.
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

// The program whose report says how its run ended.
enum class Reporter { install, removal };

// What each code means in a report's "ended" line; nullptr where that program never ends with it.
struct Meaning {
  int code;
  const char* install;
  const char* removal;
};

inline constexpr Meaning kMeanings[] = {
    {kDone, "installed", "everything removed"},
    {kPackageRefused, "the package is damaged, changed or refused", nullptr},
    {kNothingDone, "ended without installing",
     "nothing removed: the application, its record or its uninstall entry cannot be read, or the removal was not "
     "started"},
    {kSwitchRefused, "a switch, its value or the install folder is refused; nothing was written",
     "a switch or the report file is refused: nothing removed"},
    {kBlockedByProgram, "a running program blocks the install; nothing was written",
     "a running program of the application blocks the removal: nothing removed"},
    {kStepFailed, "a step failed; what was done is taken back or left removable",
     "a step failed: what it did not remove stays, with the uninstall entry and the record"},
    {kLicenseNotAccepted, "the package has a license and /acceptlicense was not given; nothing was written", nullptr},
    {kRemovedButSomethingStays, nullptr, "removed, but something stays, as the lines above say"},
    {kAnotherRunActive, "another installation or removal is running; nothing was written",
     "another installation or removal is running: nothing removed"},
};

// The meaning `reporter` gives `code`, or nullptr for a code it never ends with.
constexpr const char* meaningOf(int code, Reporter reporter) {
  for (const Meaning& meaning : kMeanings)
    if (meaning.code == code) return reporter == Reporter::install ? meaning.install : meaning.removal;
  return nullptr;
}

}  // namespace core::exit_codes
