// The project record on disk without a window: what the saver writes, the
// loader reads back, and a save into a folder that cannot be written.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/dialogs/prompts.h"
#include "core/services/windows_file_system.h"
#include "frontend/project/front_end.h"
#include "frontend/project/project_loader.h"
#include "frontend/project/project_saver.h"
#include "tests/support/recording_file_system.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"

namespace frontend {
namespace {

class ProjectFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    values.workspaceFolder = velmora::test::scratchFolder(
        std::string("project-files-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    project.settings.appName = "Record App";
    project.projectFolder = values.workspaceFolder + "\\myinstallers\\Record App";
  }

  FrontEndValues values;
  core::WindowsFileSystem disk;
  ProjectRecord project;
  StartScreenPort noStartScreen;
};

TEST_F(ProjectFilesTest, ARecordWrittenIsReadBackWhole) {
  ASSERT_TRUE(CreateDirectoryA((values.workspaceFolder + "\\myinstallers").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(project.projectFolder.c_str(), nullptr));
  project.settings.publisherName = "Pellworth Ltd";
  project.settings.appVersion = "2.1";
  project.lists = {{"fonts.cfg", {"Arial.ttf"}},
                   {"files.cfg", {"\\files\\app.exe", "\\files\\readme.txt"}},
                   {"folders.cfg", {"\\files\\data"}},
                   {"registrylocations.cfg", {"HKCU\\Software\\Record App"}},
                   {"appdatalocations.cfg", {"Record App"}}};
  project.texts = {{"intro.cfg", "Welcome\r\nto the app"}, {"tips.cfg", "A tip"}, {"slicense.txt", "Licence"}};
  project.dependencies = {core::makeDependency("msvcr.dll", true), core::makeDependency("app.ocx", false)};
  project.withLicense = true;

  ASSERT_EQ(writeProject(disk, project, values), std::nullopt);
  const std::optional<LoadedProject> loaded = readProject(disk, project.projectFolder, noStartScreen, "");
  ASSERT_TRUE(loaded);
  const core::ProjectSettings settings = loaded->settingsOver({});
  EXPECT_EQ(settings.appName, "Record App");
  EXPECT_EQ(settings.publisherName, "Pellworth Ltd");
  EXPECT_EQ(settings.appVersion, "2.1");
  EXPECT_EQ(loaded->replacedLists, (FileLines{{"fonts.cfg", {"Arial.ttf"}},
                                              {"registrylocations.cfg", {"HKCU\\Software\\Record App"}},
                                              {"appdatalocations.cfg", {"Record App"}}}));
  EXPECT_EQ(loaded->addedLists, (FileLines{{"files.cfg", {"\\files\\app.exe", "\\files\\readme.txt"}},
                                           {"folders.cfg", {"\\files\\data"}}}));
  EXPECT_TRUE(loaded->withLicense);
  EXPECT_EQ(loaded->texts.at("intro.cfg"), "Welcome\r\nto the app");
  EXPECT_EQ(loaded->texts.at("slicense.txt"), "Licence");
  EXPECT_EQ(loaded->texts.at("uninstallEnd.cfg"), "");
  ASSERT_EQ(loaded->dependencies.size(), 2u);
  EXPECT_EQ(loaded->dependencies[0].dependencyFile, "msvcr.dll");
  EXPECT_EQ(loaded->dependencies[1].dependencyFile, "app.ocx");
  EXPECT_NE(loaded->dependencies[0].systemDependency, loaded->dependencies[1].systemDependency);
  EXPECT_TRUE(loaded->packagesLoaded);
}

TEST_F(ProjectFilesTest, AFolderThatIsMissingStopsTheSaveWithItsSystemError) {
  EXPECT_EQ(writeProject(disk, project, values), std::optional<std::uint32_t>(ERROR_PATH_NOT_FOUND));
}

// The step that fails stops the save with the system error the port gave for it.
TEST(ProjectSaving, AFailingStepStopsTheSaveWithItsOwnSystemError) {
  const std::string folder = "D:\\W\\myinstallers\\App";
  struct Case {
    const char* name;
    void (*arrange)(velmora::test::RecordingFileSystem&, const std::string& folder);
    std::uint32_t error;
    std::string lastChange;
  };
  const Case cases[] = {
      {"a refused write", [](auto& files, const std::string& f) { files.failWritesTo.insert(f + "\\files.cfg"); },
       ERROR_ACCESS_DENIED, "write " + folder + "\\files.cfg"},
      {"a hidden entry named as a folder to make",
       [](auto& files, const std::string& f) { files.hidden.insert(f + "\\packages"); }, ERROR_ALREADY_EXISTS,
       "mkdir " + folder + "\\packages"},
      {"a settings-set list held open",
       [](auto& files, const std::string& f) {
         files.files[f + "\\settingsset\\settings.cfg"] = "Lite\r\n";
         files.locked.insert(f + "\\settingsset\\settings.cfg");
       },
       ERROR_SHARING_VIOLATION, "delete " + folder + "\\settingsset\\settings.cfg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    velmora::test::RecordingFileSystem files;
    c.arrange(files, folder);
    FrontEndValues values;
    values.workspaceFolder = "D:\\W";
    ProjectRecord project;
    project.settings.appName = "App";
    project.projectFolder = folder;
    EXPECT_EQ(writeProject(files, project, values), std::optional<std::uint32_t>(c.error));
    EXPECT_EQ(files.log.back(), c.lastChange);
  }
}

// The reason told is the one the read itself met: the settings file is read once.
TEST(ProjectLoading, AnUnreadableSettingsFileIsToldWithTheReasonOfItsOneRead) {
  velmora::test::RecordingFileSystem files;
  const std::string settings = "D:\\W\\App\\mainsettings.cfg";
  files.files[settings] = "App\r\n";
  files.locked.insert(settings);
  StartScreenPort noStartScreen;
  velmora::test::scriptedPrompts().answer(core::kAnswerOk);
  EXPECT_FALSE(readProject(files, "D:\\W\\App", noStartScreen, " D:\\W\\App\\App.qmproj"));
  const auto& boxes = velmora::test::scriptedPrompts().messageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "The process cannot access the file because it is being used by another process. D:\\W\\App\\App.qmproj");
  EXPECT_EQ(files.reads, std::vector<std::string>{settings});
}

}  // namespace
}  // namespace frontend
