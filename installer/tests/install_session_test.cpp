// One ending of a run from what its steps told, whichever face showed it, and the license rule that
// every road asks.
#include "installer/install_session.h"

#include <gtest/gtest.h>

#include "core/formats/exit_codes.h"

namespace installer {
namespace {

namespace codes = core::exit_codes;

// Each case gives the facts a run gathered and the code it must end with. A refusal outranks the
// code a run ended with before installing, and a complete install with problems ends as a failed
// step. Every ended line starts with its code, the end page line appears only after a complete
// install, and the left line only when problems remained.
TEST(RunEnding, TheFirstFactThatHoldsDecidesTheCodeAndTheLines) {
  struct Case {
    const char* outcome;
    RunFacts facts;
    int code;
  };
  const Case cases[] = {
      {"installed", {.installComplete = true}, codes::kDone},
      {"installed with a file not placed",
       {.installComplete = true, .completedWithProblems = true},
       codes::kStepFailed},
      {"left before installing", {}, codes::kNothingDone},
      {"package refused", {.refused = true}, codes::kPackageRefused},
      {"stopped before placing anything", {.installStopped = true}, codes::kStepFailed},
      {"another run", {.anotherRunActive = true}, codes::kAnotherRunActive},
      {"license not accepted", {.endedBeforeInstalling = codes::kLicenseNotAccepted}, codes::kLicenseNotAccepted},
      {"refused and told why",
       {.refused = true, .endedBeforeInstalling = codes::kSwitchRefused},
       codes::kPackageRefused},
  };
  for (const Case& c : cases) {
    const RunEnding ending = runEnding(c.facts, "Notes", "C:\\Apps\\Notes");
    EXPECT_EQ(ending.exitCode, c.code) << c.outcome;
    EXPECT_EQ(ending.endedLine.substr(0, ending.endedLine.find(' ')), std::to_string(c.code)) << c.outcome;
    EXPECT_EQ(ending.endPageLine,
              c.facts.installComplete ? "Notes was successfuly installed on: C:\\Apps\\Notes" : std::string())
        << c.outcome;
    EXPECT_EQ(ending.leftLine.empty(), !c.facts.completedWithProblems) << c.outcome;
  }
  // With problems, the left line says the app stays installed and how it can be removed.
  EXPECT_EQ(runEnding({.installComplete = true, .completedWithProblems = true}, "Notes", "C:\\Apps\\Notes").leftLine,
            "Notes stays installed with what could be placed, removable through its uninstall entry");
}

// The first argument says whether the package has a license: without one nothing is shown. With
// one, the setting " 1 " skips it for updates alone, and default settings show it for every kind.
TEST(RunEnding, OnlyAnUpdateMaySkipThePackagesLicense) {
  core::InstallerSettings skips;
  skips.updateIgnoresLicense = " 1 ";
  const core::InstallerSettings shows;
  for (const InstallKind kind : {InstallKind::firstInstall, InstallKind::repair, InstallKind::downgrade,
                                 InstallKind::editionUpgrade, InstallKind::update}) {
    EXPECT_EQ(licenseShown(true, kind, skips), kind != InstallKind::update) << static_cast<int>(kind);
    EXPECT_TRUE(licenseShown(true, kind, shows)) << static_cast<int>(kind);
    EXPECT_FALSE(licenseShown(false, kind, shows)) << static_cast<int>(kind);
  }
}

}  // namespace
}  // namespace installer
