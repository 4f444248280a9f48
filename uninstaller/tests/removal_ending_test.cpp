/*
 * Checks removalEnding, which turns a removal's step records into an exit code, an end page line,
 * and whether the uninstall entry and the record are kept. Small builders make a one-step record
 * with a chosen result, a record with a told line, a held shortcut or a guard refusal. Each case
 * then compares the code, the keep decision and the start and end of the line.
 */
#include "uninstaller/removal_ending.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uninstaller {
namespace {

// value() assumes the path parses. This path is the install folder named in each line.
const core::Path kNotes = core::Path::from("C:\\apps\\Notes").value();

// The result defaults to done, so stepRecord(step) alone is a successful step with nothing told.
StepRecord stepRecord(RemovalStep step, StepResult result = StepResult::done) {
  StepRecord record;
  record.step = step;
  record.result = result;
  return record;
}

StepRecord told(RemovalStep step, const std::string& what) {
  StepRecord record = stepRecord(step, StepResult::failed);
  // The first field marks the told item as staying. The removal list test prints such items as
  // "left:" rather than "removed:".
  record.told.push_back({true, what});
  return record;
}

StepRecord heldShortcut() {
  StepRecord record = stepRecord(RemovalStep::shortcuts, StepResult::failed);
  // A leftOver flag together with a failed path in stays is what keeps the entry: the "a shortcut
  // held" case expects 9 and a kept entry.
  record.outcome.leftOver = true;
  record.outcome.stays.addFailed(core::Path::from("C:\\Users\\ann\\Desktop\\Notes.lnk").value(), "Access denied.");
  return record;
}

StepRecord refusal() {
  StepRecord record = stepRecord(RemovalStep::registrySettings, StepResult::failed);
  // A single refusal is enough. In the "a refused place" case it gives 9 while the entry still
  // goes and the line keeps its plain success head.
  record.outcome.refused = 1;
  return record;
}

// The ending from the records alone: the exit code, the end page line and whether the entry and the
// record go. What the install placed and could not go keeps them; a place the guard refused or a
// shortcut it would not touch is named, ends with 9 and lets them go; the uninstall entry's own
// account of itself is the line's head, not a sentence of what stays.
TEST(RemovalEnding, TheStepsRecordsDecideTheCodeTheLineAndWhetherTheEntryGoes) {
  const StepRecord entryGone = [] {
    StepRecord record = stepRecord(RemovalStep::uninstallEntry);
    record.told.push_back({false, "the uninstall entry HKLM\\...\\Notes"});
    return record;
  }();
  const StepRecord entryKept = [] {
    StepRecord record = told(RemovalStep::uninstallEntry, "the uninstall entry could not be removed (Access denied.)");
    record.why = "Access denied.";
    return record;
  }();
  const StepRecord entrySkipped = [] {
    StepRecord record = told(RemovalStep::uninstallEntry, "the uninstall entry and the record stay");
    // A skipped entry step still carries its told line. The case pairs it with the held shortcut
    // that caused the skip.
    record.result = StepResult::skipped;
    return record;
  }();
  const std::string gone = "Notes was successfuly uninstalled from: C:\\apps\\Notes";
  const std::string rerun = "Notes was uninstalled, but some of its files could not be removed from: C:\\apps\\Notes.";
  // An empty lineStart or lineEnd matches any line, which is how the stopped case, exit code 7,
  // leaves the line unchecked.
  const struct Case {
    const char* name;
    std::vector<StepRecord> records;
    int exitCode;
    std::string lineStart;
    std::string lineEnd;
    bool entryAndRecordGo;
  } cases[] = {
      {"all removed", {entryGone}, 0, gone, "Notes", true},
      {"a shortcut held",
       {heldShortcut(), entrySkipped},
       9,
       rerun,
       "Its uninstall entry was kept, so the uninstaller can be run again to remove them. "
       "C:\\Users\\ann\\Desktop\\Notes.lnk stays: it could not be removed (Access denied).",
       false},
      {"a shortcut it would not touch",
       {told(RemovalStep::shortcuts, "the shortcut C:\\Windows\\x.lnk could not be removed"), entryGone},
       9,
       "Notes was uninstalled from: C:\\apps\\Notes.",
       " The shortcut C:\\Windows\\x.lnk could not be removed.",
       true},
      {"a refused place", {refusal(), entryGone}, 9, gone, "Notes", true},
      {"the entry kept",
       {entryKept},
       9,
       "Notes was uninstalled from: C:\\apps\\Notes, but its uninstall entry",
       "so the uninstaller can be run again to remove it.",
       false},
      {"the clean-up not started",
       {entryGone, told(RemovalStep::finalCleanup, "the record: not started")},
       9,
       "Notes was uninstalled from: C:\\apps\\Notes.",
       " The record: not started.",
       true},
      {"stopped at the install folder",
       {stepRecord(RemovalStep::applicationFiles, StepResult::stopped)},
       7,
       "",
       "",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RemovalEnding ending = removalEnding(c.records);
    EXPECT_EQ(ending.exitCode(), c.exitCode);
    // The negation turns the keep flag into the table's "go" column.
    EXPECT_EQ(!ending.keepsEntryAndRecord(), c.entryAndRecordGo);
    const std::string line = ending.endPageLine("Notes", kNotes);
    // Only the head and tail are pinned, so the wording between them may change without breaking
    // the test.
    EXPECT_TRUE(line.starts_with(c.lineStart)) << line;
    EXPECT_TRUE(line.ends_with(c.lineEnd)) << line;
  }
  // This is the report's text for exit code 9, checked apart from any case.
  EXPECT_EQ(endedText(9), "9 removed, but something stays, as the lines above say");
}

}  // namespace
}  // namespace uninstaller
