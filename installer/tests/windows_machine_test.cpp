// The installer's decisions on the real machine under Wine: uninstall entries
// written to HKLM by the test, special folders, free space, a running program
// found by its process name, and the settings file read from a package folder.
#include "installer/windows_machine.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/formats/shared_entries.h"
#include "core/services/handles.h"
#include "core/services/locale_text.h"
#include "core/services/special_folder.h"
#include "core/services/windows_file_system.h"
#include "installer/install_location.h"
#include "installer/installer_start.h"
#include "installer/processes_api.h"
#include "installer/tests/fake_installer.h"
#include "tests/support/helper_programs.h"
#include "tests/support/test_paths.h"
#include "tests/support/process_start.h"

namespace installer {
namespace {

using velmora::test::joinPath;
using velmora::test::scratchFolder;

// The process id in the name keeps concurrent runs from sharing registry keys.
const std::string kAppName = "VelmoraInstallerTest" + std::to_string(GetCurrentProcessId());
const std::string kSubKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + kAppName;

// The key is deleted before and after each test, so a failed run leaves no entry for the next one
// to read.
class UninstallEntryInHklm : public testing::Test {
 protected:
  void SetUp() override { RegDeleteTreeA(HKEY_LOCAL_MACHINE, kSubKey.c_str()); }
  void TearDown() override { RegDeleteTreeA(HKEY_LOCAL_MACHINE, kSubKey.c_str()); }

  // The size counts the terminating NUL that REG_SZ data carries. A failing ASSERT here ends only
  // this helper, not the calling test.
  static void write(const char* name, const std::string& value) {
    HKEY raw = nullptr;
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, kSubKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &raw, nullptr),
        ERROR_SUCCESS);
    core::UniqueRegKey key(raw);
    ASSERT_EQ(RegSetValueExA(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>(value.size() + 1)),
              ERROR_SUCCESS);
  }

  static core::InstallerSettings package(const std::string& version) {
    core::InstallerSettings settings;
    settings.appName = kAppName;
    settings.appVersion = version;
    settings.mainExecutable = kAppName + ".exe";
    return settings;
  }
};

// Absent values read as kMissingValue and their existence flags as false. After the writes, only
// the values written are filled in, and DisplayVersion stays missing.
TEST_F(UninstallEntryInHklm, MissingValuesReadAsOneNulCharacter) {
  const WindowsMachine machine(scratchFolder("missing-entry"));
  UninstallEntry none = machine.uninstallEntry(kAppName);
  EXPECT_EQ(none.displayVersion, std::string(kMissingValue));
  EXPECT_EQ(none.installLocation, std::string(kMissingValue));
  EXPECT_FALSE(none.installLocationExists);
  EXPECT_FALSE(none.editionInstalledExists);

  write("InstallLocation", "C:\\Apps\\Tool");
  write("EditionInstalled", "2");
  write("EditionInstalledName", "Pro");
  UninstallEntry entry = machine.uninstallEntry(kAppName);
  EXPECT_EQ(entry.installLocation, "C:\\Apps\\Tool");
  EXPECT_TRUE(entry.installLocationExists);
  EXPECT_EQ(entry.editionInstalled, "2");
  EXPECT_EQ(entry.editionInstalledName, "Pro");
  EXPECT_TRUE(entry.editionInstalledExists);
  EXPECT_EQ(entry.displayVersion, std::string(kMissingValue));
}

// An entry of this application's name, in any letter case, is its own and never "another".
TEST_F(UninstallEntryInHklm, OtherApplicationsFoldersComeFromTheirEntriesButNeverItsOwn) {
  // The other entry's name is this application's name plus "Other". It shares the prefix but is a
  // different application, and as a sibling key TearDown would not remove it.
  const std::string other = kSubKey + "Other";
  HKEY raw = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, other.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &raw, nullptr),
            ERROR_SUCCESS);
  core::UniqueRegKey key(raw);
  const std::string folder = "C:\\Apps\\Other";
  ASSERT_EQ(RegSetValueExA(key.get(), "InstallLocation", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                           static_cast<DWORD>(folder.size() + 1)),
            ERROR_SUCCESS);
  write("InstallLocation", "C:\\Apps\\Own");
  const WindowsMachine machine(scratchFolder("other-installs"));
  std::string lowered = kAppName;
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The name is passed in lower case, so the own entry must be recognised in any letter case.
  const std::vector<std::string> folders = machine.otherInstallFolders(lowered, "");
  // The sibling is deleted before the expectations run, so a failing check cannot leave it behind.
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, other.c_str());
  EXPECT_NE(std::find(folders.begin(), folders.end(), folder), folders.end());
  EXPECT_EQ(std::find(folders.begin(), folders.end(), "C:\\Apps\\Own"), folders.end());
}

TEST_F(UninstallEntryInHklm, DecisionRunsFromTheRegistryAndTheRecordFolder) {
  const std::string shared = joinPath(scratchFolder("decision"), "Velmora");
  const std::string record = core::appRecordFolderIn(*core::Path::from(shared), kAppName)->text();
  std::filesystem::create_directories(record);
  // The test expects only the desktop shortcut ticked from this record. The trailing extra line
  // must not stop the record being read.
  std::ofstream(record + "\\setupsettings.cfg", std::ios::binary)
      << "x\r\nn\r\n<>\r\nC:\\d.lnk\r\n<>\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\na line a later installer appended\r\n";
  const WindowsMachine machine(shared);

  test::RecordingPage firstInstall;
  // With no uninstall entry yet, the action is a first install.
  EXPECT_TRUE(GetProcesses(package("1.10"), machine, machine, firstInstall));
  EXPECT_EQ(firstInstall.action, "Install");

  write("InstallLocation", "C:\\Apps\\Tool");
  write("DisplayVersion", "1.10");
  test::RecordingPage downgrade;
  // "1.9" against "1.10" is a downgrade because the parts compare as numbers (9 < 10); a plain
  // text compare would call "1.9" newer.
  EXPECT_TRUE(GetProcesses(package("1.9"), machine, machine, downgrade));
  EXPECT_EQ(downgrade.action, "Downgrade");
  EXPECT_EQ(downgrade.path, "C:\\Apps\\Tool");
  using enum core::InstallerOption;
  EXPECT_EQ(
      downgrade.ticks,
      (OptionTicks{
          {startMenuShortcut, false}, {desktopShortcut, true}, {runAtStartup, false}, {quickLaunchShortcut, false}}));

  test::RecordingPage update;
  // An installed size of 1 byte fits any drive, so the "Update process" notice must survive the
  // path change.
  update.onPathChange = [&] { diskspace(update, machine, 1, "."); };
  EXPECT_TRUE(GetProcesses(package("2.0"), machine, machine, update));
  EXPECT_EQ(update.notice, "Update process");
  EXPECT_TRUE(update.noticeVisible);
  EXPECT_EQ(update.versionLine, "From version 1.10 to 2.0");
}

TEST(InstallerFolders, ThirtyTwoBitRolesAndFreeSpaceComeFromTheSystem) {
  // An empty record folder is enough here, since only system folders and free space are read.
  const WindowsMachine machine("");
  const std::string programFiles = machine.specialFolder(core::FolderRole::programFilesX86);
  ASSERT_FALSE(programFiles.empty());
  // The role must give the same text as core's GetSpecialFolder for folder number 42, ending with
  // a backslash.
  EXPECT_EQ(programFiles, core::GetSpecialFolder(42));
  EXPECT_EQ(programFiles.back(), '\\');
  EXPECT_EQ(machine.specialFolder(core::FolderRole::systemX86).substr(1, 2), ":\\");

  core::InstallerSettings settings;
  settings.appName = "Tool";
  settings.app32bit = " 1 ";
  settings.app64bit = " 0 ";
  // A 32-bit-only package whose location is "<>" defaults to the 32-bit program folder plus its
  // name.
  EXPECT_EQ(default_install_path("<>", settings, machine, core::WindowsFileSystem()), programFiles + "Tool");

  test::RecordingPage page;
  // The path sits on the drive that holds the system folder, taking its first three characters,
  // for example "C:\".
  page.path = machine.specialFolder(core::FolderRole::systemX86).substr(0, 3) + "Tool";
  EXPECT_TRUE(diskspace(page, machine, 1, core::UserDecimalSeparator()));
  EXPECT_TRUE(page.actionEnabled);
  // rfind with position 0 is a prefix test, because the free amount varies from machine to
  // machine.
  EXPECT_EQ(page.spaceLine.rfind("Space available on disk " + page.path.substr(0, 3) + " after install: ", 0), 0u)
      << page.spaceLine;
}

TEST(InstallerProcesses, ARunningProgramIsFoundByItsWholeNameInAnyCase) {
  const std::string name = "VelmoraBlock" + std::to_string(GetCurrentProcessId()) + ".exe";
  const std::string exe = joinPath(scratchFolder("process"), name);
  ASSERT_TRUE(CopyFileA(velmora::test::besideTestProgram("sleeper.exe").c_str(), exe.c_str(), FALSE));
  // The copy must not be found before it starts, or a later true result would prove nothing.
  ASSERT_FALSE(IsProcessRunning(name));

  std::string commandLine = "\"" + exe + "\" 20000 0";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  ASSERT_TRUE(velmora::test::startProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                          &startup, &started));
  core::UniqueKernelHandle process(started.hProcess);
  core::UniqueKernelHandle thread(started.hThread);
  WaitForInputIdle(process.get(), 5000);

  bool found = false;
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  // Polls up to 50 times at 100 ms, about five seconds, in case the process list lags behind the
  // start.
  for (int attempt = 0; attempt < 50 && !found; ++attempt) {
    found = IsProcessRunning(upper);
    if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(found);
  // A name that merely ends with the program's name must not match.
  EXPECT_FALSE(IsProcessRunning("my" + name));
  TerminateProcess(process.get(), 0);
  WaitForSingleObject(process.get(), 5000);
}

TEST(InstallerStart, SettingsAreReadFromThePackageRoot) {
  const std::string root = scratchFolder("package");
  std::string bytes;
  for (int line = 1; line <= 49; ++line) bytes += line == 1 ? "Tool \r\n" : line == 3 ? " 1 \r\n" : "x\r\n";
  std::ofstream(joinPath(root, "mainsettings.cfg"), std::ios::binary) << bytes;

  const InstallerState state = initializeInstaller(*core::Path::from(root), core::WindowsFileSystem());
  // Values are kept exactly as written, spaces included.
  EXPECT_EQ(state.installerSettings.appName, "Tool ");
  EXPECT_EQ(state.installerSettings.offerStartMenuShortcut, " 1 ");
  EXPECT_EQ(state.installerSettings.showEditionName, "x");
  // Expected empty although every written line has text, so this field is not taken from these 49
  // lines.
  EXPECT_EQ(state.installerSettings.showInstalledSize, "");
  EXPECT_EQ(state.builtInUninstallerVersion, "1.0");
  EXPECT_EQ(state.builtInUpdaterVersion, "0.9b2");
  EXPECT_EQ(state.packageRoot.text(), root);

  // A folder without a settings file gives default settings.
  EXPECT_EQ(read_settings(*core::Path::from(scratchFolder("no-package")), core::WindowsFileSystem()),
            core::InstallerSettings{});
}

TEST(InstallerStart, ThePackageRootIsTheProgramsFolder) {
  std::string beside = velmora::test::besideTestProgram("");
  // besideTestProgram with an empty name gives the folder plus one final character; dropping it
  // gives the expected root.
  beside.pop_back();
  EXPECT_EQ(programFolder()->text(), beside);
}

}  // namespace
}  // namespace installer
