/*
 * Checks endPageLine, which builds the end page's sentence from the application name, its install
 * folder, whether files were left over, a WhatStays collection and an optional reason the
 * uninstall entry stayed. It also checks WhatStays::keepsRecord, which decides whether the entry
 * and record are kept for a second run. Each expected line is traced whole, so the exact wording,
 * the order of items and the punctuation are all part of the rule.
 */
#include "uninstaller/what_stays.h"

#include <gtest/gtest.h>

namespace uninstaller {
namespace {

const core::Path kNotes = core::Path::from("C:\\apps\\Notes").value();

core::Path at(const char* text) { return core::Path::from(text).value(); }

// Each thing that stays is one sentence with its reason; the headline says whether the entry and
// the record stay for a second run, which only the application's own files that stay ask for.
TEST(WhatStays, TheEndPageSaysWhatStaysWhyAndWhoMayRemoveIt) {
  // Separate collections hold a folder left by hand, a failed file, a folder with unplaced
  // programs plus another install, and another install above the install folder.
  WhatStays linked;
  linked.addByHand(kNotes);
  WhatStays held;
  held.addFailed(at("C:\\apps\\Notes\\notes.dll"), "The process cannot access the file.");
  WhatStays plug;
  plug.addNotPlaced(at("C:\\apps\\Notes\\Plug"), "it holds programs the install did not place (plug.exe)");
  plug.addOtherInstall({"C:\\apps\\Notes\\Tool", "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Run: Tool"});
  WhatStays above;
  // The third field marks the other install as lying above the install folder, which adds "with
  // the application's files in it" and makes the record stay.
  above.addOtherInstall({"C:\\apps",
                         "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Apps: "
                         "InstallLocation",
                         true});
  // A second entry for the same folder with no registering source adds nothing: the expected line
  // names C:\apps once.
  above.addOtherInstall({"C:\\apps", "", true});
  const std::string rerun =
      "Notes was uninstalled, but some of its files could not be removed from: C:\\apps\\Notes. Its uninstall entry "
      "was kept, so the uninstaller can be run again to remove them.";
  struct Case {
    bool leftOver;
    WhatStays stays;
    std::string line;
  };
  // leftOver alone switches to the rerun headline; each item follows it as one sentence, and a
  // reason's final period is dropped inside its parentheses ("file." becomes "file)").
  const Case cases[] = {
      {false, {}, "Notes was successfuly uninstalled from: C:\\apps\\Notes"},
      {true, {}, rerun},
      {false, linked,
       "Notes was uninstalled from: C:\\apps\\Notes. Its files in C:\\apps\\Notes stay: the uninstaller does not "
       "remove them, so they must be removed by hand."},
      {true, held,
       rerun + " C:\\apps\\Notes\\notes.dll stays: it could not be removed (The process cannot access the file)."},
      {false, plug,
       "Notes was uninstalled from: C:\\apps\\Notes. C:\\apps\\Notes\\Tool stays: another application is installed "
       "there (registered by HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Run: Tool). C:\\apps\\Notes\\Plug "
       "stays: it holds programs the install did not place (plug.exe)."},
      {false, above,
       rerun + " C:\\apps stays, with the application's files in it: another application is installed there "
               "(registered by HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Apps: InstallLocation)."},
  };
  for (const Case& c : cases) EXPECT_EQ(endPageLine("Notes", kNotes, c.leftOver, c.stays, std::nullopt), c.line);
  // Only a failed removal or an install above the folder keeps the record: files left by hand or
  // another install inside are not removed by a second run either.
  EXPECT_TRUE(held.keepsRecord() && above.keepsRecord());
  EXPECT_FALSE(linked.keepsRecord() || plug.keepsRecord()) << "no second run removes more";
}

TEST(WhatStays, TheEndPageSaysWhichRegistryEntriesAndUninstallEntryStay) {
  WhatStays stays;
  stays.addRegistryEntry({"HKCU\\Software\\Notes", "Access denied."});
  // The same registry entry added twice appears once in the line.
  stays.addRegistryEntry({"HKCU\\Software\\Notes", "Access denied."});
  const std::string entryKept =
      "Notes was uninstalled from: C:\\apps\\Notes, but its uninstall entry could not be removed (Access denied). "
      "The entry stays in the list of installed programs, and so does its record, so the uninstaller can be run "
      "again to remove it.";
  // A reason for the kept uninstall entry changes the headline to the entry-kept form; registry
  // items then follow as for any other headline.
  EXPECT_EQ(endPageLine("Notes", kNotes, false, {}, "Access denied."), entryKept);
  EXPECT_EQ(endPageLine("Notes", kNotes, false, stays, "Access denied."),
            entryKept + " HKCU\\Software\\Notes stays: it could not be removed (Access denied).");
  EXPECT_EQ(endPageLine("Notes", kNotes, false, stays, std::nullopt),
            "Notes was uninstalled from: C:\\apps\\Notes. HKCU\\Software\\Notes stays: it could not be removed "
            "(Access denied).");
}

}  // namespace
}  // namespace uninstaller
