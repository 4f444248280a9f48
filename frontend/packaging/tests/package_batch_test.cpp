// The exact text of both batch files on both archiver routes.
#include "frontend/packaging/package_batch.h"

#include "frontend/packaging/tests/setup_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frontend {
namespace {

// The project folder has a blank in its name, so every expected line that names a project path has
// to show it inside quotes.
const std::string P = "C:\\Work\\myinstallers\\My App";
// The workspace holds the batch files, which delete themselves on their last line, and by default
// the packager.failed marker that each check line appends to.
const std::string W = "C:\\Work";

// Baseline inputs for one route: fonts off, no any-file and no full license, so each test turns on
// only what it checks. The archiver folder ends in a backslash, and kRar and k7z show the
// executable name appended straight after it.
BatchInputs inputs(ArchiverRoute route) {
  return {.route = route,
          .projectFolder = *core::Path::from(P),
          .workspaceFolder = *core::Path::from(W),
          .archiverFolder = *core::Path::from(route == ArchiverRoute::winrar ? "C:\\WinRAR\\" : "C:\\Velmora\\7z\\"),
          .filesloc = "\\files",
          .compressionLevel = 3,
          .hasFonts = false,
          .integrityListName = "@!#.hsh",
          .anyFileName = {},
          .fullLicenseTarget = {}};
}

// Each line gets CRLF after it, the last one too, so expected text always ends in "\r\n" and an
// empty list gives an empty string.
std::string lines(const std::vector<std::string>& all) {
  std::string text;
  for (const std::string& line : all) text += line + "\r\n";
  return text;
}

// The executable is the route's archiver folder plus its file name, quoted whole on every archiver
// line.
const std::string kRar = "\"C:\\WinRAR\\rar.exe\"";
const std::string k7z = "\"C:\\Velmora\\7z\\7z.exe\"";
// The check after archiver line n: its number and the exit code, added to the failure marker.
std::string check(ArchiverRoute route, int n, const std::string& folder = W) {
  // The WinRAR route records only exit codes 2 through 9, and the 7-Zip route records any code of
  // 2 or more. For example, check(winrar, 3) gives "if errorlevel 2 if not errorlevel 10 echo 3
  // %errorlevel% >>\"C:\Work\packager.failed\"", and ">>" keeps the records of earlier lines.
  return std::string(route == ArchiverRoute::winrar ? "if errorlevel 2 if not errorlevel 10 " : "if errorlevel 2 ") +
         "echo " + std::to_string(n) + " %errorlevel% >>\"" + folder + "\\packager.failed\"";
}
// Shorthands for checks that write to the default workspace folder W.
std::string rarCheck(int n) { return check(ArchiverRoute::winrar, n); }
std::string sevenZipCheck(int n) { return check(ArchiverRoute::sevenZip, n); }

// On the WinRAR route, packager.bat packs files, packages and settingsset into package.rar in that
// order, then locks the archive with "k". Every archiver line is followed by its own check,
// numbered from 0, and the last line deletes the batch file itself.
TEST(PackagerBatch, WinrarFoldersAtTheChosenLevelThenLock) {
  BatchInputs in = inputs(ArchiverRoute::winrar);
  const std::string start = kRar + " a -ep1 -md4096 -m3 \"" + P + "\\compiled\\package.rar\" \"" + P;
  const std::optional<BatchFile> batch = packagerBatch(in);
  ASSERT_TRUE(batch);
  EXPECT_EQ(batch->text, lines({start + "\\files", rarCheck(0), start + "\\packages", rarCheck(1),
                                start + "\\settingsset", rarCheck(2), kRar + " k \"" + P + "\\compiled\\package.rar\"",
                                rarCheck(3), "del \"C:\\Work\\packager.bat\""}));
  // archived lists what each archiver line acts on, in line order, and the lock target is
  // included. Its index is therefore the check number, 0 to 3 here.
  EXPECT_EQ(batch->archived, (std::vector<std::string>{P + "\\files", P + "\\packages", P + "\\settingsset",
                                                       P + "\\compiled\\package.rar"}));

  // Fonts add a fourth folder line before the lock, so the lock's check moves from 3 to 4.
  in.hasFonts = true;
  // The level goes straight into the switch: 3 gave -m3 above, and 0 gives -m0.
  in.compressionLevel = 0;
  const std::string level0 = kRar + " a -ep1 -md4096 -m0 \"" + P + "\\compiled\\package.rar\" \"" + P;
  EXPECT_EQ(packagerBatch(in)->text,
            lines({level0 + "\\files", rarCheck(0), level0 + "\\packages", rarCheck(1), level0 + "\\settingsset",
                   rarCheck(2), level0 + "\\fonts\"", rarCheck(3), kRar + " k \"" + P + "\\compiled\\package.rar\"",
                   rarCheck(4), "del \"C:\\Work\\packager.bat\""}));
}

TEST(PackagerBatch, SevenZipFoldersWithoutLevelThenJoinsModuleAndArchive) {
  BatchInputs in = inputs(ArchiverRoute::sevenZip);
  const std::string start = k7z + " a -t7z \"" + P + "\\compiled\\package.7z\" \"" + P;
  const std::string join = "copy /b \"" + P + "\\compiled\\package2.exe\" + \"" + P + "\\compiled\\package.7z\" \"" +
                           P + "\\compiled\\package.exe\"";
  EXPECT_EQ(packagerBatch(in)->text,
            lines({start + "\\files", sevenZipCheck(0), start + "\\packages", sevenZipCheck(1), start + "\\settingsset",
                   sevenZipCheck(2), join, "del \"C:\\Work\\packager.bat\""}));
  // With fonts on, a fourth folder line and check 3 come before the join; level 0 leaves the 7-Zip
  // lines unchanged.
  in.hasFonts = true;
  in.compressionLevel = 0;
  EXPECT_EQ(packagerBatch(in)->text,
            lines({start + "\\files", sevenZipCheck(0), start + "\\packages", sevenZipCheck(1), start + "\\settingsset",
                   sevenZipCheck(2), start + "\\fonts\"", sevenZipCheck(3), join, "del \"C:\\Work\\packager.bat\""}));
}

// The order packager2.bat packs its setup items in: the integrity list first, then the project
// files, then the two images, which swap places between routes. Next come the programs, the
// optional any-file, the fixed list, and finally the optional license.
std::vector<std::string> setupItems(ArchiverRoute route, const std::string& anyFile, const std::string& license) {
  const bool winrar = route == ArchiverRoute::winrar;
  std::vector<std::string> items = {"@!#.hsh"};
  items.insert(items.end(), test::kProjectFilesInOrder.begin(), test::kProjectFilesInOrder.end());
  for (const char* item : {winrar ? "check.png" : "ok.png", winrar ? "ok.png" : "check.png", "install.exe",
                           "install.exe.manifest", "uninstall.exe"}) {
    items.push_back(item);
  }
  // An empty name means there is no any-file, and it gets no line.
  if (!anyFile.empty()) items.push_back(anyFile);
  for (const char* item :
       {"logo.png", "1.jpg", "preview.png", "slicense.txt", "prgbar.ocx", "executables.cfg", "msi.cfg", "fonts.cfg"}) {
    items.push_back(item);
  }
  // Likewise, an empty license target adds no line.
  if (!license.empty()) items.push_back(license);
  return items;
}

TEST(Packager2Batch, OneLinePerSetupFileWithOptionalAnyFileAndLicense) {
  struct Case {
    ArchiverRoute route;
    const char* anyFile;
    const char* license;
  };
  // Both routes appear without extras. WinRAR is also checked with both extras, and 7-Zip with
  // each extra alone.
  const Case cases[] = {
      {ArchiverRoute::winrar, "", ""},
      {ArchiverRoute::winrar, "readme.pdf", "full license.rtf"},
      {ArchiverRoute::sevenZip, "", ""},
      {ArchiverRoute::sevenZip, "readme.pdf", ""},
      {ArchiverRoute::sevenZip, "", "full license.rtf"},
  };
  for (const Case& c : cases) {
    BatchInputs in = inputs(c.route);
    in.compressionLevel = 0;  // never reaches the setup files
    in.anyFileName = c.anyFile;
    in.fullLicenseTarget = c.license;
    const bool winrar = c.route == ArchiverRoute::winrar;
    // Setup items are packed at -m5 whatever compressionLevel says. On WinRAR they go straight
    // into package.exe, on 7-Zip into package.7z. Unlike the folder lines, each item's path is
    // quoted whole.
    const std::string start = winrar ? kRar + " a -ep1 -md4096 -m5 \"" + P + "\\compiled\\package.exe\" "
                                     : k7z + " a -t7z \"" + P + "\\compiled\\package.7z\" ";
    std::vector<std::string> expected, archived;
    for (const std::string& item : setupItems(c.route, c.anyFile, c.license)) {
      expected.push_back(start + "\"" + P + "\\" + item + "\"");
      // The check number is the count of items packed before this one, taken before the push: 0,
      // 1, 2 and so on.
      expected.push_back(check(c.route, static_cast<int>(archived.size())));
      archived.push_back(P + "\\" + item);
    }
    // packager2.bat ends with its own deletion and has no lock or join line.
    expected.push_back("del \"C:\\Work\\packager2.bat\"");
    const std::optional<BatchFile> batch = packager2Batch(in);
    ASSERT_TRUE(batch);
    // The case's extras are printed so a failure shows which case it came from.
    EXPECT_EQ(batch->text, lines(expected)) << c.anyFile << " " << c.license;
    EXPECT_EQ(batch->archived, archived) << c.anyFile << " " << c.license;
  }
}

// The console build: its own folder for the batch files and the staged programs, and a level
// for 7-Zip when one is asked for; the other lines stay as Package it! writes them.
TEST(PackagerBatch, AFolderOfTheBuildsOwnAndA7ZipLevelChangeOnlyTheirLines) {
  BatchInputs in = inputs(ArchiverRoute::sevenZip);
  // The workspace and the programs folder are the same folder, so both the checks and the staged
  // programs point there.
  in.workspaceFolder = *core::Path::from("C:\\Temp\\brindlec-7");
  in.programsFolder = core::Path::from("C:\\Temp\\brindlec-7");
  // sevenZipLevel is what adds -mx9 to every 7-Zip line, in both batch files.
  in.sevenZipLevel = 9;
  const std::string start = k7z + " a -t7z -mx9 \"" + P + "\\compiled\\package.7z\" ";
  const std::string own = "C:\\Temp\\brindlec-7";
  std::vector<std::string> expected;
  int n = 0;
  for (const std::string& item : setupItems(ArchiverRoute::sevenZip, "", "")) {
    // Only the installer and the uninstaller are read from the programs folder; every other item
    // still comes from the project folder.
    const bool staged = item == "install.exe" || item == "uninstall.exe";
    expected.push_back(start + "\"" + (staged ? in.programsFolder->text() : P) + "\\" + item + "\"");
    // The checks append to packager.failed in the build's own folder instead of W.
    expected.push_back(check(ArchiverRoute::sevenZip, n++, own));
  }
  expected.push_back("del \"C:\\Temp\\brindlec-7\\packager2.bat\"");
  EXPECT_EQ(packager2Batch(in)->text, lines(expected));
  const std::string batch = packagerBatch(in)->text;
  // packager.bat's first folder line also carries -mx9, and its check 0 writes to the own folder.
  EXPECT_NE(batch.find(start + "\"" + P + "\\files\r\n" + check(ArchiverRoute::sevenZip, 0, own) + "\r\n"),
            std::string::npos)
      << batch;
  EXPECT_NE(batch.find("del \"C:\\Temp\\brindlec-7\\packager.bat\""), std::string::npos) << batch;
}

// cmd would expand text between two "%" signs as a variable, so every path written into a batch
// file has each "%" doubled. This covers the archiver, project and workspace folders and the
// any-file name.
TEST(PackagerBatch, PercentSignsInPathsAreDoubled) {
  BatchInputs in = inputs(ArchiverRoute::sevenZip);
  in.projectFolder = *core::Path::from("C:\\Work\\myinstallers\\100%");
  in.workspaceFolder = *core::Path::from("C:\\%TEMP%");
  in.archiverFolder = *core::Path::from("C:\\7%z\\");
  in.anyFileName = "a%b.txt";
  const std::string batch = packagerBatch(in)->text;
  EXPECT_NE(batch.find("\"C:\\7%%z\\7z.exe\" a -t7z \"C:\\Work\\myinstallers\\100%%\\compiled\\package.7z\""),
            std::string::npos)
      << batch;
  EXPECT_NE(batch.find("del \"C:\\%%TEMP%%\\packager.bat\""), std::string::npos) << batch;
  EXPECT_NE(packager2Batch(in)->text.find("\"C:\\Work\\myinstallers\\100%%\\a%%b.txt\""), std::string::npos);
  // Each "%" is doubled on its own with no special case for pairs, so two become four.
  EXPECT_EQ(batchPath("%%"), "%%%%");
}

// The author's command is written as given (its own "%NAME%" is the environment's); each "{file}"
// becomes the path quoted with its "%" doubled, and "&", "^", "!" and blanks stay letters of it
// inside the quotes, with delayed expansion off.
TEST(SignBatch, TheFileIsQuotedWhereverTheCommandNamesIt) {
  // The path holds a blank, "&", "%PATH%", "^" and "!", all of which cmd would otherwise act on.
  const core::Path file = *core::Path::from("C:\\W\\Tom & Jerry %PATH% ^1!x!\\compiled\\package.exe");
  // "{file}" is replaced at all three places, including directly before ".bak". The command's own
  // %PASS% is left single. The final "exit %errorlevel%" passes the command's exit code on as the
  // batch file's.
  EXPECT_EQ(signBatch("signtool sign /p %PASS% {file} && copy {file} {file}.bak", file),
            "@echo off\r\nsetlocal DisableDelayedExpansion\r\n"
            "signtool sign /p %PASS% \"C:\\W\\Tom & Jerry %%PATH%% ^1!x!\\compiled\\package.exe\" && copy "
            "\"C:\\W\\Tom & Jerry %%PATH%% ^1!x!\\compiled\\package.exe\" "
            "\"C:\\W\\Tom & Jerry %%PATH%% ^1!x!\\compiled\\package.exe\".bak\r\n"
            "exit %errorlevel%\r\n");
}

// A name that would take an archiver line outside the project folder spoils the whole file: no
// batch file is written that packs what lies there.
TEST(PackagerBatch, ANameLeavingTheProjectFolderGivesNoBatchFile) {
  struct Case {
    const char* what;
    std::string filesloc, anyFile, license, integrityList;
  };
  // Each case has exactly one name leaving the project folder: filesloc climbs out, the any-file
  // climbs out relatively, the license is an absolute path, and the integrity list climbs out
  // relatively.
  const Case cases[] = {
      {"files folder", "\\..\\..\\Windows", "", "", "@!#.hsh"},
      {"any-file", "\\files", "..\\..\\secret.txt", "", "@!#.hsh"},
      {"full license", "\\files", "", "C:\\Windows\\win.ini", "@!#.hsh"},
      {"integrity list", "\\files", "", "", "..\\other.hsh"},
  };
  for (const Case& c : cases) {
    BatchInputs in = inputs(ArchiverRoute::sevenZip);
    in.filesloc = c.filesloc;
    in.anyFileName = c.anyFile;
    in.fullLicenseTarget = c.license;
    in.integrityListName = c.integrityList;
    // Only filesloc feeds the folder lines of packager.bat. The other names feed only
    // packager2.bat's setup lines, so each bad name spoils exactly one of the two files.
    const bool foldersLeave = c.filesloc != "\\files";
    EXPECT_EQ(packagerBatch(in).has_value(), !foldersLeave) << c.what;
    EXPECT_EQ(packager2Batch(in).has_value(), foldersLeave) << c.what;
  }
}

TEST(PackagerBatch, OnlyWinrarTakesTheWinrarRoute) {
  // Only the exact lowercase "winrar" selects WinRAR. "WinRAR", "7zip" and the empty string all
  // fall to 7-Zip.
  EXPECT_EQ(routeOf("winrar"), ArchiverRoute::winrar);
  for (const char* kind : {"7zip", "", "WinRAR"}) EXPECT_EQ(routeOf(kind), ArchiverRoute::sevenZip) << kind;
}

}  // namespace
}  // namespace frontend
