// The engine driven by the wizard window: an instant-install package installs from
// the window's own start-up, with the progress on the window's controls.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "core/formats/folder_on_disk.h"
#include "forms/testing.h"
#include "frontend/project/integrity_list_writer.h"
#include "frontend/project/tests/project_fixture.h"
#include "installer/engine_machine.h"
#include "installer/main.h"
#include "installer/tests/fake_installer.h"
#include "installer/windows_machine.h"
#include "installer/wizard_engine.h"

namespace installer {
namespace {

namespace fs = std::filesystem;

TEST(EngineThroughTheWizard, AnInstantInstallPackageInstallsFromTheWindow) {
  forms::TestSession session;
  frontend::test::ProjectFixture fixture = frontend::test::makeProjectFixture("engine-wizard");
  const std::string& root = fixture.folder;
  core::FolderOnDisk folder(root);
  const std::string installFolder = "C:\\VelmoraEngineWizard" + std::to_string(GetCurrentProcessId()) + "\\App";
  core::InstallerSettings s = fixture.settings;
  s.appName = "Velmora Wizard Engine " + std::to_string(GetCurrentProcessId());
  s.defaultInstallLocation = installFolder;
  s.app32bit = s.instantInstall = s.showCopiedFileNames = " 1 ";
  s.offerDesktopShortcut = s.desktopShortcutDefault = " 1 ";
  s.useRollEffect = " 0 ";
  s.appSize = "1";
  core::writeWholeFile(folder.path("mainsettings.cfg"), core::formatSettingsFile(s));
  core::writeWholeFile(folder.path("files.cfg"), "app.exe\r\ndata\\notes.txt\r\n");
  core::writeWholeFile(folder.path("folders.cfg"), "data\r\n");
  fs::create_directories(folder.path("files\\data"));
  core::writeWholeFile(folder.path("files\\data\\notes.txt"), "notes");
  for (const char* picture : {"check.png", "ok.png", "1.jpg", "logo.png", "preview.png"})
    CopyFileA((std::string("wizard_fixtures\\") + picture).c_str(), folder.path(picture).c_str(), FALSE);
  frontend::writeIntegrityList(root, fixture.sources);

  test::FakeMachine machine;
  machine.folders = {{csidl::kCommonAppData, root + "\\common\\"}, {csidl::kSystemX86, "C:\\windows\\syswow64\\"}};
  machine.freeBytes = {{"C", "50000000000"}};
  CreateDirectoryA((root + "\\common").c_str(), nullptr);
  WindowsMachine windows("");
  main form(root, Machine{machine, machine, machine, machine});
  form.shellOpen = [](const std::string&, const std::string&) {};
  form.setEngine(makeInstallEngine(form, windows));
  form.load();

  EXPECT_EQ(form.Text1->Text(), installFolder);
  EXPECT_EQ(form.Label13->Caption(), "Complete!");
  EXPECT_TRUE(form.installComplete);
  EXPECT_EQ(form.pb->Max(), 22);
  EXPECT_EQ(form.pb->Value(), 22);
  EXPECT_TRUE(form.filecopier->Visible());
  EXPECT_EQ(core::readWholeFile(installFolder + "\\app.exe"), "MZ fixture program");
  EXPECT_EQ(core::readWholeFile(installFolder + "\\data\\notes.txt"), "notes");
  EXPECT_FALSE(fs::exists(folder.path("files\\app.exe")));
  const std::string desktopLink = ScriptShortcuts().SpecialFolders("Desktop") + "\\" + s.appName + ".lnk";
  EXPECT_TRUE(fs::exists(desktopLink)) << desktopLink;
  fs::remove(desktopLink);
  fs::remove_all(fs::path(installFolder).parent_path());
}

}  // namespace
}  // namespace installer
