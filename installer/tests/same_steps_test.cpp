// The pages and the quiet road start the same list of install steps: over the same stand-in
// machine, a package installed through the wizard's buttons and the same package installed with
// /quiet record the same steps, with the same outcomes, in the same order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "installer/main.h"
#include "installer/tests/stand_in_install.h"

namespace installer {
namespace {

// A package installed into a folder of its own by the road `drive` takes; the steps it recorded.
std::vector<core::StepOutcome> installedSteps(const std::string& name, const std::function<void(main&)>& drive) {
  const test::StandInRun run = test::runOnStandIn({.name = name}, drive);
  EXPECT_TRUE(run.installComplete) << name;
  EXPECT_TRUE(run.filesPlaced) << run.installPath;
  EXPECT_TRUE(run.insideInstallRoot) << run.installPath;
  return run.steps;
}

TEST(SameSteps, ThePagesAndTheQuietRoadRecordTheSameStepsAndOutcomes) {
  const std::vector<core::StepOutcome> paged = installedSteps("same-steps-pages", [](main& form) {
    form.load();
    form.Command1_Click();  // Install
    ASSERT_EQ(form.Command1->Caption(), "Finish");
    form.Command1_Click();  // the end page with its options
    form.Command2_Click();  // Close: the closing steps
  });
  const std::vector<core::StepOutcome> quiet = installedSteps("same-steps-quiet", [](main& form) {
    InstallSwitches switches;
    switches.quiet = true;
    form.session().runUnattended(std::move(switches));
    form.loadWithoutWindows();
  });
  EXPECT_EQ(paged, quiet);

  // Both ran every step of the install and of the end page, and recorded no failure.
  std::vector<std::string> names;
  for (const core::StepOutcome& outcome : paged) {
    names.push_back(outcome.name);
    EXPECT_NE(outcome.state, core::StepState::failed) << outcome.name;
  }
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(names.front(), "restore point");
  const std::vector<std::string> closing(names.end() - 3, names.end());
  EXPECT_EQ(closing, (std::vector<std::string>{"run at startup", "settings sets", "update service"}));
  EXPECT_EQ(names[names.size() - 4], "end");
  EXPECT_EQ(paged[paged.size() - 3].state, core::StepState::done);  // the run at startup ticked by default
}

}  // namespace
}  // namespace installer
