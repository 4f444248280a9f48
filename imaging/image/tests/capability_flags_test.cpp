/*
 * Checks CapabilityFlagsFor against one expected flag word per Windows version. NT 4 SP5 and SP6
 * differ, so the service pack takes part, and every system from Windows 2000 on gives the same
 * word.
 */
#include <gtest/gtest.h>

#include "imaging/image/capability_flags.h"

namespace imaging {
namespace {

TEST(CapabilityFlags, DerivedFromTheWindowsVersion) {
  struct Case {
    const char* system;
    WindowsVersion version;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {"Windows 95", {1, 4, 0, 0}, 32}, {"Windows 98", {1, 4, 10, 0}, 24}, {"Windows ME", {1, 4, 90, 0}, 24},
      {"NT 4 SP5", {2, 4, 0, 5}, 32},   {"NT 4 SP6", {2, 4, 0, 6}, 0},     {"Windows 2000", {2, 5, 0, 0}, 9},
      {"Windows XP", {2, 5, 1, 3}, 9},  {"Windows 7", {2, 6, 1, 1}, 9},    {"Windows 10", {2, 10, 0, 0}, 9},
  };
  for (const Case& c : cases) EXPECT_EQ(CapabilityFlagsFor(c.version), c.expected) << c.system;
}

}  // namespace
}  // namespace imaging
