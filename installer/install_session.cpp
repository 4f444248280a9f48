/*
 * Turns what a run gathered into its exit code, report line and end page lines, and notes an early
 * ending. The license rule is kept here so every road applies it alike.
 */
#include "installer/install_session.h"

#include "core/formats/exit_codes.h"
#include "core/formats/numbers.h"
#include "installer/quiet_install.h"

namespace installer {

namespace codes = core::exit_codes;

bool licenseShown(bool packageHasLicense, InstallKind kind, const core::InstallerSettings& settings) {
  // The license is skipped only in an update whose updateIgnoresLicense has a nonzero
  // numericValue. Every other kind shows it whenever the package has one.
  return packageHasLicense && (kind != InstallKind::update || core::numericValue(settings.updateIgnoresLicense) == 0);
}

namespace {

// The order sets precedence. Example: a run both refused and complete still exits with
// kPackageRefused.
int exitCodeOf(const RunFacts& facts) {
  if (facts.refused) return codes::kPackageRefused;
  if (facts.installStopped) return codes::kStepFailed;
  if (facts.anotherRunActive) return codes::kAnotherRunActive;
  if (facts.endedBeforeInstalling) return *facts.endedBeforeInstalling;
  if (!facts.installComplete) return codes::kNothingDone;
  return facts.completedWithProblems ? codes::kStepFailed : codes::kDone;
}

}  // namespace

RunEnding runEnding(const RunFacts& facts, const std::string& appName, const std::string& installFolder) {
  RunEnding ending;
  ending.exitCode = exitCodeOf(facts);
  ending.endedLine = std::to_string(ending.exitCode) + " " + exitMeaning(ending.exitCode);
  if (!facts.installComplete) return ending;
  // Only a completed install gets end page and "left:" lines.
  ending.endPageLine = appName + " was successfuly installed on: " + installFolder;
  if (facts.completedWithProblems)
    ending.leftLine = appName + " stays installed with what could be placed, removable through its uninstall entry";
  return ending;
}

void InstallSession::endBeforeInstalling(int code, const std::string& why) {
  facts_.endedBeforeInstalling = code;
  report_.add(code == codes::kSwitchRefused ? core::ReportedStep::refused : core::ReportedStep::failed, why);
}

}  // namespace installer
