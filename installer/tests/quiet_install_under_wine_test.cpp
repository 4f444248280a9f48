// The real install.exe under Wine run without a person: refused switches, a license not accepted,
// a record that cannot be written and a running application end with their codes and leave the
// machine as it was; a quiet install
// places the application where /dir says with the shortcuts /options names; the same version, an
// older one and a folder that differs from the installed one end as the wizard's decision says;
// and no run ever makes a window, hidden or not, nor does the quiet removal the entry names.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/formats/folder_on_disk.h"
#include "core/formats/integrity_list_file.h"
#include "core/formats/packs_file.h"
#include "core/formats/setup_record_file.h"
#include "core/formats/exit_codes.h"
#include "core/formats/shared_entries.h"
#include "core/services/handles.h"
#include "core/services/machine_run_lock.h"
#include "core/services/registry.h"
#include "core/services/shell_and_wait.h"
#include "frontend/packaging/tests/uninstall_through_pages.h"
#include "installer/setup_record.h"
#include "installer/tests/installer_run.h"
#include "tests/support/cleanup_batches.h"
#include "tests/support/helper_programs.h"
#include "tests/support/key_cleanup.h"
#include "tests/support/project_fixture.h"
#include "tests/support/special_folders.h"
#include "tests/support/test_paths.h"
#include "tests/support/whole_files.h"
#include "tests/support/window_watch.h"
#include "tests/support/process_start.h"

namespace installer {
namespace {

namespace fs = std::filesystem;
using velmora::test::folderOf;

struct Places {
  // A tag keeps a second application of the same test apart. Wine gives a process id again to a
  // later process: what an earlier test program of the same id left (its cleanup cut short by a
  // program still ending, or the program killed) is cleared first, or copying the package over it
  // would fail.
  explicit Places(const std::string& tag = "") : id(std::to_string(GetCurrentProcessId()) + tag) { clear(); }
  std::string id;
  std::string base = "C:\\VelmoraQuiet" + id;
  std::string apps = base + "\\Apps";
  std::string installFolder = apps + "\\Chosen Folder";
  std::string appName = "Velmora Quiet " + id;
  std::string shared = folderOf(CSIDL_COMMON_APPDATA) + "\\Velmora";
  std::string record = shared + "\\" + appName + ".s";
  std::string desktopLink = folderOf(CSIDL_DESKTOPDIRECTORY) + "\\" + appName + ".lnk";
  std::string startMenu = folderOf(CSIDL_COMMON_PROGRAMS) + "\\" + appName;
  std::string report = base + "\\report.txt";
  velmora::test::KeyCleanup entry{kUninstallRoot + appName};
  velmora::test::KeyCleanup appPaths{std::string(kAppPathsRoot) + "app.exe"};
  ~Places() { clear(); }
  void clear() const {
    std::error_code ignored;
    fs::remove_all(base, ignored);
    fs::remove_all(record, ignored);
    fs::remove(desktopLink, ignored);
    fs::remove_all(startMenu, ignored);
  }
};

constexpr char kMsiProductCode[] = "{6F1C2D3E-4A5B-4C6D-8E9F-0A1B2C3D4E5F}";

// A package of an ordinary install (no instant install) with a license, the start menu shortcut
// ticked and the desktop shortcut offered unticked; with an MSI package, whose logs the install
// reads on a timer.
std::string writePackage(const Places& p, const std::string& version, bool withMsi = false,
                         bool recordsStarts = false) {
  velmora::test::ProjectFixture fixture = velmora::test::makeProjectFixture("quiet-" + version + "\\package");
  const std::string folder = p.base + "\\package-" + version;
  fs::create_directories(p.base);
  fs::copy(fixture.folder, folder, fs::copy_options::recursive);
  core::FolderOnDisk package(velmora::test::realDisk(), *core::Path::from(folder));
  // The program says which version placed it.
  velmora::test::writeWholeFile(package.path("files\\app.exe")->text(), "MZ program " + version);
  // Or a program that counts its starts in "started.log" beside itself.
  if (recordsStarts) {
    EXPECT_TRUE(CopyFileA(velmora::test::besideTestProgram("startrecorder.exe").c_str(),
                          package.path("files\\app.exe")->text().c_str(), FALSE));
  }
  core::InstallerSettings settings = fixture.settings;
  settings.appName = p.appName;
  settings.appVersion = version;
  settings.defaultInstallLocation = p.apps + "\\Default";
  settings.instantInstall = " 0 ";
  settings.runAppWhenFinished = " 1 ";
  settings.offerStartMenuShortcut = settings.startMenuShortcutDefault = " 1 ";
  settings.offerDesktopShortcut = " 1 ";
  settings.desktopShortcutDefault = " 0 ";
  // No file for the uninstaller to open at its end: the machine may have no program for it.
  settings.anyFileName = fixture.sources.anyFileName = "";
  velmora::test::writeWholeFile(package.path("mainsettings.cfg")->text(), core::formatSettingsFile(settings));
  // One optional pack, not ticked by default.
  fs::create_directories(package.path("packages\\Extras")->text());
  velmora::test::writeWholeFile(package.path("packages.cfg")->text(),
                                core::formatPacksFile({{"Extras", "<>\\extras", "Extra files", "0", "0", "1", "0"}}));
  velmora::test::writeWholeFile(package.path("packages\\Extras\\extra.txt")->text(), "an extra");
  if (withMsi) {
    const std::optional<std::string> msi =
        velmora::test::readWholeFile(velmora::test::besideTestProgram("engine_test.msi"));
    EXPECT_TRUE(msi) << "engine_test.msi is built beside the tests";
    fs::create_directories(package.path("msi")->text());
    velmora::test::writeWholeFile(package.path("msi\\tiny test.msi")->text(), msi.value_or(""));
    velmora::test::writeWholeFile(package.path("msi.cfg")->text(), "tiny test.msi\r\n");
  }
  EXPECT_TRUE(CopyFileA(velmora::test::besideTestProgram("uninstall.exe").c_str(),
                        package.path("uninstall.exe")->text().c_str(), FALSE));
  EXPECT_TRUE(core::writeIntegrityList(velmora::test::realDisk(), *core::Path::from(folder), fixture.sources));
  EXPECT_TRUE(CopyFileA(velmora::test::besideTestProgram("install.exe").c_str(),
                        package.path("install.exe")->text().c_str(), FALSE));
  return folder;
}

// What a person would look at: the folder the application goes below, its shortcuts and entries.
std::set<std::string> listing(const Places& p) {
  std::set<std::string> seen;
  std::error_code error;
  if (fs::exists(p.apps))
    for (auto it = fs::recursive_directory_iterator(p.apps, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
      seen.insert(fs::relative(it->path(), p.apps).string());
  if (fs::exists(p.desktopLink)) seen.insert("desktop shortcut");
  if (fs::exists(p.startMenu)) seen.insert("start menu folder");
  if (fs::exists(p.record)) seen.insert("record folder");
  if (core::RegistryKeyExists(kUninstallRoot + p.appName))
    seen.insert("entry " + core::GetRegistryString(kUninstallRoot + p.appName, "DisplayVersion", ""));
  return seen;
}

struct QuietRun {
  std::optional<DWORD> exitCode;
  std::vector<std::string> windows;
  std::string report;
  std::vector<std::string> pressables;  // each button a person could have pressed
  std::vector<std::string> usables;     // each control a person could press or type into, covered or not
  ULONGLONG milliseconds = 0;
};

// Runs a program until it ends, watching every window it or what it starts makes.
QuietRun watchedRun(const std::optional<PROCESS_INFORMATION>& started) {
  QuietRun run;
  if (!started) return run;
  {
    velmora::test::WindowWatch watch(started->dwProcessId);
    const ULONGLONG start = GetTickCount64();
    if (WaitForSingleObject(started->hProcess, 120000) == WAIT_OBJECT_0) {
      run.milliseconds = GetTickCount64() - start;
      DWORD code = 0;
      if (GetExitCodeProcess(started->hProcess, &code)) run.exitCode = code;
    } else {
      TerminateProcess(started->hProcess, 1);
    }
    run.windows = watch.stop();
    run.pressables = watch.pressables();
    run.usables = watch.usables();
  }
  CloseHandle(started->hThread);
  CloseHandle(started->hProcess);
  return run;
}

QuietRun runQuietly(const Places& p, const std::string& package, const std::string& switches) {
  std::error_code ignored;
  fs::remove(p.report, ignored);
  QuietRun run = watchedRun(test::startInstaller(package, switches));
  run.report = velmora::test::readWholeFile(p.report).value_or("");
  return run;
}

QuietRun runCommand(std::string commandLine) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!velmora::test::startProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &process)) {
    ADD_FAILURE() << commandLine << " did not start: error " << GetLastError();
    return {};
  }
  return watchedRun(process);
}

std::string lastLine(const std::string& report) {
  const std::size_t end = report.rfind("\r\n");
  if (end == std::string::npos) return report;
  const std::size_t start = report.rfind("\r\n", end - 1);
  return report.substr(start == std::string::npos ? 0 : start + 2, end - (start == std::string::npos ? 0 : start + 2));
}

TEST(QuietInstallUnderWine, EachRunEndsWithItsCodeWithoutAWindowAndWritesOnlyWhatItInstalls) {
  Places p;
  const std::string v1 = writePackage(p, "1.0");
  const std::string report = " /report:\"" + p.report + "\"";
  const std::string dir = " /dir:\"" + p.installFolder + "\"";

  struct Case {
    std::string switches;
    DWORD code;
    std::string line;  // a line the report holds
  };
  // Refused before anything is written.
  const Case refusals[] = {
      {"/quiet" + dir + " /options:desktop" + report, 8,
       "failed: license: the package has one and /acceptlicense was not given"},
      {"/quiet /acceptlicense /dir:C:\\" + report, 5, "refused: install folder C:\\: refused"},
      {"/quiet /acceptlicense /options:quicklaunch" + report, 5,
       "refused: /options:quicklaunch: the package does not offer it"},
      {"/quiet /acceptlicense /packs:extras,Sounds" + report, 5,
       "refused: /packs:Sounds: the package has no pack of that name"},
      {"/quiet /acceptlicense" + dir + " /DIR:C:\\Other" + report, 5, "refused: /DIR:C:\\Other: given more than once"},
      {"/quiet /acceptlicense /silent" + report, 5, "refused: /silent: unknown switch"},
  };
  const std::set<std::string> before = listing(p);
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.switches);
    const QuietRun run = runQuietly(p, v1, c.switches);
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(c.code)) << run.report;
    EXPECT_EQ(run.windows, std::vector<std::string>{});
    EXPECT_NE(run.report.find(c.line + "\r\n"), std::string::npos) << run.report;
    EXPECT_EQ(lastLine(run.report).rfind("ended: " + std::to_string(c.code) + " ", 0), 0u) << run.report;
    EXPECT_EQ(listing(p), before);
  }
  // A report that cannot be made refuses the run, which then has nothing to say it in.
  const QuietRun unreported = runQuietly(p, v1, "/quiet /acceptlicense /report:\"" + p.base + "\\none\\r.txt\"");
  EXPECT_EQ(unreported.exitCode, std::optional<DWORD>(5));
  EXPECT_EQ(listing(p), before);

  // A record that cannot be written stops the install before it places anything.
  fs::create_directories(p.record + "\\" + core::kSetupRecordName);
  const std::set<std::string> blockedBefore = listing(p);
  const QuietRun blocked = runQuietly(p, v1, "/quiet /acceptlicense" + dir + report);
  EXPECT_EQ(blocked.exitCode, std::optional<DWORD>(7)) << blocked.report;
  EXPECT_EQ(blocked.windows, std::vector<std::string>{});
  EXPECT_NE(blocked.report.find("Nothing was placed.\r\n"), std::string::npos) << blocked.report;
  EXPECT_EQ(lastLine(blocked.report).rfind("ended: 7 ", 0), 0u) << blocked.report;
  EXPECT_EQ(listing(p), blockedBefore);
  fs::remove_all(p.record);

  // The install, into the folder named, with the shortcut named and not the one ticked by default.
  const QuietRun installed =
      runQuietly(p, v1, "/quiet /acceptlicense" + dir + " /options:desktop /packs:extras" + report);
  ASSERT_EQ(installed.exitCode, std::optional<DWORD>(0)) << installed.report;
  EXPECT_EQ(installed.windows, std::vector<std::string>{});
  EXPECT_TRUE(fs::exists(p.installFolder + "\\app.exe"));
  EXPECT_EQ(velmora::test::readWholeFile(p.installFolder + "\\extras\\extra.txt"),
            std::optional<std::string>("an extra"));
  EXPECT_TRUE(fs::exists(p.desktopLink));
  EXPECT_FALSE(fs::exists(p.startMenu));
  const std::string entry = kUninstallRoot + p.appName;
  EXPECT_EQ(core::GetRegistryString(entry, "InstallLocation", ""), p.installFolder);
  EXPECT_EQ(core::GetRegistryString(entry, "QuietUninstallString", ""),
            p.shared + "\\uninstall.exe \"-" + p.appName + "\" /quiet");
  EXPECT_NE(installed.report.find("placed: 1 file in " + p.installFolder + "\r\n"), std::string::npos)
      << installed.report;
  EXPECT_NE(installed.report.find("registered: " + entry + "\r\n"), std::string::npos) << installed.report;
  // Beside the application's files: its record folder, and the shared uninstaller with its entry.
  for (const std::string& line : {"placed: folder " + p.record, "files in " + p.record + "\r\n",
                                  " in " + p.shared + "\r\n", "registered: " + std::string(core::kSharedUninstallerKey),
                                  "registered: " + std::string(kAppPathsRoot) + "app.exe"})
    EXPECT_NE(installed.report.find(line), std::string::npos) << line << "\n" << installed.report;
  EXPECT_NE(installed.report.find("placed: shortcut " + p.desktopLink + "\r\n"), std::string::npos) << installed.report;
  EXPECT_EQ(lastLine(installed.report), "ended: 0 installed");

  // Over the installed copy, the wizard's decision holds: what a person must confirm is not done.
  const std::set<std::string> afterInstall = listing(p);
  const std::string v0 = writePackage(p, "0.9");
  const std::string v2 = writePackage(p, "2.0", true);
  const struct {
    std::string package, switches;
    DWORD code;
    std::string line;
  } kinds[] = {
      {v1, "/quiet /acceptlicense" + report, 4,
       "failed: " + p.appName + " was not installed: the same version is installed already"},
      {v0, "/quiet /acceptlicense" + report, 4,
       "failed: " + p.appName + " was not installed: a newer version is installed"},
      {v2, "/quiet /acceptlicense /dir:\"" + p.apps + "\\Elsewhere\"" + report, 5,
       "refused: /dir:" + p.apps + "\\Elsewhere: " + p.appName + " installs only into " + p.installFolder +
           ", where it is installed already"},
  };
  for (const auto& c : kinds) {
    SCOPED_TRACE(c.switches);
    const QuietRun run = runQuietly(p, c.package, c.switches);
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(c.code)) << run.report;
    EXPECT_EQ(run.windows, std::vector<std::string>{});
    EXPECT_NE(run.report.find(c.line + "\r\n"), std::string::npos) << run.report;
    EXPECT_EQ(listing(p), afterInstall);
  }

  // The application running blocks its update at once.
  {
    const std::string running = p.base + "\\app.exe";
    ASSERT_TRUE(CopyFileA(velmora::test::besideTestProgram("sleeper.exe").c_str(), running.c_str(), FALSE));
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION app{};
    std::string command = "\"" + running + "\" 60000 0";
    ASSERT_TRUE(velmora::test::startProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                            &startup, &app));
    const QuietRun blocked = runQuietly(p, v2, "/quiet /acceptlicense" + report);
    TerminateProcess(app.hProcess, 0);
    WaitForSingleObject(app.hProcess, 5000);
    CloseHandle(app.hThread);
    CloseHandle(app.hProcess);
    EXPECT_EQ(blocked.exitCode, std::optional<DWORD>(6)) << blocked.report;
    EXPECT_NE(blocked.report.find("failed: Close " + p.appName + " before installing/updating/repairing.\r\n"),
              std::string::npos)
        << blocked.report;
    EXPECT_EQ(listing(p), afterInstall);
  }

  // The update goes into the installed folder, with its ticks as they were, and waits for its MSI
  // package's log as a shown install does.
  const QuietRun updated = runQuietly(p, v2, "/quiet /acceptlicense" + report);
  EXPECT_EQ(updated.exitCode, std::optional<DWORD>(0)) << updated.report;
  EXPECT_EQ(updated.windows, std::vector<std::string>{});
  EXPECT_EQ(velmora::test::readWholeFile(p.record + "\\msi.cfg"), std::string(kMsiProductCode) + "\r\n");
  EXPECT_EQ(core::GetRegistryString(entry, "DisplayVersion", ""), "2.0");
  EXPECT_TRUE(fs::exists(p.desktopLink));
  EXPECT_FALSE(fs::exists(p.startMenu));

  // The entry's quiet removal takes it all away, without a window either.
  const QuietRun removed = runCommand(core::GetRegistryString(entry, "QuietUninstallString", ""));
  EXPECT_EQ(removed.exitCode, std::optional<DWORD>(0));
  EXPECT_EQ(removed.windows, std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(p.installFolder));
  EXPECT_FALSE(fs::exists(p.desktopLink));
  EXPECT_FALSE(core::RegistryKeyExists(entry));
  // Its clean-up runs once it has ended: the tests after this one start when it is done.
  EXPECT_TRUE(frontend::test::waitUntilGone(p.record, 20000));
  EXPECT_TRUE(velmora::test::cleanupBatchesGone(20000));
  (void)core::ShellAndWait(std::string("msiexec /qn /x ") + kMsiProductCode, 0, 0);  // harms no other test if left
}

// An update that cannot replace a file held open ends 7 and leaves the entry naming the version
// installed whole; the same package run again, the file let go, is an update that completes it.
TEST(QuietInstallUnderWine, AnUpdateLeftHalfWayKeepsTheEarlierVersionAndTheSamePackageCompletesIt) {
  Places p;
  const std::string report = " /report:\"" + p.report + "\"";
  const std::string entry = kUninstallRoot + p.appName;
  const std::string program = p.installFolder + "\\app.exe";
  const QuietRun installed =
      runQuietly(p, writePackage(p, "1.0"), "/quiet /acceptlicense /dir:\"" + p.installFolder + "\"" + report);
  ASSERT_EQ(installed.exitCode, std::optional<DWORD>(0)) << installed.report;
  const std::string v11 = writePackage(p, "1.1");
  {
    const core::UniqueFile held(
        CreateFileA(program.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    const QuietRun halfWay = runQuietly(p, v11, "/quiet /acceptlicense" + report);
    EXPECT_EQ(halfWay.exitCode, std::optional<DWORD>(7)) << halfWay.report;
    EXPECT_EQ(core::GetRegistryString(entry, "DisplayVersion", ""), "1.0");
  }
  EXPECT_EQ(velmora::test::readWholeFile(program), std::optional<std::string>("MZ program 1.0"));
  // Unpacked afresh, as the self-extractor unpacks it for each run.
  fs::remove_all(v11);
  const QuietRun completed = runQuietly(p, writePackage(p, "1.1"), "/quiet /acceptlicense" + report);
  EXPECT_EQ(completed.exitCode, std::optional<DWORD>(0)) << completed.report;
  EXPECT_EQ(velmora::test::readWholeFile(program), std::optional<std::string>("MZ program 1.1"));
  EXPECT_EQ(core::GetRegistryString(entry, "DisplayVersion", ""), "1.1");
  const QuietRun removed = runCommand(core::GetRegistryString(entry, "QuietUninstallString", ""));
  EXPECT_EQ(removed.exitCode, std::optional<DWORD>(0));
  EXPECT_FALSE(fs::exists(p.installFolder));
  EXPECT_TRUE(frontend::test::waitUntilGone(p.record, 20000));
}

// One install or removal at a time: while another run holds the machine's lock (here this test)
// both programs end at once with 1618 and write nothing; two installs of one package started
// together end with one installed and the other refused at once (or finding it installed), and
// the removal afterwards leaves the machine as it was.
TEST(QuietInstallUnderWine, OneInstallOrRemovalAtATime) {
  namespace codes = core::exit_codes;
  Places p;
  const std::string package = writePackage(p, "1.0");
  const std::string install = "/quiet /acceptlicense /dir:\"" + p.installFolder + "\"";
  const std::set<std::string> before = listing(p);
  {
    core::MachineRunLock another;
    ASSERT_TRUE(another.take());
    const QuietRun refused = runQuietly(p, package, install + " /report:\"" + p.report + "\"");
    EXPECT_EQ(refused.exitCode, std::optional<DWORD>(codes::kAnotherRunActive)) << refused.report;
    EXPECT_NE(refused.report.find(std::string("failed: ") + core::kAnotherRunMessage + "\r\n"), std::string::npos)
        << refused.report;
    EXPECT_EQ(lastLine(refused.report).rfind("ended: 1618 ", 0), 0u) << refused.report;
    EXPECT_EQ(listing(p), before);
    const QuietRun removal =
        runCommand("\"" + velmora::test::besideTestProgram("uninstall.exe") + "\" -" + p.appName + " /quiet");
    EXPECT_EQ(removal.exitCode, std::optional<DWORD>(codes::kAnotherRunActive));
  }
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // Unpacked afresh, as the self-extractor unpacks it for each run: an install moves its files.
    fs::remove_all(package);
    const std::string unpacked = writePackage(p, "1.0");
    std::optional<PROCESS_INFORMATION> runs[] = {test::startInstaller(unpacked, install),
                                                 test::startInstaller(unpacked, install)};
    std::multiset<DWORD> codesSeen;
    for (std::optional<PROCESS_INFORMATION>& run : runs) {
      ASSERT_TRUE(run);
      EXPECT_EQ(WaitForSingleObject(run->hProcess, 120000), WAIT_OBJECT_0);
      DWORD code = STILL_ACTIVE;
      GetExitCodeProcess(run->hProcess, &code);
      codesSeen.insert(code);
      CloseHandle(run->hThread);
      CloseHandle(run->hProcess);
    }
    // The second refused at once, or, started after the first had ended, finding it installed.
    EXPECT_TRUE(codesSeen == std::multiset<DWORD>({codes::kDone, codes::kAnotherRunActive}) ||
                codesSeen == std::multiset<DWORD>({codes::kDone, codes::kNothingDone}))
        << *codesSeen.begin() << " " << *codesSeen.rbegin();
    EXPECT_EQ(velmora::test::readWholeFile(p.installFolder + "\\app.exe"),
              std::optional<std::string>("MZ program 1.0"));
    const QuietRun removed =
        runCommand(core::GetRegistryString(kUninstallRoot + p.appName, "QuietUninstallString", ""));
    EXPECT_EQ(removed.exitCode, std::optional<DWORD>(0));
    EXPECT_TRUE(frontend::test::waitUntilGone(p.record, 20000));
    EXPECT_EQ(listing(p), before);
  }
}

// An install killed the moment its record folder appears, before its entry leads there, leaves
// nothing the uninstaller cannot reach: an entry whose removal takes everything, or a record folder
// that the next install, of any package, clears.
TEST(QuietInstallUnderWine, AKillTheMomentTheRecordFolderAppearsLeavesNothingOutOfReach) {
  Places p, other("-other");
  const std::string entry = kUninstallRoot + p.appName;
  const std::set<std::string> before = listing(p);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // Unpacked afresh for each run, as the self-extractor unpacks them.
    fs::remove_all(p.base + "\\package-1.0");
    fs::remove_all(other.base + "\\package-1.0");
    const std::string package = writePackage(p, "1.0");
    const std::string otherPackage = writePackage(other, "1.0");
    const std::optional<PROCESS_INFORMATION> started =
        test::startInstaller(package, "/quiet /acceptlicense /dir:\"" + p.installFolder + "\"");
    ASSERT_TRUE(started);
    for (const ULONGLONG end = GetTickCount64() + 60000; GetTickCount64() < end && !fs::exists(p.record);)
      if (WaitForSingleObject(started->hProcess, 0) == WAIT_OBJECT_0) break;
    TerminateProcess(started->hProcess, 9);
    WaitForSingleObject(started->hProcess, 20000);
    CloseHandle(started->hThread);
    CloseHandle(started->hProcess);
    // A removal's report says why, should anything stay.
    const std::string removalReport = p.base + "\\removal.txt";
    const auto removal = [&](const std::string& uninstallEntry) {
      fs::remove(removalReport);
      const QuietRun removed = runCommand(core::GetRegistryString(uninstallEntry, "QuietUninstallString", "") +
                                          " /report:\"" + removalReport + "\"");
      EXPECT_EQ(removed.exitCode, std::optional<DWORD>(0))
          << velmora::test::readWholeFile(removalReport).value_or("no report");
    };
    if (core::RegistryKeyExists(entry)) {
      removal(entry);
    } else {
      const QuietRun installed = runQuietly(other, otherPackage, "/quiet /acceptlicense");
      EXPECT_EQ(installed.exitCode, std::optional<DWORD>(0)) << installed.report;
      removal(kUninstallRoot + other.appName);
      EXPECT_TRUE(frontend::test::waitUntilGone(other.record, 20000));
    }
    EXPECT_TRUE(frontend::test::waitUntilGone(p.record, 20000));
    EXPECT_EQ(listing(p), before);
  }
}

// Before it installs, an install clears what an install stopped before its entry left in a record
// folder nothing leads to, and only that: a file no install writes there survives, and the folder
// with it.
TEST(QuietInstallUnderWine, AFileNoInstallWritesInAStoppedRecordFolderSurvivesTheNextInstall) {
  Places p;
  const std::string stopped = p.shared + "\\Other App " + p.id + ".s";
  fs::create_directories(stopped);
  ASSERT_TRUE(velmora::test::writeWholeFile(stopped + "\\keep.txt", "the user's"));
  ASSERT_TRUE(velmora::test::writeWholeFile(stopped + "\\logo.png", "a stopped install's"));

  const QuietRun installed =
      runQuietly(p, writePackage(p, "1.0"), "/quiet /acceptlicense /dir:\"" + p.installFolder + "\"");

  EXPECT_EQ(installed.exitCode, std::optional<DWORD>(0)) << installed.report;
  EXPECT_EQ(velmora::test::readWholeFile(stopped + "\\keep.txt"), std::optional<std::string>("the user's"));
  EXPECT_FALSE(fs::exists(stopped + "\\logo.png")) << "what the stopped install wrote goes";
  const QuietRun removed = runCommand(core::GetRegistryString(kUninstallRoot + p.appName, "QuietUninstallString", ""));
  EXPECT_EQ(removed.exitCode, std::optional<DWORD>(0));
  EXPECT_TRUE(frontend::test::waitUntilGone(p.record, 20000));
  EXPECT_TRUE(velmora::test::cleanupBatchesGone(20000));
  fs::remove_all(stopped);
}

// The package folder as an author ships it: archived by the distribution's 7z.exe and joined to
// the self-extractor module.
std::string packageProgram(const Places& p, const std::string& folder, const std::string& name) {
  const std::string dist = velmora::test::environment("VELMORA_DIST_DIR");
  const std::string archive = p.base + "\\" + name + ".7z";
  const QuietRun packed = runCommand("\"" + dist + "\\7z\\7z.exe\" a -t7z \"" + archive + "\" \"" + folder + "\\*\"");
  EXPECT_EQ(packed.exitCode, std::optional<DWORD>(0)) << archive;
  const std::string program = p.base + "\\" + name + ".exe";
  velmora::test::writeWholeFile(program, velmora::test::readWholeFile(dist + "\\data\\package2").value_or("") +
                                             velmora::test::readWholeFile(archive).value_or(""));
  return program;
}

QuietRun runPackage(const Places& p, const std::string& program, const std::string& switches) {
  std::error_code ignored;
  fs::remove(p.report, ignored);
  QuietRun run = runCommand("\"" + program + "\" " + switches + " /report:\"" + p.report + "\"");
  run.report = velmora::test::readWholeFile(p.report).value_or("");
  return run;
}

bool anyShown(const std::vector<std::string>& windows, const std::string& what) {
  return std::any_of(windows.begin(), windows.end(),
                     [&](const std::string& window) { return window.find(what) != std::string::npos; });
}

// /passive through the package: the quiet road's answers and codes, with the install's progress
// page as all a person sees; nothing to press or type into, no question, the application not started, and
// done within the time of a quiet install of the same package plus the window.
TEST(QuietInstallUnderWine, PassiveThroughThePackageShowsOnlyTheProgressAndEndsByItself) {
  Places quiet("-quiet"), passive("-passive");
  const std::string quietProgram = packageProgram(quiet, writePackage(quiet, "1.0"), "Quiet Setup");
  const std::string passiveProgram = packageProgram(passive, writePackage(passive, "1.0", false, true), "Setup");

  const std::set<std::string> before = listing(passive);
  const QuietRun refused = runPackage(passive, passiveProgram, "/passive");
  EXPECT_EQ(refused.exitCode, std::optional<DWORD>(8)) << refused.report;
  EXPECT_EQ(refused.pressables, std::vector<std::string>{});
  // The unpacking's progress may have shown; the installer's window never does.
  EXPECT_FALSE(anyShown(refused.windows, "(shown) of install.exe"));
  EXPECT_NE(refused.report.find("failed: license: the package has one and /acceptlicense was not given\r\n"),
            std::string::npos)
      << refused.report;
  EXPECT_EQ(lastLine(refused.report).rfind("ended: 8 ", 0), 0u) << refused.report;
  EXPECT_EQ(listing(passive), before);

  const QuietRun control = runPackage(quiet, quietProgram, "/quiet /acceptlicense");
  ASSERT_EQ(control.exitCode, std::optional<DWORD>(0)) << control.report;
  EXPECT_EQ(control.windows, std::vector<std::string>{});

  const QuietRun installed =
      runPackage(passive, passiveProgram, "/PASSIVE /acceptlicense /dir:\"" + passive.installFolder + "\"");
  ASSERT_EQ(installed.exitCode, std::optional<DWORD>(0)) << installed.report;
  EXPECT_TRUE(anyShown(installed.windows, "\"" + passive.appName + " Installation\" (shown) of install.exe"));
  EXPECT_EQ(installed.pressables, std::vector<std::string>{});
  // Nor anything covered or out of sight that a tab or a click could still reach.
  EXPECT_EQ(installed.usables, std::vector<std::string>{});
  EXPECT_TRUE(fs::exists(passive.installFolder + "\\app.exe"));
  EXPECT_NE(installed.report.find("placed: 1 file in " + passive.installFolder + "\r\n"), std::string::npos)
      << installed.report;
  EXPECT_EQ(lastLine(installed.report), "ended: 0 installed");
  Sleep(1000);  // a start of the application would have written by now
  EXPECT_FALSE(fs::exists(passive.installFolder + "\\started.log"));
  // Room for a busy machine: the window's cost is small beside an install's.
  EXPECT_LT(installed.milliseconds, 2 * control.milliseconds + 15000)
      << "passive " << installed.milliseconds << " ms, quiet " << control.milliseconds << " ms";
}

// /report with the pages: a person installs through them, or leaves at once, and the report says
// what the run did with the code it ended with.
TEST(QuietInstallUnderWine, ARunWithPagesKeepsTheReportItIsAskedFor) {
  Places p;
  const std::string package = writePackage(p, "1.0");
  const std::string report = "/report:\"" + p.report + "\"";
  const std::string caption = p.appName + " Installation";
  const auto withPages = [&](const std::function<bool(frontend::test::WindowDriver&, HWND)>& act) {
    std::error_code ignored;
    fs::remove(p.report, ignored);
    const std::optional<PROCESS_INFORMATION> started = test::startInstaller(package, report);
    if (!started) return QuietRun{};
    frontend::test::WindowDriver driver(started->dwProcessId);
    const HWND window = driver.waitForWindow(caption, 30000);
    EXPECT_TRUE(window && act(driver, window)) << driver.dialogs();
    QuietRun run = watchedRun(started);
    run.report = velmora::test::readWholeFile(p.report).value_or("");
    return run;
  };
  const auto press = [](frontend::test::WindowDriver& driver, HWND window, const std::string& button) {
    const HWND found = driver.waitForPressable(window, button, 60000);
    if (found) frontend::test::WindowDriver::click(found);
    return found != nullptr;
  };

  const std::set<std::string> before = listing(p);
  {
    // A switch the pages do not take: its box is closed as it shows, and the report tells the
    // refusal once, not again as the box's text.
    std::error_code ignored;
    fs::remove(p.report, ignored);
    const std::optional<PROCESS_INFORMATION> started = test::startInstaller(package, report + " /frobnicate");
    ASSERT_TRUE(started);
    frontend::test::WindowDriver driver(started->dwProcessId);
    for (const ULONGLONG end = GetTickCount64() + 30000; driver.dialogs().empty() && GetTickCount64() < end;)
      driver.waitForWindow(caption, 200);
    const QuietRun refused = watchedRun(started);
    const std::string told = velmora::test::readWholeFile(p.report).value_or("");
    EXPECT_NE(driver.dialogs().find("does not take these switches"), std::string::npos) << driver.dialogs();
    EXPECT_EQ(refused.exitCode, std::optional<DWORD>(5)) << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 2) << told;
    EXPECT_TRUE(told.starts_with("refused: ")) << told;
    EXPECT_NE(told.find("frobnicate"), std::string::npos) << told;
    EXPECT_TRUE(lastLine(told).starts_with("ended: 5 ")) << told;
    EXPECT_EQ(listing(p), before);
  }
  const QuietRun left = withPages([&](auto& driver, HWND window) { return press(driver, window, "Exit"); });
  EXPECT_EQ(left.exitCode, std::optional<DWORD>(4)) << left.report;
  EXPECT_EQ(left.report, "ended: 4 ended without installing\r\n");
  EXPECT_EQ(listing(p), before);

  const QuietRun installed = withPages([&](auto& driver, HWND window) {
    return press(driver, window, "Install") && press(driver, window, "I accept these terms") &&
           press(driver, window, "Close");
  });
  EXPECT_EQ(installed.exitCode, std::optional<DWORD>(0)) << installed.report;
  EXPECT_TRUE(fs::exists(p.apps + "\\Default\\app.exe"));
  for (const std::string& line : {"placed: 1 file in " + p.apps + "\\Default\r\n",
                                  "registered: " + std::string(kUninstallRoot) + p.appName + "\r\n"})
    EXPECT_NE(installed.report.find(line), std::string::npos) << line << "\n" << installed.report;
  EXPECT_EQ(lastLine(installed.report), "ended: 0 installed");
}

}  // namespace
}  // namespace installer
