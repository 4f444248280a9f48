// The project folder seen through what a build for another version sets aside: the build sees
// its save, the project keeps every byte, and the packed entries are told apart.
#include "frontend/console/project_overlay.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/recording_file_system.h"

namespace frontend {
namespace {

// P is the project folder the build reads and writes through the overlay. S is the folder under
// the temporary build folder where changed entries of P land instead.
const std::string P = "C:\\W\\myinstallers\\App";
const std::string S = "C:\\Temp\\brindlec-1\\project";

// The result is dereferenced unchecked, so each text passed here must be a path that Path::from
// accepts.
core::Path path(const std::string& text) { return *core::Path::from(text); }

// Each test gets a fresh in-memory disk holding the project, its "compiled" folder, the folder S,
// and one file outside the project. The overlay sits over P with S as its aside folder. before
// keeps the disk's files as they were at the start.
struct Fixture {
  Fixture() {
    disk.folders = {P, P + "\\files", P + "\\settingsset", P + "\\compiled", "C:\\Temp\\brindlec-1", S};
    disk.files = {{P + "\\mainsettings.cfg", "1.0"},      {P + "\\old.hsh", "list"},
                  {P + "\\files\\app.exe", "MZ"},         {P + "\\settingsset\\settings.cfg", ""},
                  {P + "\\compiled\\Setup.exe", "older"}, {"C:\\A\\i\\check.png", "png"}};
    before = disk.files;
  }
  // Names are kept in the order listFolder reports them. The callback returns true to go on
  // listing.
  std::vector<std::string> listed(const std::string& folder) {
    std::vector<std::string> names;
    view.listFolder(path(folder), [&](const core::ListedEntry& entry) {
      names.push_back(entry.name);
      return true;
    });
    return names;
  }
  // The project's own files, "compiled" aside.
  std::map<std::string, std::string> projectFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& [name, bytes] : disk.files)
      if (name.starts_with(P + "\\") && !name.starts_with(P + "\\compiled\\")) files[name] = bytes;
    return files;
  }

  velmora::test::RecordingFileSystem disk;
  ProjectOverlay view{disk, path(P), path(S)};
  std::map<std::string, std::string> before;
};

// Every writing call shows through the view but reaches the disk only under S. Afterwards the
// project's files and attributes equal what they were, and "packages" exists only in the view.
// Writing settings.cfg with the bytes it already holds sets nothing aside. createFolder returns
// false for a folder that already exists.
TEST(ProjectOverlay, TheBuildSeesItsChangesAndTheProjectKeepsEveryByte) {
  Fixture f;
  const auto projectBefore = f.projectFiles();
  ASSERT_TRUE(f.view.writeFile(path(P + "\\mainsettings.cfg"), "2.5"));
  ASSERT_TRUE(f.view.writeFile(path(P + "\\settingsset\\settings.cfg"), ""));  // the bytes it holds
  ASSERT_TRUE(f.view.deleteFile(path(P + "\\old.hsh")));
  ASSERT_TRUE(f.view.writeFile(path(P + "\\hash.hsh"), "new list"));
  ASSERT_TRUE(f.view.moveFile(path(P + "\\hash.hsh"), path(P + "\\new.hsh")));
  ASSERT_TRUE(f.view.copyFile(path("C:\\A\\i\\check.png"), path(P + "\\check.png")));
  ASSERT_TRUE(f.view.createFolder(path(P + "\\packages")));
  EXPECT_FALSE(f.view.createFolder(path(P + "\\files")));
  ASSERT_TRUE(f.view.setHiddenAndSystem(path(P + "\\files\\app.exe")));  // the project's own keeps its attributes

  EXPECT_EQ(f.view.readFile(path(P + "\\mainsettings.cfg")).bytes, "2.5");
  EXPECT_EQ(f.view.readFile(path(P + "\\new.hsh")).bytes, "new list");
  EXPECT_FALSE(f.view.fileExists(path(P + "\\old.hsh")));
  EXPECT_FALSE(f.view.fileExists(path(P + "\\hash.hsh")));
  EXPECT_TRUE(f.view.folderExists(path(P + "\\packages")));
  EXPECT_EQ(f.view.readFile(path(P + "\\files\\app.exe")).bytes, "MZ");
  // old.hsh is gone after its delete, and hash.hsh after its move. The entries set aside are
  // listed together with the project's own.
  EXPECT_EQ(f.listed(P), (std::vector<std::string>{"compiled", "files", "settingsset", "check.png", "mainsettings.cfg",
                                                   "new.hsh", "packages"}));

  EXPECT_EQ(f.projectFiles(), projectBefore);
  EXPECT_FALSE(f.disk.folders.count(P + "\\packages"));
  EXPECT_TRUE(f.disk.hidden.empty());
  EXPECT_EQ(f.disk.files[S + "\\mainsettings.cfg"], "2.5");
  EXPECT_FALSE(f.disk.files.count(S + "\\settingsset\\settings.cfg"));
  // asideEntries names only the top-level entries the build added or changed. mergedFolders stays
  // empty because no file inside a project subfolder changed to new bytes.
  EXPECT_EQ(f.view.asideEntries(), (std::vector<std::string>{"check.png", "mainsettings.cfg", "new.hsh", "packages"}));
  EXPECT_TRUE(f.view.mergedFolders().empty());
}

// A file changed inside settingsset does not set the whole folder aside. The folder is reported as
// merged, packed from both P and S, while the disk's settings.cfg keeps its empty bytes.
TEST(ProjectOverlay, AChangedFileInAProjectFolderMakesThatFolderPackedFromBoth) {
  Fixture f;
  ASSERT_TRUE(f.view.writeFile(path(P + "\\settingsset\\settings.cfg"), "a set"));
  EXPECT_EQ(f.view.readFile(path(P + "\\settingsset\\settings.cfg")).bytes, "a set");
  EXPECT_EQ(f.disk.files[P + "\\settingsset\\settings.cfg"], "");
  EXPECT_EQ(f.view.mergedFolders(), std::vector<std::string>{"settingsset"});
  EXPECT_TRUE(f.view.asideEntries().empty());
  EXPECT_EQ(f.listed(P + "\\settingsset"), std::vector<std::string>{"settings.cfg"});
}

// The package lands in "compiled" itself, and what lies outside the project is the disk's.
TEST(ProjectOverlay, CompiledAndEverythingOutsideTheProjectAreTheDisk) {
  Fixture f;
  ASSERT_TRUE(f.view.copyFile(path("C:\\A\\i\\check.png"), path(P + "\\compiled\\package2.exe")));
  ASSERT_TRUE(f.view.moveFile(path(P + "\\compiled\\package2.exe"), path(P + "\\compiled\\Setup.exe")));
  ASSERT_TRUE(f.view.writeFile(path("C:\\Temp\\brindlec-1\\packager.bat"), "del"));
  EXPECT_EQ(f.disk.files[P + "\\compiled\\Setup.exe"], "png");
  EXPECT_EQ(f.disk.files["C:\\Temp\\brindlec-1\\packager.bat"], "del");
  EXPECT_TRUE(f.view.asideEntries().empty());
}

}  // namespace
}  // namespace frontend
