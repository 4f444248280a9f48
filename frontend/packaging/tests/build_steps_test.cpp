// The package build's ending, decided from the outcomes its steps recorded: whether the package
// stands, and the message that names where and why it failed.
#include "frontend/packaging/build_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frontend {
namespace {

using core::StepState;

// Every step done, as a sound build with signing records them.
std::vector<core::StepOutcome> allDone() {
  std::vector<core::StepOutcome> outcomes;
  for (const BuildStep* step : kBuildSteps)
    outcomes.push_back({.name = step->name, .state = StepState::done, .why = {}});
  return outcomes;
}

// The outcomes up to the step named, which ends with `state` and `why`.
std::vector<core::StepOutcome> endingAt(const BuildStep& last, StepState state, std::vector<std::string> why = {}) {
  std::vector<core::StepOutcome> outcomes = allDone();
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    if (outcomes[i].name != last.name) continue;
    outcomes.resize(i + 1);
    outcomes.back().state = state;
    outcomes.back().why = std::move(why);
    break;
  }
  return outcomes;
}

std::vector<core::StepOutcome> withoutSigning(std::vector<core::StepOutcome> outcomes) {
  for (core::StepOutcome& outcome : outcomes)
    if (outcome.name == kProgramsSigned.name || outcome.name == kPackageSigned.name) outcome.state = StepState::skipped;
  return outcomes;
}

TEST(BuildEnding, TheEndingFollowsTheStepsOutcomes) {
  struct Case {
    const char* what;
    std::vector<core::StepOutcome> outcomes;
    BuildEnd end;
    std::string message;
  };
  const std::string kept = ".\r\nThe previous package, if any, was left in place.";
  const Case cases[] = {
      {"all done", allDone(), BuildEnd::built, ""},
      {"all done without signing", withoutSigning(allDone()), BuildEnd::built, ""},
      {"not held", endingAt(kProjectHeld, StepState::failed, {"another build of this project is running"}),
       BuildEnd::failed, "The package could not be built: another build of this project is running" + kept},
      // The save told the author itself: no second message.
      {"save unfinished", endingAt(kProjectSaved, StepState::failed, {"the save ended unfinished"}), BuildEnd::unsaved,
       ""},
      // A step without a line of its own fails at the line shown before it.
      {"project checked", endingAt(kProjectChecked, StepState::failed, {"no project is open"}), BuildEnd::failed,
       "The package could not be built at \"Saving project\": no project is open" + kept},
      {"archiver", endingAt(kSetupFilesPacked, StepState::failed, {"7z.exe ended with exit code 2", "later"}),
       BuildEnd::failed,
       "The package could not be built at \"Packaging setup files\": 7z.exe ended with exit code 2" + kept},
      {"named after signing", endingAt(kPackageNamed, StepState::failed, {"the package could not be named"}),
       BuildEnd::failed,
       "The package could not be built at \"Signing the package\": the package could not be named" + kept},
      // A skipped step showed no line.
      {"named without signing",
       withoutSigning(endingAt(kPackageNamed, StepState::failed, {"the package could not be named"})), BuildEnd::failed,
       "The package could not be built at \"Renaming the package to the one selected\": the package could not be "
       "named" +
           kept},
      // A list that never reached its last step built nothing, whatever the steps it ran said.
      {"cut short", endingAt(kPackageNamed, StepState::done), BuildEnd::failed,
       "The package could not be built: the build ended before its last step" + kept},
      {"nothing ran",
       {},
       BuildEnd::failed,
       "The package could not be built: the build ended before its last step" + kept},
  };
  for (const Case& c : cases) {
    const BuildEnding ending = buildEnding(c.outcomes);
    EXPECT_EQ(ending.end, c.end) << c.what;
    EXPECT_EQ(ending.built(), c.end == BuildEnd::built) << c.what;
    EXPECT_EQ(ending.message, c.message) << c.what;
    EXPECT_EQ(ending.steps, c.outcomes) << c.what;
  }
}

}  // namespace
}  // namespace frontend
