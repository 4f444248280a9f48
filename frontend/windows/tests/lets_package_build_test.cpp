// The whole road from the main window's "Package it!" through the packaging
// options to the finished package, with the real 7z.exe and our
// self-extractor module under Wine.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/registry.h"
#include "core/services/windows_file_system.h"
#include "core/services/windows_version.h"
#include "frontend/mainwindow/main_window_package.h"
#include "frontend/mainwindow/main_window_project.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/project/front_end.h"
#include "frontend/windows/LetsPackage.h"
#include "frontend/windows/package_it.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_session.h"
#include "tests/support/whole_files.h"

namespace frontend {
namespace {

constexpr const char* kKey = "Software\\VelmoraTest-options-build";

// A folder's entries with their last write times, in listing order.
std::vector<std::string> entriesWithTimes(const std::string& folder) {
  std::vector<std::string> entries;
  WIN32_FIND_DATAA found{};
  const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    const ULARGE_INTEGER written{{found.ftLastWriteTime.dwLowDateTime, found.ftLastWriteTime.dwHighDateTime}};
    entries.push_back(std::string(found.cFileName) + " " + std::to_string(written.QuadPart));
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return entries;
}

class PackagingOptionsBuild : public ::testing::Test {
 protected:
  void TearDown() override {
    options.reset();
    main.reset();
    RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
    RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
  }

  forms::TestSession session;
  SaverLinks links{[](const std::string&) {}};
  FrontEndValues values;
  core::WindowsFileSystem disk;
  std::unique_ptr<mainfrm> main;
  std::unique_ptr<LetsPackage> options;

  // A workspace with a front end beside it (its staged files, our self-extractor module, the real
  // 7-Zip) and a project open in the main window; the project folder, or empty text on failure.
  std::string openProject(const std::string& name) {
    const std::string workspace = velmora::test::scratchFolder(name);
    const std::string project = workspace + "\\myinstallers\\Build App";
    const std::string frontEndDir = workspace + "\\front end";
    for (const std::string& folder : {workspace + "\\myinstallers", project, project + "\\files", frontEndDir,
                                      frontEndDir + "\\i", frontEndDir + "\\data"}) {
      if (!CreateDirectoryA(folder.c_str(), nullptr)) return {};
    }
    if (!velmora::test::writeWholeFile(project + "\\files\\app.exe", "MZ app")) return {};
    for (const char* staged :
         {"\\i\\check.png", "\\i\\ok.png", "\\data\\install", "\\data\\uninstall", "\\data\\install.exe.manifest"}) {
      if (!velmora::test::writeWholeFile(frontEndDir + staged, "staged")) return {};
    }
    const std::string dist = velmora::test::environment("VELMORA_DIST_DIR");
    if (!CopyFileA((dist + "\\data\\package2").c_str(), (frontEndDir + "\\data\\package2").c_str(), FALSE)) return {};

    RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
    values.productRegKey = std::string("HKCU\\") + kKey;
    if (!core::CreateRegistryKey(values.settingsKey())) return {};
    EXPECT_TRUE(core::SetRegistryDword(values.settingsKey(), "OpenCompiled", 0));
    values.frontEndFolder = core::Path::from(frontEndDir);
    values.workspaceFolder = core::Path::from(workspace);
    values.sevenZipFolder = core::Path::from(dist + "\\7z");

    main = std::make_unique<mainfrm>(links, values, disk, [](const std::string&, const std::string&) {});
    main->load();
    main->Text2->setText(project);
    main->Text1->setText("Build App");
    main->Text9->setText("Pellworth Ltd");
    main->Text21->setText("app.exe");
    main->Text16->setText("2.0");
    main->Text8->setText("Build Setup %version.exe");
    main->Combo5->setText("<>");
    return project;
  }

  // The packaging options shown for the main window, and their Package it! pressed.
  void packageFromTheOptions() {
    options = std::make_unique<LetsPackage>(
        values, LetsPackagePorts{.build = [](mainfrm& window, const std::string& filesloc,
                                             forms::Form& dialog) { packageexe(window, filesloc, &dialog); },
                                 .archivers = [] { return ArchiverPresence{.sevenZip = true}; },
                                 .shellOpen = [](const std::string&, const std::string&) {},
                                 .windowsVersionName = [] { return core::WindowsVersionName(); }});
    options->showFor(*main);
    EXPECT_EQ(values.archiverKind, "7zip");
    options->Command1->raise(forms::Event::Click);
  }
};

TEST_F(PackagingOptionsBuild, PackageItFromTheOptionsMakesThePackage) {
  const std::string project = openProject("options-build");
  ASSERT_FALSE(project.empty());
  ASSERT_TRUE(packageItChecks(*main, core::WindowsVersionName()));
  packageFromTheOptions();

  EXPECT_FALSE(options->loaded());
  EXPECT_TRUE(velmora::test::scriptedPrompts().messageBoxes().empty());
  const auto package = velmora::test::readWholeFile(project + "\\compiled\\Build Setup 2.0.exe");
  ASSERT_TRUE(package);
  EXPECT_TRUE(package->starts_with("MZ"));
  EXPECT_GT(package->size(), 1000u);
}

// A file copied into the application's folder after the project was opened, with a name the
// installer refuses: the window's lists still show the last save, but "Package it!" judges the
// lists the save will write, so it stops there, names the file, stages nothing and leaves the
// earlier package as it was.
TEST_F(PackagingOptionsBuild, AFileCopiedInAfterOpeningIsJudgedAsTheSaveWillListIt) {
  const std::string project = openProject("options-build-copied-in");
  ASSERT_FALSE(project.empty());
  ASSERT_TRUE(packageItChecks(*main, core::WindowsVersionName()));
  packageFromTheOptions();
  const std::string packagePath = project + "\\compiled\\Build Setup 2.0.exe";
  const auto earlier = velmora::test::readWholeFile(packagePath);
  ASSERT_TRUE(earlier);
  EXPECT_EQ(main->List6->ListCount(), 1);

  // A device name: only a path that Windows takes as written can make such a file.
  ASSERT_TRUE(velmora::test::writeWholeFile("\\\\?\\" + project + "\\files\\aux.h", "copied in"));
  const auto before = entriesWithTimes(project), compiledBefore = entriesWithTimes(project + "\\compiled");
  velmora::test::scriptedPrompts().answerTaskDialog(core::kAnswerClose);
  EXPECT_FALSE(packageItChecks(*main, core::WindowsVersionName()));  // Wine reports Windows 7: a task dialog

  const auto& prompts = velmora::test::scriptedPrompts();
  ASSERT_EQ(prompts.taskDialogs().size(), 1u);
  EXPECT_TRUE(prompts.messageBoxes().empty());
  const std::string shown = prompts.taskDialogs()[0].content.value_or("");
  EXPECT_TRUE(shown.starts_with("The application file \"aux.h\"")) << shown;
  EXPECT_EQ(main->List6->ListCount(), 1);        // the window is left as the author had it
  EXPECT_EQ(entriesWithTimes(project), before);  // nothing staged, saved or written
  EXPECT_EQ(entriesWithTimes(project + "\\compiled"), compiledBefore);
  EXPECT_EQ(velmora::test::readWholeFile(packagePath), earlier);
  DeleteFileA(("\\\\?\\" + project + "\\files\\aux.h").c_str());
}

// The save could not write the integrity list (a folder of its name, holding a file, stands in
// the way) and the author chose Cancel: the package would carry no list its installer accepts, so
// nothing is built and the save's message is the only one.
TEST_F(PackagingOptionsBuild, ACancelledSaveEndsPackageIt) {
  const std::string project = openProject("options-build-cancelled");
  ASSERT_FALSE(project.empty());
  ASSERT_TRUE(CreateDirectoryA((project + "\\hash.hsh").c_str(), nullptr));
  ASSERT_TRUE(velmora::test::writeWholeFile(project + "\\hash.hsh\\kept.txt", "kept"));
  ASSERT_TRUE(packageItChecks(*main, core::WindowsVersionName()));
  velmora::test::scriptedPrompts().answer(IDCANCEL);
  packageFromTheOptions();

  EXPECT_FALSE(options->loaded());
  ASSERT_EQ(velmora::test::scriptedPrompts().messageBoxes().size(), 1u);
  EXPECT_TRUE(
      velmora::test::scriptedPrompts().messageBoxes()[0].text.starts_with("Something went wrong while saving."));
  velmora::test::expectAllAnswersUsed();
  for (const char* made : {"\\compiled\\Build Setup 2.0.exe", "\\compiled\\package.7z", "\\compiled\\package.exe",
                           "\\install.exe", "\\check.png"})
    EXPECT_EQ(GetFileAttributesA((project + made).c_str()), INVALID_FILE_ATTRIBUTES) << made;
  EXPECT_TRUE(velmora::test::readWholeFile(project + "\\hash.hsh\\kept.txt"));
}

}  // namespace
}  // namespace frontend
