// Which locations and names a pack may have, and the "Remove by default" rule.
#include "frontend/windows/pack_rules.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

// A location must begin with a recognised root written exactly, so the lowercase "program files"
// and a bare name are the wrong form. A root alone, or a path whose "." and ".." segments climb
// back to or past a root, counts as the root folder. "..x" is an ordinary name.
TEST(PackRules, LocationsAcceptedAndRefused) {
  struct Case {
    const char* location;
    LocationVerdict verdict;
  } cases[] = {
      {"Program Files\\Extras", LocationVerdict::Accepted},
      {"D:\\Extras", LocationVerdict::Accepted},
      {"<>\\Plugins\\Extra", LocationVerdict::Accepted},
      {"Program Files\\", LocationVerdict::RootFolder},
      {"<>\\", LocationVerdict::RootFolder},
      {"Themes\\", LocationVerdict::RootFolder},
      {"Extras", LocationVerdict::WrongForm},
      {"", LocationVerdict::WrongForm},
      {"program files\\Extras", LocationVerdict::WrongForm},
      {"<>\\..\\Windows", LocationVerdict::RootFolder},
      {"Program Files\\.", LocationVerdict::RootFolder},
      {"D:\\Tools\\..\\..", LocationVerdict::RootFolder},
      {"D:\\Tools\\..x", LocationVerdict::Accepted},
  };
  for (const auto& c : cases) EXPECT_EQ(checkPackLocation(c.location), c.verdict) << c.location;
}

// The remove box is ticked and enabled when "<>" appears anywhere in the location. It is enabled
// but unticked for a folder under "Program Files". In every other case it is unticked and
// disabled.
TEST(PackRules, RemoveBoxFollowsTheLocation) {
  struct Case {
    const char* location;
    bool ticked, enabled;
  } cases[] = {
      {"<>\\Extras", true, true},        {"C:\\x\\<>\\y", true, true},
      {"Program Files\\", false, false}, {"Program Files\\Extras", false, true},
      {"D:\\Extras", false, false},      {"Extras", false, false},
  };
  for (const auto& c : cases) {
    const RemoveBox box = removeBoxFor(c.location);
    EXPECT_EQ(box.ticked, c.ticked) << c.location;
    EXPECT_EQ(box.enabled, c.enabled) << c.location;
  }
}

TEST(PackRules, DescriptionsLoseTheirLineBreaks) { EXPECT_EQ(oneLine("one\r\ntwo\nthree\r"), "onetwothree"); }

}  // namespace
}  // namespace frontend
