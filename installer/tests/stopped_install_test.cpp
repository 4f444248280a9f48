// The real install.exe under Wine stopped from outside at moments spread over a 1,000-file install,
// fresh and as an update over an earlier version, and once with its record blocked: afterwards the
// machine holds nothing of it, or an entry whose real uninstall.exe removes every file of it (the
// earlier version's too), judged by listings of the install folder's parent, the shortcut folders
// and the registry taken before and after, canaries beside them. The package run again then ends in
// a clean install: after an uninstall, or over the stopped one, which it completes.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/formats/folder_on_disk.h"
#include "core/formats/setup_record_file.h"
#include "core/formats/shared_entries.h"
#include "core/services/registry.h"
#include "frontend/packaging/tests/uninstall_through_pages.h"
#include "installer/main.h"
#include "installer/setup_record.h"
#include "installer/tests/installer_run.h"
#include "tests/support/key_cleanup.h"
#include "tests/support/project_fixture.h"
#include "tests/support/special_folders.h"
#include "tests/support/whole_files.h"

namespace installer {
namespace {

namespace fs = std::filesystem;
using velmora::test::folderOf;

constexpr int kFiles = 1000;
constexpr int kFolders = 10;
constexpr int kMoments = 20;

enum class Kind { fresh, update };

struct StopCase {
  Kind kind;
  int moment;  // 0 to kMoments - 1: stopped once that share of the files is placed
  bool recordBlocked = false;
  int number = 0;
};

std::string describe(const StopCase& c) {
  const std::string kind = c.kind == Kind::fresh ? "Fresh" : "Update";
  if (c.recordBlocked) return kind + "RecordBlocked";
  return kind + "KilledAt" + std::to_string(c.moment * kFiles / kMoments) + "Files";
}

void PrintTo(const StopCase& c, std::ostream* out) { *out << describe(c); }

// One case's places on the machine, removed when it ends however it ends.
struct Places {
  std::string id, base, apps, installFolder, packages, appName, record, desktop;
  velmora::test::KeyCleanup entry, appPaths;
  explicit Places(const std::string& id)
      : id(id),
        base("C:\\VelmoraStopped" + id),
        apps(base + "\\Apps"),
        installFolder(apps + "\\App"),
        packages(base + "\\packages"),
        appName("Velmora Stopped " + id),
        record(folderOf(CSIDL_COMMON_APPDATA) + "\\Velmora\\" + appName + ".s"),
        desktop(folderOf(CSIDL_DESKTOPDIRECTORY)),
        entry(kUninstallRoot + appName),
        appPaths(std::string(kAppPathsRoot) + "app.exe") {}
  ~Places() {
    std::error_code ignored;
    fs::remove_all(base, ignored);
    fs::remove_all(record, ignored);
    fs::remove(desktop + "\\" + appName + ".lnk", ignored);
  }
};

// The package of one version, unpacked afresh for each run as the self-extractor unpacks it: the
// files spread over folders, and one file the lists do not name, so the files go one by one.
std::string writePackage(const Places& p, const std::string& version, char prefix, int run) {
  velmora::test::ProjectFixture fixture =
      velmora::test::makeProjectFixture("stopped-" + p.id + "-" + std::to_string(run) + "\\package");
  const std::string folder = p.packages + "\\" + std::to_string(run);
  fs::create_directories(p.packages);
  fs::copy(fixture.folder, folder, fs::copy_options::recursive);
  fixture.folder = folder;
  core::FolderOnDisk package(velmora::test::realDisk(), *core::Path::from(folder));
  core::InstallerSettings settings = fixture.settings;
  settings.appName = p.appName;
  settings.appVersion = version;
  settings.defaultInstallLocation = p.installFolder;
  settings.instantInstall = " 1 ";
  settings.runAppWhenFinished = " 0 ";
  settings.useRollEffect = " 0 ";
  settings.cleanItAll = " 0 ";
  settings.offerDesktopShortcut = settings.desktopShortcutDefault = " 1 ";
  settings.anyFileName = fixture.sources.anyFileName = "";
  velmora::test::writeWholeFile(package.path("mainsettings.cfg")->text(), core::formatSettingsFile(settings));
  std::string folders, files = "app.exe\r\n";
  for (int f = 0; f < kFolders; ++f) {
    const std::string name = "d" + std::to_string(f);
    folders += name + "\r\n";
    fs::create_directories(package.path("files\\" + name)->text());
  }
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = "d" + std::to_string(i % kFolders) + "\\" + prefix + std::to_string(i) + ".txt";
    files += name + "\r\n";
    velmora::test::writeWholeFile(package.path("files\\" + name)->text(), name);
  }
  velmora::test::writeWholeFile(package.path("files\\unlisted.txt")->text(), "not listed");
  velmora::test::writeWholeFile(package.path("folders.cfg")->text(), folders);
  velmora::test::writeWholeFile(package.path("files.cfg")->text(), files);
  test::sealPackage(folder, fixture.sources);
  return folder;
}

// What a person would look at: the install folder's parent, the desktop's shortcuts, the entries.
std::set<std::string> listing(const Places& p) {
  std::set<std::string> seen;
  std::error_code error;
  if (fs::exists(p.apps))
    for (auto it = fs::recursive_directory_iterator(p.apps, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
      seen.insert(fs::relative(it->path(), p.apps).string());
  for (const auto& item : fs::directory_iterator(p.desktop, error))
    seen.insert("desktop: " + item.path().filename().string());
  if (core::RegistryKeyExists(kUninstallRoot + p.appName)) seen.insert("uninstall entry");
  if (core::RegistryKeyExists(std::string(kAppPathsRoot) + "app.exe")) seen.insert("App Paths");
  return seen;
}

// The files of the version whose names begin with the prefix that lie in the install folder.
int placedFiles(const Places& p, char prefix) {
  int count = 0;
  for (int f = 0; f < kFolders; ++f) {
    WIN32_FIND_DATAA found;
    const std::string pattern = p.installFolder + "\\d" + std::to_string(f) + "\\" + prefix + "*";
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) continue;
    do ++count;
    while (FindNextFileA(search, &found));
    FindClose(search);
  }
  return count;
}

bool journalSaysIncomplete(const Places& p) {
  const auto bytes = velmora::test::readWholeFile(p.record + "\\" + core::kSetupRecordName);
  return bytes && core::installIncomplete(core::readSetupRecord(*bytes).record);
}

// Starts the package's install.exe and kills it once the moment has come (or it has ended); the
// files of the version placed by then.
int killAtMoment(const Places& p, const std::string& package, char prefix, int moment) {
  const std::optional<PROCESS_INFORMATION> started = test::startInstaller(package);
  if (!started) return -1;
  const PROCESS_INFORMATION& process = *started;
  const int target = moment * kFiles / kMoments;
  for (const ULONGLONG end = GetTickCount64() + 60000; GetTickCount64() < end;) {
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) break;
    if (moment == 0 ? journalSaysIncomplete(p) : placedFiles(p, prefix) >= target) break;
    Sleep(1);
  }
  TerminateProcess(process.hProcess, 9);
  WaitForSingleObject(process.hProcess, 20000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return placedFiles(p, prefix);
}

void expectCompleteInstall(const Places& p, char prefix) {
  EXPECT_EQ(placedFiles(p, prefix), kFiles);
  const auto bytes = velmora::test::readWholeFile(p.record + "\\" + core::kSetupRecordName);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(core::readSetupRecord(*bytes).record.installState, core::kInstallComplete);
  EXPECT_TRUE(fs::exists(p.desktop + "\\" + p.appName + ".lnk"));
}

void uninstall(const Places& p) {
  frontend::test::uninstallThroughPages(
      p.appName, core::GetRegistryString(kUninstallRoot + p.appName, "UninstallString", ""), p.record);
}

void stopAndRecover(const StopCase& c, const std::string& id) {
  Places p(id);
  fs::create_directories(p.apps);
  velmora::test::writeWholeFile(p.apps + "\\beside.txt", "the user's");
  velmora::test::writeWholeFile(p.desktop + "\\Velmora canary " + id + ".txt", "the user's");
  const std::set<std::string> before = listing(p);
  int run = 0;
  const auto expectTheCanaries = [&] {
    EXPECT_EQ(velmora::test::readWholeFile(p.apps + "\\beside.txt"), std::optional<std::string>("the user's"));
    EXPECT_EQ(velmora::test::readWholeFile(p.desktop + "\\Velmora canary " + id + ".txt"),
              std::optional<std::string>("the user's"));
  };

  if (c.kind == Kind::update) {
    const test::InstallerRun earlier = test::runInstaller(writePackage(p, "1.0", 'a', run++));
    ASSERT_EQ(earlier.exitCode, std::optional<DWORD>(0)) << earlier.dialogs;
    expectCompleteInstall(p, 'a');
  }

  if (c.recordBlocked) {
    const std::set<std::string> beforeStop = listing(p);
    fs::create_directories(p.record + "\\" + core::kSetupRecordName);
    const test::InstallerRun stopped = test::runInstaller(writePackage(p, "2.0", 'b', run++));
    EXPECT_EQ(stopped.exitCode, std::optional<DWORD>(kInstallStoppedExitCode));
    EXPECT_NE(stopped.dialogs.find("Nothing was placed."), std::string::npos) << stopped.dialogs;
    EXPECT_EQ(listing(p), beforeStop) << "nothing placed, an earlier entry kept";
    EXPECT_EQ(placedFiles(p, 'b'), 0);
    fs::remove_all(p.record + "\\" + core::kSetupRecordName);
  } else {
    const int placed = killAtMoment(p, writePackage(p, "2.0", 'b', run++), 'b', c.moment);
    std::cout << describe(c) << ": killed with " << placed << " files placed\n";
    const bool registered = core::RegistryKeyExists(kUninstallRoot + p.appName);
    if (!registered) {
      // Nothing of it: no file placed, no shortcut, no entry.
      EXPECT_EQ(listing(p), before);
      EXPECT_EQ(placed, 0);
    } else if (c.moment % 2 == 0) {
      // Removed by the entry's uninstaller: every file of it, the earlier version's too.
      uninstall(p);
      EXPECT_EQ(listing(p), before);
      expectTheCanaries();
    }
  }

  // The package run again ends in a clean install, then a clean uninstall.
  const test::InstallerRun again = test::runInstaller(writePackage(p, "2.0", 'b', run++));
  EXPECT_EQ(again.exitCode, std::optional<DWORD>(0));
  EXPECT_EQ(again.dialogs, "");
  expectCompleteInstall(p, 'b');
  uninstall(p);
  EXPECT_EQ(listing(p), before);
  expectTheCanaries();
}

std::vector<StopCase> stopCases() {
  std::vector<StopCase> cases;
  for (Kind kind : {Kind::fresh, Kind::update})
    for (int moment = 0; moment < kMoments; ++moment) cases.push_back({kind, moment});
  cases.push_back({Kind::fresh, 0, true});
  for (std::size_t i = 0; i < cases.size(); ++i) cases[i].number = static_cast<int>(i);
  return cases;
}

std::string caseName(const testing::TestParamInfo<StopCase>& info) { return describe(info.param); }

// The test command spreads the cases over machines of their own.
class StoppedInstall : public testing::TestWithParam<StopCase> {};

TEST_P(StoppedInstall, LeavesNothingOrWhatItsUninstallerRemovesAndInstallsCleanlyAgainUnderWine) {
  const StopCase& c = GetParam();
  stopAndRecover(c, std::to_string(GetTickCount64() % 1000000) + "-" + std::to_string(c.number));
}

INSTANTIATE_TEST_SUITE_P(EveryMoment, StoppedInstall, testing::ValuesIn(stopCases()), caseName);

}  // namespace
}  // namespace installer
