/*
 * Tests that a StepList runs its named steps in order and records one outcome per step it reached,
 * with StepEnd steering it: next goes on, wait returns from run() and the following run() resumes
 * after that step, and stop ends the list for good. LoggedRun builds the list over lambdas that
 * capture this, so each step reads ran and ends at call time. Failures and skips reported by a
 * step through failed() and skipped() land on that step's outcome.
 */
#include "core/services/step_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

// Steps that log their runs and end as the test says; the list is built over them once.
struct LoggedRun {
  std::vector<std::string> ran;
  std::vector<StepEnd> ends{StepEnd::next, StepEnd::next, StepEnd::next};
  // Because the steps only call back through this, a test may change ends after construction and
  // before run().
  StepList list{{{"first", [this] { return step(0); }}, {"second", [this] { return step(1); }}, {"third", [this] {
                                                                                                   return step(2);
                                                                                                 }}}};

  // Step 1 reports two failures and step 2 marks itself skipped, so a single run yields done,
  // failed and skipped outcomes in list order.
  StepEnd step(std::size_t index) {
    ran.push_back(std::to_string(index));
    if (index == 1) {
      list.failed("second: a file was not copied");
      list.failed("second: another was not");
    }
    if (index == 2) list.skipped();
    return ends[index];
  }
};

TEST(StepList, RecordsEachStepsOutcomeInTheListsOrder) {
  LoggedRun run;
  run.list.run();
  EXPECT_TRUE(run.list.ended());
  EXPECT_FALSE(run.list.stopped());
  EXPECT_TRUE(run.list.anyFailed());
  const std::vector<StepOutcome> expected{
      {"first", StepState::done, {}},
      {"second", StepState::failed, {"second: a file was not copied", "second: another was not"}},
      {"third", StepState::skipped, {}}};
  EXPECT_EQ(run.list.outcomes(), expected);
  // The list has ended, so this second run() must leave ran at three entries.
  run.list.run();  // an ended list runs nothing again
  EXPECT_EQ(run.ran, (std::vector<std::string>{"0", "1", "2"}));
}

TEST(StepList, AWaitingStepIsResumedAfterAndAStopEndsTheList) {
  LoggedRun waits;
  waits.ends[0] = StepEnd::wait;
  waits.list.run();
  // Step 0 ended with wait, so run() returned before step 1; the next run() starts at step 1 and
  // does not repeat step 0.
  EXPECT_EQ(waits.ran, std::vector<std::string>{"0"});
  EXPECT_FALSE(waits.list.ended());
  waits.list.run();
  EXPECT_EQ(waits.ran, (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_TRUE(waits.list.ended());

  LoggedRun stops;
  stops.ends[1] = StepEnd::stop;
  stops.list.run();
  // After a stop this run() runs nothing, and the unreached third step gets no outcome, hence a
  // size of 2.
  stops.list.run();
  EXPECT_EQ(stops.ran, (std::vector<std::string>{"0", "1"}));
  EXPECT_TRUE(stops.list.stopped());
  EXPECT_EQ(stops.list.outcomes().size(), 2u);
}

TEST(StepList, ARunAskedForWhileAStepRunsRunsNothing) {
  std::vector<std::string> ran;
  StepList* self = nullptr;
  StepList list{{{"outer",
                  [&] {
                    ran.push_back("outer");
                    // This nested run() starts nothing; inner still runs exactly once, from the
                    // outer run() that is already in progress.
                    self->run();  // as a message dispatched while the step lets messages run
                    return StepEnd::next;
                  }},
                 {"inner", [&] {
                    ran.push_back("inner");
                    return StepEnd::next;
                  }}}};
  self = &list;
  list.run();
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
  // Outside any step nothing is recorded.
  list.failed("late");
  // Only a failure reported while a step runs is recorded.
  EXPECT_FALSE(list.anyFailed());
}

}  // namespace
}  // namespace core
