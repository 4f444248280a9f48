// Which folder an edition switch opens, and what the copier and the deleter of
// edition folders do, over a folder tree held in memory.
#include "frontend/project/edition_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/recording_file_system.h"

namespace frontend {
namespace {

// The project folder as text; every expected path in the tables below is built by appending to it,
// so changing it moves all the expectations together.
const std::string B = "C:\\W\\myinstallers\\My App";
const core::Path BasePath = *core::Path::from(B);

// The folder a sub path names below the base folder.
core::Path below(std::string_view subPath) { return *editionSubFolder(BasePath, subPath); }

// Folders and files by full path; a copy needs its target's folder.
class TreeSystem : public velmora::test::RecordingFileSystem, public EditionFolderSystem {
 public:
  // Checks the destination's parent against the folders set before delegating, so a copy into a
  // folder that was never made fails with the system's path-not-found text instead of quietly
  // landing in the map.
  core::FileChange copyFileAt(const core::Path& from, const core::Path& to) override {
    if (!folderExists(*to.parent())) return {false, 3, "The system cannot find the path specified."};
    return RecordingFileSystem::copyFileAt(from, to);
  }
  // Keeps only the direct children among the file keys: a key counts when it starts with the
  // folder plus a backslash and has no further backslash after that prefix.
  std::vector<std::string> filesIn(const core::Path& path) override {
    const std::string& folder = path.text();
    std::vector<std::string> names;
    // The structured binding shadows the parameter, which is why the folder text is taken from the
    // parameter first.
    for (const auto& [path, bytes] : files) {
      // The trailing backslash keeps sibling folders that share a prefix out; for folder C:\A,
      // C:\A\x.txt gives x.txt, while C:\A\b\y.txt and C:\AB\z.txt give nothing.
      if (path.rfind(folder + "\\", 0) == 0 && path.find('\\', folder.size() + 1) == std::string::npos) {
        names.push_back(path.substr(folder.size() + 1));
      }
    }
    return names;
  }
  // Files come first and sub folders after, each group in the sorted order of its container, and
  // both use the same direct-child test as filesIn.
  std::vector<std::string> entriesOf(const core::Path& path) override {
    const std::string& folder = path.text();
    std::vector<std::string> names = filesIn(path);
    for (const std::string& path : folders) {
      if (path.rfind(folder + "\\", 0) == 0 && path.find('\\', folder.size() + 1) == std::string::npos) {
        names.push_back(path.substr(folder.size() + 1));
      }
    }
    return names;
  }
};

// Each row names the folders that exist and the folder the switch should open, or none when
// nothing should open.
TEST(EditionFolders, FolderChoiceTable) {
  struct Case {
    std::string edition, version;
    std::vector<std::string> existing;
    std::optional<std::string> opened;
  };
  // The rows show that "No editions" opens the base whatever the version, that a real version
  // opens its versions path without checking that it exists, and that with "No versions" the
  // editions folder wins over versions\No versions\<edition>, with nothing opened when neither
  // exists.
  const Case cases[] = {
      {"No editions", "No versions", {}, B},
      {"No editions", "2.0", {}, B},
      {"Pro", "2.0", {}, B + "\\versions\\2.0\\Pro"},
      {"Pro", "No versions", {B + "\\editions\\Pro", B + "\\versions\\No versions\\Pro"}, B + "\\editions\\Pro"},
      {"Pro", "No versions", {B + "\\versions\\No versions\\Pro"}, B + "\\versions\\No versions\\Pro"},
      {"Pro", "No versions", {}, std::nullopt},
      // The markers are exact: another letter case is a name.
      {"no editions", "No versions", {}, std::nullopt},
      {"Pro", "no versions", {}, B + "\\versions\\no versions\\Pro"},
  };
  // A fresh tree for each row keeps folders made existing by one row out of the next.
  for (const Case& c : cases) {
    TreeSystem system;
    system.folders.insert(c.existing.begin(), c.existing.end());
    const std::optional<core::Path> opened = editionFolderToOpen(BasePath, c.edition, c.version, system);
    // The path is turned into its text so it can be compared with the row's optional string, and
    // the edition and version are streamed to name a failing row.
    EXPECT_EQ(opened ? std::optional(opened->text()) : std::nullopt, c.opened) << c.edition << " / " << c.version;
  }
}

TEST(EditionFolders, CopyListFollowsTheFieldsAndTheLicenseAddressTestIsCaseSensitive) {
  TreeSystem system;
  // Only the preview picture exists, so it is the only optional picture that is listed.
  system.files[B + "\\preview.png"] = "";
  // The project file's name is built from appName, so "My App" gives "My App.qmproj".
  const std::vector<std::string> always = {
      "mainsettings.cfg", "appdatalocations.cfg", "dependencies.cfg", "executables.cfg", "My App.qmproj",
      "files.cfg",        "folders.cfg",          "fonts.cfg",        "intro.cfg"};
  const std::vector<std::string> tail = {"packages.cfg", "registrylocations.cfg", "tips.cfg", "uninstallEnd.cfg",
                                         "uninstallIntro.cfg"};
  // The list order is checked exactly: the head, then the fixed entries, then the pictures found,
  // then the fixed tail.
  auto expected = [&](std::vector<std::string> head, std::vector<std::string> afterPicture) {
    head.insert(head.end(), always.begin(), always.end());
    head.insert(head.end(), afterPicture.begin(), afterPicture.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // Only the preview exists, so no logo is listed.
  EXPECT_EQ(editionFilesToCopy({.appName = "My App", .fullLicenseTarget = "http://x/eula"}, BasePath, system),
            expected({"1.jpg"}, {"preview.png"}));
  std::vector<std::string> full = expected({"HTTP.txt", "slicense.txt", "1.jpg", "readme.txt"}, {"preview.png"});
  EXPECT_EQ(editionFilesToCopy({.appName = "My App",
                                .fullLicenseTarget = "HTTP.txt",
                                .resumedLicenseText = "Short terms",
                                .anyFileName = "readme.txt"},
                               BasePath, system),
            full);
}

TEST(EditionFolders, CopierCopiesIntoTheFolderAndMakesTheSubfolders) {
  TreeSystem system;
  // The msi sub folder already exists, so making a sub folder that is there must not stop the
  // copy.
  system.folders = {B, B + "\\editions", B + "\\editions\\Pro", B + "\\editions\\Pro\\msi"};
  for (const char* name : {"1.jpg", "mainsettings.cfg", "appdatalocations.cfg", "dependencies.cfg", "executables.cfg",
                           "My App.qmproj", "files.cfg", "folders.cfg", "fonts.cfg", "intro.cfg", "packages.cfg",
                           "registrylocations.cfg", "tips.cfg", "uninstallEnd.cfg", "uninstallIntro.cfg", "eula.rtf"}) {
    // Each file holds its own name as its bytes, so a copied file shows which source it came from.
    system.files[B + "\\" + name] = name;
  }
  const EditionCopyResult result = copyEditionFiles({.appName = "My App", .fullLicenseTarget = "eula.rtf"}, BasePath,
                                                    below("\\editions\\Pro"), system);
  EXPECT_TRUE(result.complete());
  EXPECT_EQ(system.files[B + "\\editions\\Pro\\eula.rtf"], "eula.rtf");
  // There is no logo in the source, so none is copied.
  EXPECT_EQ(system.files.count(B + "\\editions\\Pro\\logo.png"), 0u);
  for (const char* folder : {"settingsset", "packages", "msi", "fonts", "executables"}) {
    EXPECT_TRUE(system.folderExists(*core::Path::from(B + "\\editions\\Pro\\" + folder))) << folder;
  }
  // Of the sub folders, files is the one not made.
  EXPECT_FALSE(system.folderExists(*core::Path::from(B + "\\editions\\Pro\\files")));
}

TEST(EditionFolders, CopierNamesWhatItCouldNotCopyAndRefusesNamesLeavingTheProject) {
  TreeSystem system;
  // Only the base and the edition folder exist; the tree checks just a copy's direct parent.
  system.folders = {B, B + "\\editions\\Pro"};
  system.files[B + "\\mainsettings.cfg"] = "";
  // The any-file name climbs two folders up, so it is refused instead of being copied.
  EditionCopyResult result = copyEditionFiles({.appName = "My App", .anyFileName = "..\\..\\secret.txt"}, BasePath,
                                              below("\\editions\\Pro"), system);
  EXPECT_EQ(result.refusedNames, std::vector<std::string>{"..\\..\\secret.txt"});
  // No copy logged at all names the refused file, so the refusal happens before any copy is tried.
  for (const std::string& copy : system.logged("copy")) EXPECT_EQ(copy.find("secret.txt"), std::string::npos) << copy;
  // 1.jpg is absent from the source, so it is reported once among the files not copied, while the
  // other copies still go ahead.
  EXPECT_EQ(std::count(result.notCopied.begin(), result.notCopied.end(), "1.jpg"), 1);
  EXPECT_EQ(std::count(result.notCopied.begin(), result.notCopied.end(), "mainsettings.cfg"), 0);
  EXPECT_EQ(system.files.count(B + "\\editions\\Pro\\mainsettings.cfg"), 1u);

  // editions\Missing is not in the folders set, so the copier reports the destination as missing.
  result = copyEditionFiles({.appName = "My App"}, BasePath, below("\\editions\\Missing"), system);
  EXPECT_TRUE(result.destinationMissing);
  // The project file's name comes from appName, so a climbing application name is refused like any
  // other name.
  result = copyEditionFiles({.appName = "..\\Other"}, BasePath, below("\\editions\\Pro"), system);
  EXPECT_EQ(result.refusedNames, std::vector<std::string>{"..\\Other"});
}

// An edition, version or sub-folder name that would climb out of its folder names no folder: the
// switch opens nothing, and the copier and the deleter are given none, even where Windows would
// have resolved the climb to a folder that exists.
TEST(EditionFolders, NamesClimbingOutOfTheirFolderTouchNothing) {
  struct Case {
    std::string edition, version, subPath;
  };
  // Each row climbs out through the edition, the version or a sub path, aimed at folders that the
  // tree below really holds.
  const Case cases[] = {
      {"..\\..\\..\\Other App", "2.0", "\\..\\..\\Other App"},
      {"Pro", "..\\..", "\\versions\\..\\..\\..\\Windows"},
      {"C:\\Windows", "No versions", "\\editions\\..\\.."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition + " / " + c.version + " / " + c.subPath);
    TreeSystem system;
    const std::string other = "C:\\W\\myinstallers\\Other App";
    // Other App, its msi folder and C:\Windows all exist, so a call that resolved the climb would
    // find a real target.
    system.folders = {B, B + "\\editions", B + "\\versions", other, other + "\\msi", "C:\\Windows"};
    system.files = {{B + "\\mainsettings.cfg", ""}, {other + "\\mainsettings.cfg", ""}, {other + "\\msi\\x.msi", ""}};
    EXPECT_FALSE(editionFolderToOpen(BasePath, c.edition, c.version, system));
    EXPECT_FALSE(editionSubFolder(BasePath, c.subPath));
    // front() is read only when the expectation fails, that is, when the log holds at least one
    // entry.
    EXPECT_TRUE(system.log.empty()) << system.log.front();
  }
}

// The deleter keeps the edition folder itself and only removes empty folders beneath it.
TEST(EditionFolders, DeleterRemovesOnlyEmptyFoldersAndKeepsTheFolderItself) {
  TreeSystem system;
  // The edition folder being cleared, with sibling v1, vfull and Vcap folders next to it under
  // versions\2.0.
  const std::string D = B + "\\versions\\2.0\\Pro";
  system.folders = {D,
                    D + "\\settingsset",
                    D + "\\packages",
                    D + "\\packages\\Extras",
                    D + "\\msi",
                    D + "\\fonts",
                    D + "\\executables",
                    D + "\\files",
                    D + "\\files\\bin",
                    D + "\\v1",
                    D + "\\vfull",
                    D + "\\Vcap",
                    B + "\\versions\\2.0\\v1",
                    B + "\\versions\\2.0\\vfull",
                    B + "\\versions\\2.0\\Vcap"};
  system.files = {{D + "\\settingsset\\settings.cfg", ""},
                  {D + "\\packages\\a.txt", ""},
                  {D + "\\packages\\Extras\\pack.dat", ""},
                  {D + "\\msi\\x.msi", ""},
                  {D + "\\vfull\\keep.txt", ""},
                  {D + "\\mainsettings.cfg", ""},
                  {D + "\\files\\bin\\app.exe", ""}};
  // The same tree is passed for both ports the deleter takes.
  clearEditionFolder(below("\\versions\\2.0\\Pro"), BasePath, "2.0", system, system);
  // settingsset\settings.cfg, packages\a.txt, msi\x.msi and mainsettings.cfg are deleted, while
  // the files nested in packages\Extras, vfull and files\bin are kept.
  EXPECT_EQ(system.files, (std::map<std::string, std::string>{{D + "\\packages\\Extras\\pack.dat", ""},
                                                              {D + "\\vfull\\keep.txt", ""},
                                                              {D + "\\files\\bin\\app.exe", ""}}));
  // settingsset, msi, fonts, executables and v1 are gone, the folders still holding something stay
  // with the empty Vcap, and the folders under versions\2.0 are untouched.
  EXPECT_EQ(system.folders,
            (std::set<std::string>{D, D + "\\packages", D + "\\packages\\Extras", D + "\\files", D + "\\files\\bin",
                                   D + "\\vfull", D + "\\Vcap", B + "\\versions\\2.0\\v1", B + "\\versions\\2.0\\vfull",
                                   B + "\\versions\\2.0\\Vcap"}));
}

}  // namespace
}  // namespace frontend
