// The per-file loop on the main window under Wine: the real batch files run
// the recording stand-in rar.exe one after another on Timer3.
#include "frontend/mainwindow/main_window_file_loop.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "core/services/file_checks.h"
#include "core/services/windows_file_system.h"
#include "forms/program.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/packaging/file_loop.h"
#include "frontend/project/front_end.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_session.h"
#include "tests/support/whole_files.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;

// Folder of the running test executable, from which packaging_rar_standin.exe is copied into the
// WinRAR folder as rar.exe.
std::string testProgramFolder() {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  return fs::path(self).parent_path().string();
}

// Builds a workspace holding a project with three files, two of them named readme.txt, and a
// WinRAR folder whose rar.exe writes rar.log and package.exe for the tests to read back, then
// loads a main window.
class MainWindowFileLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A "%" in the paths shows the batch file carries it.
    workspace = velmora::test::scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "\\Velmora 100%";
    project = workspace + "\\myinstallers\\App";
    winrar = workspace + "\\WinRAR";
    // Folders are created parent first, one level per call; CreateDirectoryA fails on an existing
    // folder, so each run needs an unused scratch folder.
    for (const std::string& folder :
         {workspace, workspace + "\\myinstallers", project, project + "\\files", project + "\\files\\bin", winrar}) {
      ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
    }
    for (const char* file : {"\\files\\readme.txt", "\\files\\bin\\app.exe", "\\files\\bin\\readme.txt"}) {
      ASSERT_TRUE(velmora::test::writeWholeFile(project + file, "x"));
    }
    ASSERT_TRUE(CopyFileA((testProgramFolder() + "\\packaging_rar_standin.exe").c_str(), (winrar + "\\rar.exe").c_str(),
                          FALSE));
    values.workspaceFolder = core::Path::from(workspace);
    values.winrarFolder = core::Path::from(winrar);
    window = std::make_unique<mainfrm>(links, values, disk, [](const std::string&, const std::string&) {});
    window->load();
    values.compressionLevel = 3;
    // Text2 is given the project folder that the tests expect the loop to pack.
    window->Text2->setText(project);
  }
  void TearDown() override { window.reset(); }
  // Lets the timer tick while the batch files run, until the loop ends; false
  // when it did not end in time.
  bool runLoop(MainWindowFileLoop& loop) {
    // Each pass pumps messages so Timer3 can fire, sleeps 10 ms and moves the session clock 50 ms,
    // one Timer3 interval; the 30000 limit counts only the real sleeps, about 3000 passes.
    for (int waited = 0; loop.running(); waited += 10) {
      if (waited > 30000) return false;
      forms::DoEvents();
      Sleep(10);
      session.clock().advance(50);
    }
    return true;
  }

  forms::TestSession session;
  MainWindowLinks links;
  FrontEndValues values;
  core::WindowsFileSystem disk;
  std::unique_ptr<mainfrm> window;
  std::string workspace, project, winrar;
};

TEST_F(MainWindowFileLoopTest, AddsTheFilesOneByOneInListOrderFlattenedUnderFiles) {
  for (const char* item : {"readme.txt", "bin\\app.exe", "bin\\readme.txt"}) window->List6->AddItem(item);
  MainWindowFileLoop loop(*window);

  ASSERT_TRUE(loop.start());
  ASSERT_TRUE(runLoop(loop));

  EXPECT_TRUE(velmora::test::scriptedPrompts().messageBoxes().empty());
  EXPECT_EQ(loop.fileCounter(), 3);
  EXPECT_FALSE(window->Timer3->Enabled());
  // Once the loop has ended, the per-file batch file is gone from the workspace.
  EXPECT_FALSE(core::FileExists(*core::Path::from(workspace + "\\" + kPackager3)));
  // The two readme files land under one name; which one stays is the archiver's affair.
  EXPECT_EQ(velmora::test::readWholeFile(project + "\\package.exe"),
            "+files\\readme.txt+files\\app.exe+files\\readme.txt");
  // Builds the expected log from the same settings: each file's batch text is cut at its first
  // line break and every "%%" becomes "%", as cmd hands it to rar.exe; this matters because the
  // workspace path holds "100%".
  std::string expected;
  const FileLoopSettings settings{.workspaceFolder = core::Path::from(workspace),
                                  .winrarFolder = core::Path::from(winrar + "\\"),
                                  .compressionLevel = 3,
                                  .projectFolder = core::Path::from(project)};
  for (const char* item : {"readme.txt", "bin\\app.exe", "bin\\readme.txt"}) {
    std::string line = *packager3Batch(settings, item);
    line.resize(line.find("\r\n"));
    for (std::size_t at = 0; (at = line.find("%%", at)) != std::string::npos; ++at) line.erase(at, 1);
    expected += line + "\n";
  }
  EXPECT_EQ(velmora::test::readWholeFile(winrar + "\\rar.log"), expected);
}

// The second entry climbs two folders above files, so the loop packs the first file, then stops
// and shows one message, which the scripted prompt answers with OK.
TEST_F(MainWindowFileLoopTest, AFileOutsideTheFilesFolderStopsTheLoopWithAMessage) {
  for (const char* item : {"readme.txt", "..\\..\\secret.txt"}) window->List6->AddItem(item);
  MainWindowFileLoop loop(*window);
  velmora::test::scriptedPrompts().answer(IDOK);

  ASSERT_TRUE(loop.start());
  ASSERT_TRUE(runLoop(loop));

  // The rejected entry is not counted, so the counter stays at 1.
  EXPECT_EQ(loop.fileCounter(), 1);
  EXPECT_EQ(velmora::test::readWholeFile(project + "\\package.exe"), "+files\\readme.txt");
  ASSERT_EQ(velmora::test::scriptedPrompts().messageBoxes().size(), 1u);
  EXPECT_EQ(velmora::test::scriptedPrompts().messageBoxes()[0].text,
            "The files could not be packaged one by one: the file \"..\\..\\secret.txt\" is not inside the "
            "application's files folder.");
}

}  // namespace
}  // namespace frontend
