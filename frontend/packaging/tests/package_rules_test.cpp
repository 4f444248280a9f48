// The names the build accepts, the integrity list it picks and the console
// window choice.
#include "frontend/packaging/package_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace frontend {
namespace {

// Each case pairs a final package name with whether packageNameProblem finds no problem in it.
// Spaces, "%" and "package3.exe" pass. Refused are the empty name, anything with a path part
// ("..", a backslash, a slash, a drive "C:"), a quote, a line end, and the staging names in any
// letter case.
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
  // A name counts as accepted when no problem text comes back; streaming the name labels whichever
  // case fails.
  for (const Case& c : cases) EXPECT_EQ(!packageNameProblem(c.name).has_value(), c.accepted) << c.name;
  // The staging-name check ignores case, and the message quotes the name as it was given.
  EXPECT_EQ(*packageNameProblem("PACKAGE.EXE"), "the final package name \"PACKAGE.EXE\" is used while packaging");
}

TEST(PackageRules, ProjectFileNamesMustStayInTheFolderAndFitABatchLine) {
  // "%" and "&" are accepted here, although both mean something on a cmd batch line.
  for (const char* good : {"readme.pdf", "100% free.txt", "a & b.txt"}) {
    EXPECT_FALSE(projectFileNameProblem(good).has_value()) << good;
  }
  // Refused here: parent or rooted paths, a drive-relative "D:x", a quote, a line end, and the
  // bare "." and "..".
  for (const char* bad : {"..\\x.txt", "\\x.txt", "x\"y", "x\ny", "D:x", "..", "."}) {
    EXPECT_TRUE(projectFileNameProblem(bad).has_value()) << bad;
  }
}

TEST(PackageRules, LastEntryEndingInHshIsTheIntegrityList) {
  // The later of two ".hsh" entries wins, and the ending matches in any case; "files" and "z.txt"
  // after it are not candidates.
  EXPECT_EQ(integrityListIn({"a.cfg", "!@#.hsh", "files", "x.HSH", "z.txt"}), "x.HSH");
  // A name that is just "hsh" counts, so the match is on the ending alone and needs no dot.
  EXPECT_EQ(integrityListIn({"hsh"}), "hsh");
  EXPECT_FALSE(integrityListIn({"a.cfg", "hs", "hsh.txt"}).has_value());
  EXPECT_FALSE(integrityListIn({}).has_value());
}

TEST(PackageRules, PackagerBatchShowsItsConsoleOnlyForVerboseOne) {
  // Only a verbose level of exactly 1 gives style 1; levels of 0, 2 and -1 all give 0.
  EXPECT_EQ(packagerWindowStyle(1), 1);
  for (int verbose : {0, 2, -1}) EXPECT_EQ(packagerWindowStyle(verbose), 0) << verbose;
}

// What a killed build leaves in "compiled": the staging names, the archivers' temporary files
// beside them and the file port's while it copies the module in; nothing of the author's that only
// looks alike.
TEST(PackageRules, StagingLeftoversAreTheStagingNamesAndTheirTemporaryFiles) {
  // Leftovers are the staging names in any case, the archive names with ".tmp" and optional digits
  // after it, and "vlm" plus one to four hex digits before ".tmp".
  for (const char* left : {"package.7z", "PACKAGE2.EXE", "package.exe", "package.rar", "package.7z.tmp",
                           "package.7z.tmp27", "Package.rar.TMP1", "vlm1.tmp", "vlm1A2b.tmp", "VLMFFFF.TMP"})
    EXPECT_TRUE(isStagingLeftover(left)) << left;
  // Kept here are look-alikes: another ending after ".tmp", text before "vlm" or before the
  // staging name, zero or five digits, the non-hex "vlmnote", and a plain "package.tmp".
  for (const char* kept : {"Setup 1.0.exe", "package.7z.txt", "package3.exe", "my package.7z", "package.tmp", "vlm.tmp",
                           "vlm12345.tmp", "vlmnote.tmp", "vlm1A2B.tmp.txt", "avlm1.tmp", "vlm1.txt"})
    EXPECT_FALSE(isStagingLeftover(kept)) << kept;
}

TEST(PackageRules, TheFailureMarkerNamesTheFirstFailedLineAndItsCode) {
  struct Case {
    const char* marker;
    std::optional<std::size_t> line;
    const char* code;
  };
  const Case cases[] = {
      {"3 2 \r\n", 3, "2"},
      {"0 255 \r\n7 8 \r\n", 0, "255"},
      {"failed\r\n", std::nullopt, ""},
      {"", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const std::optional<MarkedFailure> failed = firstMarkedFailure(c.marker);
    // A fatal assertion here stops the test before *c.line or failed-> is read for a case whose
    // result is missing.
    ASSERT_EQ(failed.has_value(), c.line.has_value()) << c.marker;
    if (!failed) continue;
    EXPECT_EQ(failed->line, *c.line) << c.marker;
    EXPECT_EQ(failed->exitCode, c.code) << c.marker;
  }
}

// cmd echoes each command after its prompt; the archiver's own lines follow it up to the next.
TEST(PackageRules, AnArchiverLinesOutputIsFoundAfterItsEchoedCommand) {
  // The output as cmd prints it with echo on: each command follows the "C:\Temp\b>" prompt, the
  // archiver's lines come after it, and the "if errorlevel" lines append to the failure marker.
  const std::string output =
      "\r\nC:\\Temp\\b>\"C:\\7z\\7z.exe\" a -t7z \"C:\\P\\compiled\\package.7z\" \"C:\\P\\a.cfg\"\r\n"
      "\r\n7-Zip 23.01\r\nEverything is Ok\r\n"
      "\r\nC:\\Temp\\b>if errorlevel 2 echo 0 0  1>>\"C:\\Temp\\b\\packager.failed\"\r\n"
      "\r\nC:\\Temp\\b>\"C:\\7z\\7z.exe\" a -t7z \"C:\\P\\compiled\\package.7z\" \"C:\\P\\b.cfg\"\r\n"
      "7-Zip 23.01\r\nScanning\r\n\r\nERROR: C:\\P\\compiled\\package.7z\r\nAccess is denied.\r\n"
      "\r\nC:\\Temp\\b>if errorlevel 2 echo 1 2  1>>\"C:\\Temp\\b\\packager.failed\"\r\n"
      "\r\nC:\\Temp\\b>del \"C:\\Temp\\b\\packager2.bat\"\r\n";
  EXPECT_EQ(archiverLinesOf(output, "7z.exe", 1, 3),
            "Scanning / ERROR: C:\\P\\compiled\\package.7z / Access is denied.");
  EXPECT_EQ(archiverLinesOf(output, "7z.exe", 0, 5), "7-Zip 23.01 / Everything is Ok");
  // No such line echoed (cmd echoed nothing): the output's end.
  EXPECT_EQ(archiverLinesOf("7-Zip 23.01\nERROR: x\n", "7z.exe", 4, 1), "ERROR: x");
  // Blank lines and lines of only spaces are skipped. Of "a", " ", "b", "" and "c", the last two
  // kept are "b / c". Lines ending in "\r\n" and in "\n" both count.
  EXPECT_EQ(lastLinesOf("a\r\n \r\nb\n\nc", 2), "b / c");
}

}  // namespace
}  // namespace frontend
