// Editions and versions on the main window over folders on disk: the copier,
// the deleter (which removes only empty folders) and the edition switch.
#include "frontend/mainwindow/edition_switch.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/formats/text_lines.h"
#include "core/services/file_checks.h"
#include "core/services/windows_file_system.h"
#include "frontend/mainwindow/main_window_links.h"
#include "frontend/project/front_end.h"
#include "frontend/project/start_screen_port.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_session.h"
#include "tests/support/whole_files.h"

namespace frontend::test {
namespace {

// Turns a path text the test built itself into a Path, using the parsed value directly.
core::Path at(const std::string& text) { return *core::Path::from(text); }

// Handed to changes_edition; every call to it does nothing.
class QuietStartScreen final : public StartScreenPort {
 public:
  void setLoading(const std::string&) override {}
  void Hide() override {}
  void setEnabled(bool) override {}
};

// Window links whose save only counts calls and reports success, so the switch tests can check the
// number of saves without writing a project.
class CountingSaves final : public MainWindowLinks {
 public:
  bool project_saver(mainfrm&) override {
    ++saves;
    return true;
  }
  int saves = 0;
};

// Files the copier is expected to copy into an edition. Each is written with its own name as its
// contents, so each copy can be checked by its text.
const char* const kSettingsFiles[] = {"1.jpg",
                                      "mainsettings.cfg",
                                      "appdatalocations.cfg",
                                      "dependencies.cfg",
                                      "executables.cfg",
                                      "App.qmproj",
                                      "files.cfg",
                                      "folders.cfg",
                                      "fonts.cfg",
                                      "intro.cfg",
                                      "packages.cfg",
                                      "registrylocations.cfg",
                                      "tips.cfg",
                                      "uninstallEnd.cfg",
                                      "uninstallIntro.cfg"};

class EditionSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<mainfrm>(links, values, disk, [](const std::string&, const std::string&) {});
    window->load();
    // Each test works in a scratch folder named after the test, so tests share no files; the
    // project lives at myinstallers\App under that folder.
    values.workspaceFolder =
        core::Path::from(velmora::test::scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    base = values.workspaceFolder->text() + "\\myinstallers\\App";
    makeFolder(values.workspaceFolder->text() + "\\myinstallers");
    makeFolder(base);
    // Text1 holds appName, per the settings table.
    window->Text1->setText("App");
  }
  void TearDown() override { window.reset(); }
  // ASSERT inside a helper returns only from the helper, not from the test; the message names the
  // path that failed.
  static void makeFolder(const std::string& path) { ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr)) << path; }
  static void write(const std::string& path, const std::string& text = "x") {
    ASSERT_TRUE(velmora::test::writeWholeFile(path, text)) << path;
  }
  void writeProject(const std::string& folder, const std::string& appName) {
    // A settings file of 56 lines in which only the first, the application name, is set and the
    // rest stay empty.
    std::vector<std::string> lines(56);
    lines[0] = appName;
    write(folder + "\\mainsettings.cfg", core::writeLines(lines));
  }

  forms::TestSession session;
  QuietStartScreen start;
  CountingSaves links;
  FrontEndValues values;
  core::WindowsFileSystem disk;
  std::unique_ptr<mainfrm> window;
  std::string base;
};

TEST_F(EditionSwitchTest, CopierCopiesTheSettingsFilesAndMakesTheSubfoldersButNotTheApplication) {
  // The old edition's mainsettings.cfg holds "old", so a passing check proves it was overwritten
  // with the base's copy.
  for (const char* name : kSettingsFiles) write(base + "\\" + name, name);
  write(base + "\\preview.png");
  write(base + "\\eula.rtf");
  makeFolder(base + "\\files");
  write(base + "\\files\\App.exe");
  makeFolder(base + "\\editions");
  const std::string edition = base + "\\editions\\Pro";
  makeFolder(edition);
  write(edition + "\\mainsettings.cfg", "old");
  // Text5 is set to eula.rtf, which the test then expects inside the edition.
  window->Text5->setText("eula.rtf");

  edver_file_copier(*window, "\\editions\\Pro");

  EXPECT_TRUE(velmora::test::scriptedPrompts().messageBoxes().empty());
  for (const char* name : kSettingsFiles) EXPECT_EQ(velmora::test::readWholeFile(edition + "\\" + name), name) << name;
  EXPECT_TRUE(core::FileExists(at(edition + "\\eula.rtf")));
  EXPECT_TRUE(core::FileExists(at(edition + "\\preview.png")));
  // Files never written into the base are not expected in the edition.
  EXPECT_FALSE(core::FileExists(at(edition + "\\logo.png")));
  EXPECT_FALSE(core::FileExists(at(edition + "\\slicense.txt")));
  // The expected subfolders are made in the edition, but the application's files folder is not
  // copied.
  for (const char* folder : {"settingsset", "packages", "msi", "fonts", "executables"}) {
    EXPECT_TRUE(core::FolderExists(at(edition + "\\" + folder))) << folder;
  }
  EXPECT_FALSE(core::FolderExists(at(edition + "\\files")));
}

TEST_F(EditionSwitchTest, CopierSkipsALicenseAddressAndNamesTheFilesItCouldNotCopy) {
  for (const char* name : kSettingsFiles) {
    // tips.cfg is left out so that exactly one copy fails.
    if (std::string(name) != "tips.cfg") write(base + "\\" + name);
  }
  // http.txt exists in the base, yet must not reach the edition once the license is given as a web
  // address.
  write(base + "\\http.txt");
  const std::string edition = base + "\\v2";
  makeFolder(edition);
  window->Text5->setText("http://example.com/eula");
  // Scripts the OK answer for the single expected message box.
  velmora::test::scriptedPrompts().answer(IDOK);

  edver_file_copier(*window, "\\v2");

  EXPECT_FALSE(core::FileExists(at(edition + "\\http.txt")));
  EXPECT_TRUE(core::FileExists(at(edition + "\\uninstallIntro.cfg")));
  ASSERT_EQ(velmora::test::scriptedPrompts().messageBoxes().size(), 1u);
  // The message names the edition folder in quotes, then each failed file after a CR LF.
  EXPECT_EQ(velmora::test::scriptedPrompts().messageBoxes()[0].text,
            "Some files were not copied into \"" + edition + "\":\r\ntips.cfg");
}

// A sub path that climbs out of the application's folder names no folder: the copier says so and
// copies nothing, the deleter touches nothing, though Windows would find the folder it climbs to.
TEST_F(EditionSwitchTest, ASubPathLeavingTheApplicationFolderIsRefused) {
  for (const char* name : kSettingsFiles) write(base + "\\" + name);
  const std::string other = values.workspaceFolder->text() + "\\myinstallers\\Other";
  makeFolder(other);
  write(other + "\\mainsettings.cfg", "other's");
  // Text2 is set to the base folder that the sub paths are taken from.
  window->Text2->setText(base);
  velmora::test::scriptedPrompts().answer(IDOK);

  edver_file_copier(*window, "\\..\\Other");
  // The same climbing path is given to the deleter, which must leave the other project alone.
  edver_file_deleter(*window, "\\..\\Other", "2.0");

  EXPECT_EQ(velmora::test::readWholeFile(other + "\\mainsettings.cfg"), "other's");
  // No settings file was copied into the other project either, 1.jpg included.
  EXPECT_FALSE(core::FileExists(at(other + "\\1.jpg")));
  ASSERT_EQ(velmora::test::scriptedPrompts().messageBoxes().size(), 1u);
  EXPECT_EQ(velmora::test::scriptedPrompts().messageBoxes()[0].text,
            "Some files were not copied into \"\\..\\Other\":\r\n\\..\\Other (not a file of the project folder)");
}

TEST_F(EditionSwitchTest, DeleterEmptiesTheFolderButKeepsFoldersThatStillHoldFiles) {
  // D is an edition folder inside a version folder, holding the subfolders an edition gets plus an
  // empty v1.
  const std::string D = base + "\\versions\\2.0\\Pro";
  for (const std::string& folder :
       {base + "\\versions", base + "\\versions\\2.0", base + "\\versions\\2.0\\v1", D, D + "\\settingsset",
        D + "\\packages", D + "\\packages\\Extras", D + "\\msi", D + "\\fonts", D + "\\executables", D + "\\v1"}) {
    makeFolder(folder);
  }
  // Files spread through D; only pack.dat sits two folders below D.
  for (const std::string& file : {D + "\\mainsettings.cfg", D + "\\settingsset\\settings.cfg", D + "\\packages\\a.txt",
                                  D + "\\packages\\Extras\\pack.dat", D + "\\fonts\\Nice.ttf"}) {
    write(file);
  }
  window->Text2->setText(base);

  edver_file_deleter(*window, "\\versions\\2.0\\Pro", "2.0");

  // D itself stays because packages\Extras still holds a file, while D's own files are deleted.
  EXPECT_TRUE(core::FolderExists(at(D)));
  EXPECT_FALSE(core::FileExists(at(D + "\\mainsettings.cfg")));
  // Subfolders left empty are removed, v1 included.
  EXPECT_FALSE(core::FolderExists(at(D + "\\v1")));
  for (const char* folder : {"settingsset", "msi", "fonts", "executables"}) {
    EXPECT_FALSE(core::FolderExists(at(D + "\\" + folder))) << folder;
  }
  // a.txt directly in packages is deleted, but pack.dat in Extras is kept.
  EXPECT_FALSE(core::FileExists(at(D + "\\packages\\a.txt")));
  EXPECT_TRUE(core::FileExists(at(D + "\\packages\\Extras\\pack.dat")));
  // The v1 folder beside D, outside it, is untouched.
  EXPECT_TRUE(core::FolderExists(at(base + "\\versions\\2.0\\v1")));
}

TEST_F(EditionSwitchTest, SwitchSavesThenOpensTheBaseProjectForNoEditions) {
  writeProject(base, "App");
  // The window starts on an edition folder, so switching to "No editions" must move back to the
  // base.
  window->Text2->setText(base + "\\editions\\Pro");

  changes_edition(*window, "No editions", "2.0", start);

  // One save precedes the switch; the flag is set, the folder returns to the base, and Text33,
  // which holds editionName, shows the choice.
  EXPECT_EQ(links.saves, 1);
  EXPECT_TRUE(values.switchingEdition);
  EXPECT_EQ(window->Text2->Text(), base);
  EXPECT_EQ(window->Text33->Text(), "No editions");
}

TEST_F(EditionSwitchTest, SwitchPrefersTheEditionsFolderAndOpensNothingWhenThereIsNone) {
  makeFolder(base + "\\editions");
  makeFolder(base + "\\editions\\Pro");
  writeProject(base + "\\editions\\Pro", "App");
  window->Text2->setText(base);

  // An existing editions\Pro folder is opened and its name is shown.
  changes_edition(*window, "Pro", "No versions", start);
  EXPECT_EQ(window->Text2->Text(), base + "\\editions\\Pro");
  EXPECT_EQ(window->Text33->Text(), "Pro");

  // Lite has no folder, so the folder stays on Pro and only Text33 changes; a save still happens,
  // giving two saves for two switches.
  changes_edition(*window, "Lite", "No versions", start);
  EXPECT_EQ(links.saves, 2);
  EXPECT_EQ(window->Text2->Text(), base + "\\editions\\Pro");
  EXPECT_EQ(window->Text33->Text(), "Lite");
}

}  // namespace
}  // namespace frontend::test
