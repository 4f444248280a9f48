// The project record on disk without a window: what the saver writes, the
// loader reads back, and a save into a folder that cannot be written.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "core/dialogs/prompts.h"
#include "core/formats/integrity_list.h"
#include "core/formats/package_entries.h"
#include "core/formats/settings_file.h"
#include "core/services/crc.h"
#include "core/services/windows_file_system.h"
#include "frontend/project/front_end.h"
#include "frontend/project/packaged_texts.h"
#include "frontend/project/project_loader.h"
#include "frontend/project/project_saver.h"
#include "tests/support/folder_table.h"
#include "tests/support/recording_file_system.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"

namespace frontend {
namespace {

class ProjectFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A scratch folder named after the running test keeps tests from sharing disk state.
    values.workspaceFolder = core::Path::from(velmora::test::scratchFolder(
        std::string("project-files-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    project.settings.appName = "Record App";
    // Neither this folder nor myinstallers is created here, and the missing-folder test relies on
    // that.
    project.projectFolder = core::Path::from(values.workspaceFolder->text() + "\\myinstallers\\Record App");
  }

  FrontEndValues values;
  core::WindowsFileSystem disk;
  ProjectRecord project;
  // A default start-screen port handed to readProject.
  StartScreenPort noStartScreen;
};

// The front end asks the installer's start-up check about the project as the save will write it:
// whatever the installer refuses in the files the save writes, the front end refuses in the
// record before the save, naming the same field and entry.
TEST_F(ProjectFilesTest, ThePackagedTextsAreJudgedAsTheInstallerJudgesTheSavedFiles) {
  // CreateDirectoryA makes only one level, so myinstallers has to come before the project folder.
  ASSERT_TRUE(CreateDirectoryA((values.workspaceFolder->text() + "\\myinstallers").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(project.projectFolder->text().c_str(), nullptr));
  // An any-file above the project folder is one the save keeps, as it exists.
  std::ofstream(values.workspaceFolder->text() + "\\myinstallers\\run.exe") << "MZ";
  const std::string packs = project.projectFolder->text() + "\\packages.cfg";
  // The contents of packages.cfg with a single pack whose location sits on the second line.
  const auto pack = [](const std::string& location) {
    return "Maps\r\n" + location + "\r\nThe maps\r\n1\r\n0\r\n10\r\n0\r\n";
  };
  struct Case {
    const char* what;
    // The change applied to a copy of the fixture's record before it is judged and saved.
    std::function<void(ProjectRecord&)> change;
    // The contents of packages.cfg for this row; an empty string leaves the file empty.
    std::string packages;
    // The refusal expected from both checks, or none when nothing should be refused.
    std::optional<core::RefusedEntry> expected;
  };
  // The first row is the control, where nothing is refused either before or after the save.
  const Case cases[] = {
      {"sound", [](ProjectRecord&) {}, pack("<>\\maps"), std::nullopt},
      {"install location", [](ProjectRecord& p) { p.settings.defaultInstallLocation = "C:\\Windows\\MyApp"; }, "",
       core::RefusedEntry{"install location", "C:\\Windows\\MyApp", core::InstallFolderFault::protectedPlace}},
      {"pack location", [](ProjectRecord&) {}, pack("C:\\Windows\\MyPack"),
       core::RefusedEntry{"packages.cfg", "C:\\Windows\\MyPack", core::InstallFolderFault::protectedPlace}},
      {"bare application-data root", [](ProjectRecord& p) { p.lists["appdatalocations.cfg"] = {"ROAMING\\"}; }, "",
       core::RefusedEntry{"appdatalocations.cfg", "ROAMING\\"}},
      {"application-data folder among the records",
       [](ProjectRecord& p) { p.lists["appdatalocations.cfg"] = {"ALL\\x\\..\\Velmora"}; }, "",
       core::RefusedEntry{"appdatalocations.cfg", "ALL\\x\\..\\Velmora", core::InstallFolderFault::recordFolder}},
      {"pack location past the reach", [](ProjectRecord&) {}, pack("C:\\apps\\" + std::string(250, 'p')),
       core::RefusedEntry{"packages.cfg", "C:\\apps\\" + std::string(250, 'p'), core::InstallFolderFault::tooLong}},
      {"any-file name", [](ProjectRecord& p) { p.settings.anyFileName = "..\\run.exe"; }, "",
       core::RefusedEntry{"anyFileName", "..\\run.exe"}},
      {"font", [](ProjectRecord& p) { p.lists["fonts.cfg"] = {"..\\x.ttf"}; }, "",
       core::RefusedEntry{"fonts.cfg", "..\\x.ttf"}},
      {"dependency", [](ProjectRecord& p) { p.dependencies = {core::makeDependency("..\\x.dll", true)}; }, "",
       core::RefusedEntry{"dependencies.cfg", "..\\x.dll"}},
  };
  velmora::test::FolderTable folders;
  folders.folders = {{core::FolderRole::systemX86, "C:\\Windows\\SysWOW64\\"},
                     {core::FolderRole::programFilesX86, "C:\\Program Files (x86)\\"},
                     {core::FolderRole::commonAppData, "C:\\ProgramData\\"}};
  const velmora::test::RecordingFileSystem machineDisk;
  // C:\Windows is guarded as a system tree, which is why C:\Windows\MyApp and C:\Windows\MyPack
  // are refused as protectedPlace.
  const core::FolderGuard guard({.systemTrees = {"C:\\Windows"}, .folders = {"C:\\Program Files (x86)"}});
  // The record folder given to the machine; the application-data row climbing back to Velmora is
  // refused as recordFolder.
  const std::optional<core::Path> shared = core::Path::from("C:\\ProgramData\\Velmora");
  const core::PackageMachine machine{folders, machineDisk, guard, shared};
  // Reads a saved file from the project folder, and a file that cannot be read counts as empty.
  const auto saved = [&](const std::string& name) {
    return disk.readFile(*project.projectFolder->join(name)).bytes.value_or("");
  };
  for (const Case& c : cases) {
    // Each row starts from a fresh copy, so changes never pile up across rows.
    ProjectRecord record = project;
    // Set before the row's change, so only the install-location row overrides it.
    record.settings.defaultInstallLocation = "<>";
    c.change(record);
    // Written before the first check because packagedTexts reads the disk too; binary mode keeps
    // the CRLFs exactly as built.
    std::ofstream(packs, std::ios::binary) << c.packages;
    const std::optional<core::RefusedEntry> before =
        core::firstRefusedPackageText(packagedTexts(record, disk), machine);

    // The save has to succeed even for refused rows, so the saved files can be judged as well.
    ASSERT_EQ(writeProject(disk, record, values), std::nullopt) << c.what;
    // Rebuilds the packaged texts from the saved mainsettings.cfg, with the other slots read from
    // the saved files.
    const core::PackageTexts written =
        core::packageTextsFrom(core::readInstallerSettings(saved("mainsettings.cfg")), saved);
    const std::optional<core::RefusedEntry> after = core::firstRefusedPackageText(written, machine);

    // Presence is asserted first, so before and after are dereferenced below only when both hold a
    // value.
    ASSERT_EQ(after.has_value(), c.expected.has_value()) << c.what;
    ASSERT_EQ(before.has_value(), c.expected.has_value()) << c.what;
    if (!c.expected) continue;
    EXPECT_EQ(after->field, c.expected->field) << c.what;
    EXPECT_EQ(after->entry, c.expected->entry) << c.what;
    EXPECT_EQ(before->field, after->field) << c.what;
    EXPECT_EQ(before->entry, after->entry) << c.what;
    EXPECT_EQ(after->fault, c.expected->fault) << c.what;
    EXPECT_EQ(before->fault, after->fault) << c.what;
  }
}

TEST_F(ProjectFilesTest, ARecordWrittenIsReadBackWhole) {
  ASSERT_TRUE(CreateDirectoryA((values.workspaceFolder->text() + "\\myinstallers").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(project.projectFolder->text().c_str(), nullptr));
  project.settings.publisherName = "Pellworth Ltd";
  project.settings.appVersion = "2.1";
  // These lists are split on reading: fonts, registry and application-data lists come back as
  // replaced lists, files and folders as added lists.
  project.lists = {{"fonts.cfg", {"Arial.ttf"}},
                   {"files.cfg", {"\\files\\app.exe", "\\files\\readme.txt"}},
                   {"folders.cfg", {"\\files\\data"}},
                   {"registrylocations.cfg", {"HKCU\\Software\\Record App"}},
                   {"appdatalocations.cfg", {"Record App"}}};
  project.texts = {{"intro.cfg", "Welcome\r\nto the app"}, {"tips.cfg", "A tip"}, {"slicense.txt", "Licence"}};
  project.dependencies = {core::makeDependency("msvcr.dll", true), core::makeDependency("app.ocx", false)};
  project.withLicense = true;

  ASSERT_EQ(writeProject(disk, project, values), std::nullopt);
  const std::optional<LoadedProject> loaded = readProject(disk, *project.projectFolder, noStartScreen, "");
  ASSERT_TRUE(loaded);
  // The loaded settings laid over empty settings, so only what was read shows.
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
  // uninstallEnd.cfg was never set, yet it reads back as an empty text.
  EXPECT_EQ(loaded->texts.at("uninstallEnd.cfg"), "");
  ASSERT_EQ(loaded->dependencies.size(), 2u);
  EXPECT_EQ(loaded->dependencies[0].dependencyFile, "msvcr.dll");
  EXPECT_EQ(loaded->dependencies[1].dependencyFile, "app.ocx");
  // The system flags come back in list order, so true and false do not swap.
  EXPECT_NE(loaded->dependencies[0].systemDependency, loaded->dependencies[1].systemDependency);
  EXPECT_TRUE(loaded->packagesLoaded);
}

TEST_F(ProjectFilesTest, AFolderThatIsMissingStopsTheSaveWithItsSystemError) {
  // SetUp creates no folders, so the first write meets a missing path.
  EXPECT_EQ(writeProject(disk, project, values), std::optional<std::uint32_t>(ERROR_PATH_NOT_FOUND));
}

// The step that fails stops the save with the system error the port gave for it.
TEST(ProjectSaving, AFailingStepStopsTheSaveWithItsOwnSystemError) {
  const std::string folder = "D:\\W\\myinstallers\\App";
  struct Case {
    const char* name;
    // A plain function pointer, which the captureless lambdas below convert to.
    void (*arrange)(velmora::test::RecordingFileSystem&, const std::string& folder);
    std::uint32_t error;
    std::string lastChange;
  };
  const Case cases[] = {
      {"a refused write", [](auto& files, const std::string& f) { files.failWritesTo.insert(f + "\\files.cfg"); },
       ERROR_ACCESS_DENIED, "replace " + folder + "\\files.cfg"},
      {"a hidden entry named as a folder to make",
       [](auto& files, const std::string& f) { files.hidden.insert(f + "\\packages"); }, ERROR_ALREADY_EXISTS,
       "mkdir " + folder + "\\packages"},
      {"a settings-set list held open",
       [](auto& files, const std::string& f) {
         // An existing settings-set list that stays locked, so deleting it is refused with a
         // sharing violation.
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
    values.workspaceFolder = core::Path::from("D:\\W");
    ProjectRecord project;
    project.settings.appName = "App";
    project.projectFolder = core::Path::from(folder);
    EXPECT_EQ(writeProject(files, project, values), std::optional<std::uint32_t>(c.error));
    // The last logged change is the step that failed, so nothing after it was attempted.
    EXPECT_EQ(files.log.back(), c.lastChange);
  }
}

// The end of a save, folder icon and integrity list, goes wholly through the port it is given:
// the stand-in sees the icon file hidden, the old lists go, and the list is written, read back
// for its own checksum and renamed.
TEST(ProjectSaving, TheSavesLastStepsGoThroughItsFilePort) {
  const std::string folder = "D:\\W\\myinstallers\\App";
  velmora::test::RecordingFileSystem files;
  // emptyhsh is an empty folder, which the save removes as empty.
  files.folders = {"D:\\W", "D:\\W\\myinstallers", folder, folder + "\\files", folder + "\\emptyhsh"};
  files.files = {{folder + "\\mainsettings.cfg", "App\r\n"},
                 {folder + "\\files\\app.exe", "MZ app"},
                 {folder + "\\old#A.hsh", "an older list"}};
  files.hidden.insert(folder + "\\hidden.hsh");  // not listed, so not deleted
  FrontEndValues values;
  values.workspaceFolder = core::Path::from("D:\\W");
  ProjectRecord project;
  project.settings.appName = "App";
  project.settings.mainExecutable = "app.exe";
  // The main executable counts as given, so the save makes the folder icon.
  project.mainExecutableGiven = true;
  project.projectFolder = core::Path::from(folder);
  std::vector<std::string> commands;

  ASSERT_EQ(finishProject(files, project, values, [&](const std::string& c) { commands.push_back(c); }), std::nullopt);

  std::vector<std::string> lists;
  for (const auto& [path, bytes] : files.files)
    if (core::endsInHsh(path)) lists.push_back(path.substr(folder.size() + 1));
  // After the save exactly one list remains, under its new name.
  ASSERT_EQ(lists.size(), 1u);
  const std::string list = folder + "\\" + lists[0];
  // The exact order: desktop.ini is written new and hidden, the empty folder and the old list go,
  // and hash.hsh is written and then renamed to the listed name.
  EXPECT_EQ(files.log,
            (std::vector<std::string>{"write-new " + folder + "\\desktop.ini", "hide " + folder + "\\desktop.ini",
                                      "rmdir-empty " + folder + "\\emptyhsh", "delete " + folder + "\\old#A.hsh",
                                      "write " + folder + "\\hash.hsh", "move " + folder + "\\hash.hsh -> " + list}));
  // The project folder is listed once, to find the old lists.
  EXPECT_EQ(files.listed, std::vector<std::string>{folder});
  EXPECT_EQ(commands.size(), 1u);
  // The slots' files are read through the port, the list last for the checksum its name carries.
  const auto read = [&](const std::string& file) {
    return std::count(files.reads.begin(), files.reads.end(), folder + "\\" + file);
  };
  EXPECT_EQ(read("mainsettings.cfg"), 1);
  EXPECT_EQ(read("files\\app.exe"), 1);
  // The list is read last, after its own write, to get the checksum for its name.
  EXPECT_EQ(files.reads.back(), folder + "\\hash.hsh");
  core::clsCRC crc;
  crc.Algorithm(1);
  // The checksum carried in the list's name must equal the CRC of the bytes that list holds.
  EXPECT_EQ(core::checksumOfListName(lists[0]),
            core::checksumText(static_cast<std::uint32_t>(crc.CalculateString(files.files[list]))));
  EXPECT_TRUE(files.hidden.count(folder + "\\hidden.hsh"));
}

// A save whose application name would leave the workspace's "myinstallers", or that has no project
// folder, writes nothing; a main executable named outside the project gives no folder icon.
TEST(ProjectSaving, NamesLeavingTheirFolderWriteNothingOutsideIt) {
  const std::string folder = "D:\\W\\myinstallers\\App";
  struct Case {
    const char* name;
    std::string appName;
    std::optional<core::Path> projectFolder;
  };
  // Two names climb out of myinstallers or are absolute, and the third has no project folder to
  // write into.
  const Case cases[] = {
      {"application name climbing out", "..\\..\\Windows", core::Path::from(folder)},
      {"absolute application name", "C:\\Windows", core::Path::from(folder)},
      {"no project folder", "App", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    velmora::test::RecordingFileSystem files;
    FrontEndValues values;
    values.workspaceFolder = core::Path::from("D:\\W");
    ProjectRecord project;
    project.settings.appName = c.appName;
    project.settings.mainExecutable = "app.exe";
    project.projectFolder = c.projectFolder;
    // Both the save and its finishing step refuse with the same bad-pathname error.
    EXPECT_EQ(writeProject(files, project, values), std::optional<std::uint32_t>(ERROR_BAD_PATHNAME));
    EXPECT_EQ(finishProject(files, project, values, [](const std::string&) {}),
              std::optional<std::uint32_t>(ERROR_BAD_PATHNAME));
    // front() is read only when the log is not empty, which is when this fails.
    EXPECT_TRUE(files.log.empty()) << files.log.front();
  }

  velmora::test::RecordingFileSystem files;
  files.folders = {"D:\\W", "D:\\W\\myinstallers", folder};
  // A real executable three levels up, so only a check on the name itself keeps the icon from
  // pointing to it.
  files.files = {{"D:\\W\\evil.exe", "MZ"}};
  FrontEndValues values;
  values.workspaceFolder = core::Path::from("D:\\W");
  ProjectRecord project;
  project.settings.appName = "App";
  project.settings.mainExecutable = "..\\..\\..\\evil.exe";
  project.projectFolder = core::Path::from(folder);
  std::vector<std::string> commands;
  // What the integrity list makes of the name is its own check; the folder icon is not made.
  (void)finishProject(files, project, values, [&](const std::string& c) { commands.push_back(c); });
  // No desktop.ini is written new and no command runs, which means no folder icon.
  EXPECT_TRUE(files.logged("write-new").empty());
  EXPECT_TRUE(commands.empty());
}

// The reason told is the one the read itself met: the settings file is read once.
TEST(ProjectLoading, AnUnreadableSettingsFileIsToldWithTheReasonOfItsOneRead) {
  velmora::test::RecordingFileSystem files;
  const std::string settings = "D:\\W\\App\\mainsettings.cfg";
  files.files[settings] = "App\r\n";
  // The settings file is locked, so the read fails with a sharing violation.
  files.locked.insert(settings);
  StartScreenPort noStartScreen;
  // Answers the one message box the load shows.
  velmora::test::scriptedPrompts().answer(core::kAnswerOk);
  // The last argument is appended to the message text, as the expected text below shows.
  EXPECT_FALSE(readProject(files, *core::Path::from("D:\\W\\App"), noStartScreen, " D:\\W\\App\\App.qmproj"));
  const auto& boxes = velmora::test::scriptedPrompts().messageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "The process cannot access the file because it is being used by another process. D:\\W\\App\\App.qmproj");
  // One read only: the reason shown is the one that read got, with no second attempt.
  EXPECT_EQ(files.reads, std::vector<std::string>{settings});
}

}  // namespace
}  // namespace frontend
