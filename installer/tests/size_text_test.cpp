// The size lines of the welcome page: two decimals, halves to even, the user's
// decimal separator, no trailing zeros.
#include "installer/size_text.h"

#include <gtest/gtest.h>

namespace installer {
namespace {

// Byte multiples for the size lines: installedSizeMB is given bytes, so 2.5 * kMiB prints as
// 2.5MB, and spaceLeftLine is given bytes and prints gigabytes, so 1.5 * kGiB prints as 1.5 GB.
constexpr double kMiB = 1024.0 * 1024.0;
constexpr double kGiB = kMiB * 1024.0;

TEST(SizeText, TwoDecimalsHalvesToEvenInTheLocaleForm) {
  struct Case {
    double value;
    const char* separator;
    std::string expected;
  };
  // An exact half goes to the even digit: 0.125 gives 0.12, 0.375 gives 0.38 and 0.625 gives 0,62.
  // 1.999 rounds up to 2 and shows no decimals, and -0.001 rounds to 0 with no minus sign.
  const Case cases[] = {
      {2.5, ".", "2.5"},    {1.25, ",", "1,25"}, {3.0, ".", "3"},   {0.125, ".", "0.12"},          {0.375, ".", "0.38"},
      {0.625, ",", "0,62"}, {1.999, ".", "2"},   {0.004, ".", "0"}, {1234567.1, ".", "1234567.1"}, {-0.001, ".", "0"},
      {-1.5, ".", "-1.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(localeDecimal(c.value, c.separator), c.expected) << c.value;
}

TEST(SizeText, InstalledAndSpaceLeftLines) {
  EXPECT_EQ(installedSizeLine(installedSizeMB(2.5 * kMiB), "."), "Installed size: 2.5MB");
  EXPECT_EQ(installedSizeLine(installedSizeMB(0), "."), "Installed size: 0MB");
  // Only the drive of the path is named, with a backslash only when the path has one after the
  // colon.
  EXPECT_EQ(spaceLeftLine("C:\\Program Files\\Tool", 1.5 * kGiB, "."),
            "Space available on disk C:\\ after install: 1.5 GB");
  EXPECT_EQ(spaceLeftLine("D:\\x", 1.5 * kGiB, ","), "Space available on disk D:\\ after install: 1,5 GB");
  EXPECT_EQ(spaceLeftLine("E:", 0.125 * kGiB, "."), "Space available on disk E: after install: 0.12 GB");
}

}  // namespace
}  // namespace installer
