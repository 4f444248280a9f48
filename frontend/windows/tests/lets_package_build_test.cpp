// The whole road from the main window's "Package it!" through the packaging
// options to the finished package, with the real 7z.exe and our
// self-extractor module under Wine.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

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
};

TEST_F(PackagingOptionsBuild, PackageItFromTheOptionsMakesThePackage) {
  const std::string workspace = velmora::test::scratchFolder("options-build");
  const std::string project = workspace + "\\myinstallers\\Build App";
  const std::string frontEndDir = workspace + "\\front end";
  for (const std::string& folder : {workspace + "\\myinstallers", project, project + "\\files", frontEndDir,
                                    frontEndDir + "\\i", frontEndDir + "\\data"}) {
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
  }
  ASSERT_TRUE(velmora::test::writeWholeFile(project + "\\files\\app.exe", "MZ app"));
  for (const char* staged :
       {"\\i\\check.png", "\\i\\ok.png", "\\data\\install", "\\data\\uninstall", "\\data\\install.exe.manifest"}) {
    ASSERT_TRUE(velmora::test::writeWholeFile(frontEndDir + staged, "staged"));
  }
  const std::string dist = velmora::test::environment("VELMORA_DIST_DIR");
  ASSERT_TRUE(CopyFileA((dist + "\\data\\package2").c_str(), (frontEndDir + "\\data\\package2").c_str(), FALSE));

  RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
  values.productRegKey = std::string("HKCU\\") + kKey;
  ASSERT_TRUE(core::CreateRegistryKey(values.settingsKey()));
  core::SetRegistryDword(values.settingsKey(), "OpenCompiled", 0);
  values.frontEndFolder = frontEndDir;
  values.workspaceFolder = workspace;
  values.sevenZipFolder = dist + "\\7z\\";

  main = std::make_unique<mainfrm>(links, values, disk, [](const std::string&, const std::string&) {});
  main->load();
  main->Text2->setText(project);
  main->Text1->setText("Build App");
  main->Text9->setText("Pellworth Ltd");
  main->Text21->setText("app.exe");
  main->Text16->setText("2.0");
  main->Text8->setText("Build Setup %version.exe");
  main->Combo5->setText("<>");

  ASSERT_TRUE(packageItChecks(*main, core::WindowsVersionName()));
  options = std::make_unique<LetsPackage>(
      values, LetsPackagePorts{.build = [](mainfrm& window, const std::string& filesloc,
                                           forms::Form& dialog) { packageexe(window, filesloc, &dialog); },
                               .archivers = [] { return ArchiverPresence{.sevenZip = true}; },
                               .shellOpen = [](const std::string&, const std::string&) {},
                               .windowsVersionName = [] { return core::WindowsVersionName(); }});
  options->showFor(*main);
  EXPECT_EQ(values.archiverKind, "7zip");
  options->Command1->raise(forms::Event::Click);

  EXPECT_FALSE(options->loaded());
  EXPECT_TRUE(velmora::test::scriptedPrompts().messageBoxes().empty());
  const auto package = velmora::test::readWholeFile(project + "\\compiled\\Build Setup 2.0.exe");
  ASSERT_TRUE(package);
  EXPECT_TRUE(package->starts_with("MZ"));
  EXPECT_GT(package->size(), 1000u);
}

}  // namespace
}  // namespace frontend
