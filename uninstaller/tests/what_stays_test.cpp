#include "uninstaller/what_stays.h"

#include <gtest/gtest.h>

namespace uninstaller {
namespace {

TEST(WhatStays, TheEndPageSaysWhatStaysAndWhoMayRemoveIt) {
  WhatStays linked;
  linked.addByHand("C:\\apps\\Notes");
  WhatStays both = linked;
  both += linked;
  both.addByHand("C:\\Packs\\Maps");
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
  for (const Case& c : cases) EXPECT_EQ(endPageLine("Notes", "C:\\apps\\Notes", c.leftOver, c.stays), c.line);
}

}  // namespace
}  // namespace uninstaller
