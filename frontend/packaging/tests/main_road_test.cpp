// The main road in one test: a project made in the main window is saved,
// packaged with the real 7z.exe and our self-extractor, and the package is run
// under Wine: the real installer installs it at once, registers its uninstall
// entry and leaves the record folder for the shared uninstaller.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/formats/folder_on_disk.h"
#include "core/services/registry.h"
#include "forms/testing.h"
#include "frontend/mainwindow/front_end.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/mainwindow/settings_controls.h"
#include "frontend/mainwindow/shell_port.h"
#include "frontend/packaging/packageexe.h"
#include "frontend/packaging/tests/seven_zip_front_end.h"
#include "frontend/project/project_saver.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr const char* kAppPathsKey = "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS\\";

std::string commonAppData() {
  char path[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, path);
  return path;
}

// Runs the package as a user would and waits for it (the self-extractor waits
// for the installer); its exit code, or none when it did not end in time.
std::optional<DWORD> runAndWait(const std::string& program) {
  STARTUPINFOA startup{.cb = sizeof(STARTUPINFOA)};
  PROCESS_INFORMATION process{};
  std::string line = "\"" + program + "\"";
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return std::nullopt;
  std::optional<DWORD> code;
  if (WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0) {
    DWORD exit = 0;
    GetExitCodeProcess(process.hProcess, &exit);
    code = exit;
  } else {
    TerminateProcess(process.hProcess, 1);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

TEST(MainRoad, AProjectMadeInCodeIsSavedPackagedAndInstalledByItsPackage) {
  forms::TestSession session;
  const std::string id = std::to_string(GetCurrentProcessId());
  const std::string appName = "Velmora Main Road " + id;
  const std::string program = "mainroad" + id + ".exe";
  const std::string workspace = velmora::test::scratchFolder("main-road") + "\\Velmora";
  const std::string project = workspace + "\\myinstallers\\" + appName;
  const std::string frontEndDir = workspace + "\\front end";
  const std::string dist = velmora::test::environment("VELMORA_DIST_DIR");
  const std::string installFolder = "C:\\VelmoraMainRoad" + id + "\\" + appName;
  for (const std::string& folder :
       {workspace, workspace + "\\myinstallers", project, project + "\\files", project + "\\files\\docs", frontEndDir,
        frontEndDir + "\\data", frontEndDir + "\\i"})
    fs::create_directories(folder);
  core::writeWholeFile(project + "\\files\\" + program, "MZ the application");
  core::writeWholeFile(project + "\\files\\docs\\readme.txt", "read me");
  for (const char* shipped : {"install", "uninstall", "install.exe.manifest", "package2"})
    ASSERT_TRUE(CopyFileA((dist + "\\data\\" + shipped).c_str(), (frontEndDir + "\\data\\" + shipped).c_str(), FALSE))
        << shipped;
  core::writeWholeFile(frontEndDir + "\\i\\check.png", "box");
  core::writeWholeFile(frontEndDir + "\\i\\ok.png", "tick");

  const std::string settingsKey = "Software\\VelmoraTest-main-road-" + id;
  ASSERT_TRUE(test::useSevenZipFrontEnd(settingsKey, frontEndDir, workspace));
  setCommandStarter([](const std::string&) {});
  setShellOpener([](const std::string&, const std::string&) {});

  // The project, made in the main window as the author would.
  auto window = std::make_unique<mainfrm>();
  window->load();
  SaverLinks links(*window);
  setMainWindowLinks(&links);
  window->Text2->setText(project);
  window->Text1->setText(appName);
  window->Text16->setText("1.2");
  window->Text8->setText("Main Road Setup %version.exe");
  core::ProjectSettings settings = settingsFromControls(*window);
  settings.publisherName = "Velmora Tests";
  settings.mainExecutable = program;
  settings.defaultInstallLocation = installFolder;
  settings.instantInstall = 1;
  settings.runAppWhenFinished = 0;
  settings.app32bit = 1;
  settingsToControls(*window, settings);

  packageexe(*window, "\\files");
  EXPECT_TRUE(velmora::test::scriptedPrompts().messageBoxes().empty());
  const std::string package = project + "\\compiled\\Main Road Setup 1.2.exe";
  ASSERT_TRUE(fs::exists(package));

  const std::string entry = std::string(kUninstallKey) + appName;
  const std::string shared = commonAppData() + "\\Velmora";
  const bool sharedEntryExisted = core::RegistryKeyExists("HKLM\\" + std::string(kUninstallKey) + "ZUUninstaller");
  EXPECT_EQ(runAndWait(package), std::optional<DWORD>(0));

  EXPECT_EQ(core::readWholeFile(installFolder + "\\" + program), "MZ the application");
  EXPECT_EQ(core::readWholeFile(installFolder + "\\docs\\readme.txt"), "read me");
  EXPECT_EQ(core::GetRegistryString("HKLM\\" + entry, "InstallLocation", ""), installFolder);
  EXPECT_EQ(core::GetRegistryString("HKLM\\" + entry, "DisplayVersion", ""), "1.2");
  EXPECT_EQ(core::GetRegistryString("HKLM\\" + entry, "UninstallString", ""),
            "\"" + shared + "\\uninstall.exe\" -" + appName);
  EXPECT_TRUE(fs::exists(shared + "\\uninstall.exe"));
  const std::string record = shared + "\\" + appName + ".s";
  const std::optional<std::string> setup = core::readWholeFile(record + "\\setupsettings.cfg");
  ASSERT_TRUE(setup);
  EXPECT_EQ(setup->substr(0, appName.size() + 5), appName + "\r\nn\r\n");
  for (const char* name : {"registrylocations.cfg", "appdatalocations.cfg", "uninstallIntro.cfg", "uninstallEnd.cfg",
                           "packages.cfg", "msi.cfg"})
    EXPECT_TRUE(fs::exists(record + "\\" + name)) << name;

  setMainWindowLinks(nullptr);
  window.reset();
  setCommandStarter({});
  setShellOpener({});
  frontEnd() = FrontEndValues{};
  RegDeleteTreeA(HKEY_CURRENT_USER, settingsKey.c_str());
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, entry.c_str());
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, (std::string(kAppPathsKey) + program).c_str());
  if (!sharedEntryExisted) RegDeleteTreeA(HKEY_LOCAL_MACHINE, (std::string(kUninstallKey) + "ZUUninstaller").c_str());
  fs::remove_all(record);
  fs::remove_all(fs::path(installFolder).parent_path());
}

}  // namespace
}  // namespace frontend
