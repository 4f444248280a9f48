// The real install.exe run on packages whose settings, lists or install location name more
// than they may: each is refused with the damaged-package message naming the field and the
// entry, and nothing is written outside the package's folder or run. And an
// installation cancelled on its welcome page leaves the machine as it was.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "core/formats/folder_on_disk.h"
#include "core/services/registry.h"
#include "tests/support/helper_programs.h"
#include "frontend/packaging/tests/window_driver.h"
#include "core/formats/integrity_list_file.h"
#include "tests/support/project_fixture.h"
#include "installer/tests/installer_run.h"
#include "installer/protection_system.h"
#include "tests/support/test_paths.h"
#include "tests/support/whole_files.h"

namespace installer {
namespace {

namespace fs = std::filesystem;
using test::InstallerRun;
using test::runInstaller;

std::string pack(const std::string& name, const std::string& location) {
  return name + "\r\n" + location + "\r\nA pack\r\n1\r\n0\r\n10\r\n0\r\n";
}

// Every file and folder below the folder, the package's own folder left out.
std::set<std::string> treeOutside(const std::string& folder, const std::string& package) {
  std::set<std::string> tree;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    if (it->path() == fs::path(package)) {
      it.disable_recursion_pending();
      continue;
    }
    tree.insert(it->path().string());
  }
  return tree;
}

// What a hostile package changes: its settings, and files of its own folder by name.
struct Hostile {
  std::function<void(core::InstallerSettings&)> settings = [](core::InstallerSettings&) {};
  std::vector<std::pair<std::string, std::string>> files;
  std::string named;  // the field and entry the message names
};

Hostile file(const char* name, std::string bytes, std::string named) {
  return {.files = {{name, bytes}}, .named = named};
}

Hostile setting(std::string core::InstallerSettings::*member, std::string value, std::string named) {
  return {.settings = [member, value](core::InstallerSettings& s) { s.*member = value; }, .named = named};
}

Hostile installLocation(std::string location, std::string named) {
  return {.settings = [location](core::InstallerSettings& s) { s.defaultInstallLocation = location; }, .named = named};
}

Hostile versionedPayload(std::string version) {
  return {.settings =
              [version](core::InstallerSettings& s) {
                s.versionedPayload = " 1 ";
                s.appVersion = version;
              },
          .named = "appVersion: " + version};
}

TEST(PackageRefusal, EntriesAndSettingsThatNameMoreThanTheyMayRefuseThePackageUnderWine) {
  using S = core::InstallerSettings;
  const Hostile cases[] = {
      file("files.cfg", "app.exe\r\n..\\X.txt\r\n", "files.cfg: ..\\X.txt"),
      file("files.cfg", "a\\..\\..\\X.txt\r\n", "files.cfg: a\\..\\..\\X.txt"),
      file("files.cfg", "app.exe\r\nCON\r\n", "files.cfg: CON"),
      file("folders.cfg", "..\\..\\X\r\n", "folders.cfg: ..\\..\\X"),
      file("dependencies.cfg", "a\\..\\..\\X.dll\r\n1\r\n", "dependencies.cfg: a\\..\\..\\X.dll"),
      file("dependencies.cfg", "lib.dll\" \"..\\..\\leavemark.exe\r\n0\r\n",
           "dependencies.cfg: lib.dll\" \"..\\..\\leavemark.exe"),
      file("fonts.cfg", "..\\..\\X.ttf\r\n", "fonts.cfg: ..\\..\\X.ttf"),
      file("executables.cfg", "..\\..\\leavemark.exe\r\n", "executables.cfg: ..\\..\\leavemark.exe"),
      file("msi.cfg", "..\\..\\X.msi\r\n", "msi.cfg: ..\\..\\X.msi"),
      file("packages.cfg", pack("Extra", "<>\\..\\..\\X"), "packages.cfg: <>\\..\\..\\X"),
      file("packages.cfg", pack("..\\..\\X", "<>\\extra"), "packages.cfg: ..\\..\\X"),
      file("packages.cfg", pack("Extra", "<>\\x\" & ..\\..\\leavemark.exe & \""),
           "packages.cfg: <>\\x\" & ..\\..\\leavemark.exe & \""),
      file("packages.cfg", pack("Extra", "C:\\"), "packages.cfg: C:\\"),
      file("packages.cfg", pack("Extra", "Z:\\"), "packages.cfg: Z:\\"),
      file("packages.cfg", pack("Extra", ""), "packages.cfg: "),
      file("packages.cfg", pack("Extra", "C:\\windows\\X"), "packages.cfg: C:\\windows\\X"),
      file("packages.cfg", pack("Extra", "Allusers ApplicationData\\Velmora"),
           "packages.cfg: Allusers ApplicationData\\Velmora"),
      file("packages.cfg", pack("Extra", "Allusers ApplicationData\\Velmora\\Other.s"),
           "packages.cfg: Allusers ApplicationData\\Velmora\\Other.s"),
      file("appdatalocations.cfg", "LOCAL\\..\\..\\X\r\n", "appdatalocations.cfg: LOCAL\\..\\..\\X"),
      {.files = {{"settingsset\\settings.cfg", "Import\r\nREGFILE\r\n0\r\n1\r\n"},
                 {"settingsset\\0.cfg", "..\\..\\X.reg\r\n"}},
       .named = "settingsset\\0.cfg: ..\\..\\X.reg"},
      {.files = {{"settingsset\\settings.cfg", "Tool\r\nEXE\r\n1\r\n1\r\n"},
                 {"settingsset\\0.cfg", "..\\..\\leavemark.exe\r\n"}},
       .named = "settingsset\\0.cfg: ..\\..\\leavemark.exe"},
      setting(&S::mainExecutable, "..\\..\\leavemark.exe", "mainExecutable: ..\\..\\leavemark.exe"),
      setting(&S::mainExecutable, "COM1", "mainExecutable: COM1"),
      setting(&S::appName, "..\\..\\X", "appName: ..\\..\\X"),
      setting(&S::anyFileName, "..\\..\\X", "anyFileName: ..\\..\\X"),
      setting(&S::anyFileName, "NUL.txt", "anyFileName: NUL.txt"),
      setting(&S::fullLicenseTarget, "..\\leavemark.exe", "fullLicenseTarget: ..\\leavemark.exe"),
      // Devices with a superscript port number, and a name longer than the file system takes.
      setting(&S::appName, "COM\xB9", "appName: COM\xB9"),
      // Blanks around the name: its shortcuts would be those of the application without them.
      setting(&S::appName, "Velmora Refusal Foo ", "appName: Velmora Refusal Foo "),
      setting(&S::appName, " Velmora Refusal Foo", "appName:  Velmora Refusal Foo"),
      setting(&S::mainExecutable, "lpt\xB3.exe", "mainExecutable: lpt\xB3.exe"),
      setting(&S::anyFileName, std::string(256, 'a'), "anyFileName: " + std::string(256, 'a')),
      file("files.cfg", "app.exe\r\n" + std::string(300, 'f') + ".txt\r\n",
           "files.cfg: " + std::string(300, 'f') + ".txt"),
      {.settings =
           [](S& s) {
             s.publisherName = "A/B Software";
             s.createPublisherFolder = "1";
           },
       .named = "publisherName: A/B Software"},
      {.settings =
           [](S& s) {
             s.publisherName = "..\\..\\X";
             s.createPublisherFolder = " 1 ";
           },
       .named = "publisherName: ..\\..\\X"},
      // A versioned payload's folder climbing to the package root, a user's folder, Documents.
      versionedPayload("1\\.."),
      versionedPayload("1\\..\\..\\..\\..\\users\\Public"),
      versionedPayload("1\\..\\..\\..\\..\\users\\Public\\Documents"),
      installLocation("", "install location: C:\\"),
      installLocation("C:\\..\\..\\windows", "install location: C:\\..\\..\\windows"),
      installLocation("C:\\ ", "install location: C:\\ "),
      installLocation("C:\\apps\\.. ", "install location: C:\\apps\\.. "),
  };
  const std::string appName = "Velmora Refusal Test " + std::to_string(GetCurrentProcessId());
  const std::string uninstallEntry = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + appName;
  int number = 0;
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.named);
    velmora::test::ProjectFixture fixture =
        velmora::test::makeProjectFixture("refusal-" + std::to_string(number++) + "\\package");
    const std::string package = fixture.folder;
    const std::string scratch = fs::path(package).parent_path().string();
    core::FolderOnDisk folder(package);
    // A program where the escaping names point: it marks a start.
    ASSERT_TRUE(CopyFileA(velmora::test::besideTestProgram("leavemark.exe").c_str(),
                          (scratch + "\\leavemark.exe").c_str(), FALSE));
    ASSERT_TRUE(
        CopyFileA(velmora::test::besideTestProgram("install.exe").c_str(), folder.path("install.exe").c_str(), FALSE));
    core::InstallerSettings settings = fixture.settings;
    settings.appName = appName;
    settings.defaultInstallLocation = scratch + "\\inst\\App";
    c.settings(settings);
    velmora::test::writeWholeFile(folder.path("mainsettings.cfg"), core::formatSettingsFile(settings));
    for (const auto& [name, bytes] : c.files) velmora::test::writeWholeFile(folder.path(name), bytes);
    ASSERT_TRUE(core::writeIntegrityList(package, fixture.sources));
    const std::set<std::string> before = treeOutside(scratch, package);

    const InstallerRun run = runInstaller(package);
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(kPackageRefusedExitCode));
    EXPECT_NE(run.dialogs.find(kPackageRefused), std::string::npos) << run.dialogs;
    EXPECT_NE(run.dialogs.find(c.named), std::string::npos) << run.dialogs;
    EXPECT_EQ(treeOutside(scratch, package), before);
    EXPECT_FALSE(fs::exists(scratch + "\\leavemark.exe.ran"));
    // The install location's drive becomes the system drive: nothing may appear there either.
    if (scratch[0] != 'C') EXPECT_FALSE(fs::exists("C:" + scratch.substr(2))) << scratch;
    EXPECT_FALSE(core::RegistryKeyExists(uninstallEntry));
  }
}

TEST(CancelledInstall, ExitOnTheWelcomePageLeavesTheMachineAsItWasUnderWine) {
  velmora::test::ProjectFixture fixture = velmora::test::makeProjectFixture("cancelled\\package");
  const std::string package = fixture.folder;
  const std::string scratch = fs::path(package).parent_path().string();
  core::FolderOnDisk folder(package);
  ASSERT_TRUE(
      CopyFileA(velmora::test::besideTestProgram("install.exe").c_str(), folder.path("install.exe").c_str(), FALSE));
  core::InstallerSettings settings = fixture.settings;
  settings.appName = "Velmora Cancel Test " + std::to_string(GetCurrentProcessId());
  settings.defaultInstallLocation = scratch + "\\inst\\App";
  velmora::test::writeWholeFile(folder.path("mainsettings.cfg"), core::formatSettingsFile(settings));
  ASSERT_TRUE(core::writeIntegrityList(package, fixture.sources));
  // The shared data folder: the tests that use the machine's own do not run beside this one.
  char common[MAX_PATH] = {};
  ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, common), S_OK);
  const std::string shared = std::string(common) + "\\Velmora";
  // An empty one that an earlier test left goes first, so the check sees what this run makes.
  std::error_code error;
  if (fs::is_empty(shared, error)) fs::remove(shared, error);
  const bool sharedBefore = fs::exists(shared);
  const std::set<std::string> before = treeOutside(scratch, "");

  bool exited = false;
  const InstallerRun run = runInstaller(package, [&](frontend::test::WindowDriver& driver) {
    HWND window = driver.waitForWindow(settings.appName + " Installation", 20000);
    HWND exit = window ? driver.button(window, "Exit") : nullptr;
    if (exit == nullptr) return;
    frontend::test::WindowDriver::click(exit);
    exited = true;
  });
  ASSERT_TRUE(exited) << run.dialogs;
  EXPECT_EQ(run.exitCode, std::optional<DWORD>(0));
  EXPECT_EQ(run.dialogs, "");
  EXPECT_EQ(treeOutside(scratch, ""), before);
  EXPECT_EQ(fs::exists(shared), sharedBefore);
  EXPECT_FALSE(
      core::RegistryKeyExists("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + settings.appName));
  if (scratch[0] != 'C') EXPECT_FALSE(fs::exists("C:" + scratch.substr(2))) << scratch;
}

}  // namespace
}  // namespace installer
