// The names the build accepts, the integrity list it picks and the console
// window choice.
#include "frontend/packaging/package_rules.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

TEST(PackageRules, FinalNameStaysInCompiledAndAvoidsStagingNames) {
  struct Case {
    const char* name;
    bool accepted;
  };
  const Case cases[] = {
      {"setup 1.2.exe", true}, {"100%.exe", true},      {"", false},
      {"..\\evil.exe", false}, {"sub/evil.exe", false}, {"C:evil.exe", false},
      {"..", false},           {"package.exe", false},  {"Package2.EXE", false},
      {"package.7z", false},   {"package.rar", false},  {"a\"b.exe", false},
      {"a\r\nb.exe", false},   {"package3.exe", true},
  };
  for (const Case& c : cases) EXPECT_EQ(!packageNameProblem(c.name).has_value(), c.accepted) << c.name;
  EXPECT_EQ(*packageNameProblem("PACKAGE.EXE"), "the final package name \"PACKAGE.EXE\" is used while packaging");
}

TEST(PackageRules, ProjectFileNamesMustStayInTheFolderAndFitABatchLine) {
  for (const char* good : {"readme.pdf", "100% free.txt", "a & b.txt"}) {
    EXPECT_FALSE(projectFileNameProblem(good).has_value()) << good;
  }
  for (const char* bad : {"..\\x.txt", "\\x.txt", "x\"y", "x\ny", "D:x", "..", "."}) {
    EXPECT_TRUE(projectFileNameProblem(bad).has_value()) << bad;
  }
}

TEST(PackageRules, LastEntryEndingInHshIsTheIntegrityList) {
  EXPECT_EQ(integrityListIn({"a.cfg", "!@#.hsh", "files", "x.HSH", "z.txt"}), "x.HSH");
  EXPECT_EQ(integrityListIn({"hsh"}), "hsh");
  EXPECT_FALSE(integrityListIn({"a.cfg", "hs", "hsh.txt"}).has_value());
  EXPECT_FALSE(integrityListIn({}).has_value());
}

TEST(PackageRules, PackagerBatchShowsItsConsoleOnlyForVerboseOne) {
  EXPECT_EQ(packagerWindowStyle(1), 1);
  for (int verbose : {0, 2, -1}) EXPECT_EQ(packagerWindowStyle(verbose), 0) << verbose;
}

}  // namespace
}  // namespace frontend
