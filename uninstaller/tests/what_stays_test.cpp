#include "uninstaller/what_stays.h"

#include <gtest/gtest.h>

namespace uninstaller {
namespace {

const core::Path kNotes = core::Path::from("C:\\apps\\Notes").value();

TEST(WhatStays, TheEndPageSaysWhatStaysAndWhoMayRemoveIt) {
  WhatStays linked;
  linked.addByHand(kNotes);
  WhatStays both = linked;
  both += linked;
  both.addByHand(core::Path::from("C:\\Packs\\Maps").value());
  both.addOtherInstall("C:\\apps\\NB");
  const std::string rerun =
      "Notes was uninstalled, but some of its files could not be removed from: C:\\apps\\Notes. Its uninstall entry "
      "was kept, so the uninstaller can be run again to remove them.";
  const std::string byHand = " stay: the uninstaller does not remove them, so they must be removed by hand.";
  struct Case {
    bool leftOver;
    WhatStays stays;
    std::string line;
  };
  const Case cases[] = {
      {false, {}, "Notes was successfuly uninstalled from: C:\\apps\\Notes"},
      {true, {}, rerun},
      {false, linked, "Notes was uninstalled from: C:\\apps\\Notes. Its files in C:\\apps\\Notes" + byHand},
      {true, both,
       rerun + " Its files in C:\\apps\\Notes, C:\\Packs\\Maps" + byHand +
           " Its files in C:\\apps\\NB stay: another application is installed there."},
  };
  for (const Case& c : cases) EXPECT_EQ(endPageLine("Notes", kNotes, c.leftOver, c.stays, std::nullopt), c.line);
}

TEST(WhatStays, TheEndPageSaysWhichRegistryEntriesAndUninstallEntryStay) {
  WhatStays stays;
  stays.addRegistryEntry({"HKCU\\Software\\Notes", "Access denied."});
  stays.addRegistryEntry({"HKCU\\Software\\Notes", "Access denied."});
  const std::string entryKept =
      "Notes was uninstalled from: C:\\apps\\Notes, but its uninstall entry could not be removed (Access denied). "
      "The entry stays in the list of installed programs, and so does its record, so the uninstaller can be run "
      "again to remove it.";
  EXPECT_EQ(endPageLine("Notes", kNotes, false, {}, "Access denied."), entryKept);
  EXPECT_EQ(endPageLine("Notes", kNotes, false, stays, "Access denied."),
            entryKept + " Its registry entries HKCU\\Software\\Notes (Access denied) stay: they could not be removed.");
  EXPECT_EQ(endPageLine("Notes", kNotes, false, stays, std::nullopt),
            "Notes was uninstalled from: C:\\apps\\Notes. Its registry entries HKCU\\Software\\Notes (Access "
            "denied) stay: they could not be removed.");
}

}  // namespace
}  // namespace uninstaller
