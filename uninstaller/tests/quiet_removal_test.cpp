// uninstall.exe without a person: the quiet uninstall string of an application's entry run as it
// stands, the window list watched from the start, and what the removal leaves told by its exit
// code and its report.
#include <gtest/gtest.h>
#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/formats/setup_record_file.h"
#include "core/formats/uninstall_command.h"
#include "core/services/handles.h"
#include "core/services/registry.h"
#include "core/services/path.h"
#include "core/services/special_folder.h"
#include "core/services/system_error.h"
#include "tests/support/cleanup_batches.h"
#include "tests/support/helper_programs.h"
#include "tests/support/test_paths.h"
#include "tests/support/whole_files.h"
#include "tests/support/window_watch.h"
#include "uninstaller/services.h"
#include "uninstaller/tests/record_fixture.h"
#include "tests/support/process_start.h"

namespace uninstaller {
namespace {

const std::string kAppPaths = "HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS\\";
const std::string kUserRun = "HKCU\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN";

std::string sharedDataFolder() { return core::GetSpecialFolder(35) + "Velmora"; }

// An application as its installer leaves it: its folder with a program and a data file, a desktop
// shortcut, its settings key and application-data folder, its App Paths entry and its start with
// Windows, and its record and uninstall entry.
struct InstalledApplication {
  std::string app;
  std::string scratch;
  std::string installFolder;
  std::string shortcut;
  std::string settingsKey;
  std::string appData;
  std::map<std::string, std::string> files;

  InstalledApplication(const std::string& name, const char* cleanItAll, bool placedList,
                       const std::string& installState = "")
      : app(name),
        scratch(velmora::test::scratchFolder("uninstaller-quiet-" + name)),
        installFolder(scratch + "\\" + name),
        shortcut(scratch + "\\" + name + ".lnk"),
        settingsKey("HKCU\\Software\\" + name),
        appData(core::GetSpecialFolder(26) + name),
        files(test::completeRecord(name)) {
    CreateDirectoryA(installFolder.c_str(), nullptr);
    CreateDirectoryA((installFolder + "\\data").c_str(), nullptr);
    CreateDirectoryA(appData.c_str(), nullptr);
    velmora::test::writeWholeFile(installFolder + "\\" + name + ".exe", "MZ");
    velmora::test::writeWholeFile(installFolder + "\\data\\a.dat", "data");
    velmora::test::writeWholeFile(shortcut, "link");
    velmora::test::writeWholeFile(appData + "\\settings.ini", "x");
    EXPECT_TRUE(core::CreateRegistryKey(settingsKey) && core::CreateRegistryKey(kAppPaths + name + ".exe") &&
                core::SetRegistryString(kUserRun, name, installFolder + "\\" + name + ".exe"));
    files["setupsettings.cfg"] =
        core::formatSetupRecord({name, "y", std::nullopt, core::Path::from(shortcut), std::nullopt, "<>", name + ".exe",
                                 "", cleanItAll, "", " 0 ", installState});
    files["files.cfg"] = name + ".exe\r\ndata\\a.dat\r\n";
    files["folders.cfg"] = "data\r\n";
    if (placedList) {
      files["placed.cfg"] = test::placedFolders({installFolder, installFolder + "\\data"}) + installFolder + "\\" +
                            name + ".exe\r\n" + installFolder + "\\data\\a.dat\r\n" + shortcut + "\r\n";
    }
  }
  ~InstalledApplication() {
    (void)DeleteRegistryKey(settingsKey);
    (void)DeleteRegistryKey(kAppPaths + app + ".exe");
    (void)DeleteRegistryValue(kUserRun, app);
    std::error_code ignored;
    std::filesystem::remove_all(appData, ignored);
    std::filesystem::remove_all(installFolder, ignored);
  }
  std::string program() const { return installFolder + "\\" + app + ".exe"; }
};

// The shared uninstaller in the shared data folder, as the installer places it, beside the update
// service, whose start-up every removal takes back; a second application's record keeps that
// folder in place when the one removed was the only one.
class SharedUninstaller {
 public:
  SharedUninstaller() : path_(sharedDataFolder() + "\\uninstall.exe"), keeper_("UninstallerQuietKeeper", {}, "") {
    EXPECT_TRUE(CopyFileA(velmora::test::besideTestProgram("uninstall.exe").c_str(), path_.c_str(), FALSE));
    EXPECT_TRUE(velmora::test::writeWholeFile(updateService_, "MZ"));
  }
  ~SharedUninstaller() {
    DeleteFileA(path_.c_str());
    DeleteFileA(updateService_.c_str());
  }
  // QuietUninstallString as the installer writes it into the uninstall entry.
  std::string quietUninstallString(const std::string& app) const { return "\"" + path_ + "\" -" + app + " /quiet"; }
  // The same in the form a current install stores, the name in quotes, /quiet made /passive.
  std::string passiveUninstallString(const std::string& app) const {
    return core::uninstallCommandLine(*core::Path::from(path_), app) + " /passive";
  }

 private:
  std::string path_;
  std::string updateService_ = sharedDataFolder() + "\\zuvo.exe";
  test::RecordFixture keeper_;
};

struct QuietEnd {
  DWORD exitCode = STILL_ACTIVE;
  std::vector<std::string> windows;
};

// Runs the command line, its windows and those of every process it starts watched from before its
// first instruction until it has ended and, when it hands one over, its clean-up batch too.
QuietEnd runQuietly(std::string commandLine, const std::string& recordFolder) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  QuietEnd end;
  if (!velmora::test::startProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                                   nullptr, &startup, &process)) {
    ADD_FAILURE() << "uninstall.exe did not start: " << GetLastError();
    return end;
  }
  const core::UniqueKernelHandle handle(process.hProcess);
  const core::UniqueKernelHandle thread(process.hThread);
  velmora::test::WindowWatch watch(process.dwProcessId);
  ResumeThread(process.hThread);
  if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    ADD_FAILURE() << "the quiet run did not end within a minute";
  }
  GetExitCodeProcess(process.hProcess, &end.exitCode);
  for (int i = 0;
       i < 500 && (!velmora::test::cleanupBatches().empty() || (end.exitCode == 0 && test::exists(recordFolder))); ++i)
    Sleep(20);
  end.windows = watch.stop();
  return end;
}

std::string reportOf(const std::string& path) { return velmora::test::readWholeFile(path).value_or(""); }

// The report's last line, without its line end.
std::string lastLine(const std::string& report) {
  std::string text = report;
  if (text.ends_with("\r\n")) text.resize(text.size() - 2);
  const std::size_t end = text.rfind("\r\n");
  return end == std::string::npos ? text : text.substr(end + 2);
}

// An install that was stopped leaves its record marked as incomplete: it goes as a complete one.
TEST(QuietRemoval, TheQuietUninstallStringRemovesEverythingWithoutAWindowAndEndsWithZero) {
  const SharedUninstaller uninstaller;
  for (const std::string& installState : {std::string(), std::string(core::kInstallIncomplete)}) {
    SCOPED_TRACE(installState);
    const InstalledApplication installed("UninstallerQuietAll" + installState, " 1 ", true, installState);
    const test::RecordFixture record(installed.app, installed.files, installed.installFolder);
    const std::string report = installed.scratch + "\\report.txt";

    const QuietEnd end =
        runQuietly(uninstaller.quietUninstallString(installed.app) + " /report:\"" + report + "\"", record.folder());

    EXPECT_EQ(end.exitCode, 0u) << reportOf(report);
    EXPECT_EQ(end.windows, std::vector<std::string>());
    EXPECT_FALSE(test::exists(installed.installFolder));
    EXPECT_FALSE(test::exists(installed.shortcut));
    EXPECT_FALSE(test::exists(installed.appData)) << "all settings, as the package preselects";
    EXPECT_FALSE(core::RegistryKeyExists(installed.settingsKey));
    EXPECT_FALSE(core::RegistryKeyExists(kAppPaths + installed.app + ".exe"));
    EXPECT_FALSE(core::RegistryValueExists(kUserRun, installed.app));
    EXPECT_FALSE(core::RegistryKeyExists(test::uninstallEntry(installed.app)));
    EXPECT_FALSE(test::exists(record.folder())) << "the clean-up after the program takes the record";
    const std::string lines = reportOf(report);
    for (const std::string& line :
         {"removed: the shortcut " + installed.shortcut + "\r\n", "removed: " + kAppPaths + installed.app + ".exe\r\n",
          "removed: the application's files and folder " + installed.installFolder + "\r\n",
          "removed: the uninstall entry HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL\\" +
              installed.app + "\r\n",
          "removed: " + record.folder() + " (by a clean-up that runs once uninstall.exe has ended)\r\n"})
      EXPECT_NE(lines.find(line), std::string::npos) << line << "\nin\n" << lines;
    EXPECT_EQ(lastLine(lines), "ended: 0 everything removed");
  }
}

// Every button shown in a top-level window of any uninstall.exe, sampled until the watch stops:
// a window a person would have to press.
class ButtonWatch {
 public:
  ButtonWatch()
      : sampler_([this] {
          while (!stopping_) {
            sample();
            Sleep(5);
          }
        }) {}
  ~ButtonWatch() { (void)stop(); }
  ButtonWatch(const ButtonWatch&) = delete;
  ButtonWatch& operator=(const ButtonWatch&) = delete;

  // "<window's caption>: <button's caption>" of each button seen.
  std::set<std::string> stop() {
    if (sampler_.joinable()) {
      stopping_ = true;
      sampler_.join();
    }
    return buttons_;
  }

 private:
  void sample() {
    uninstallers_.clear();
    const core::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (bool more = snapshot && Process32First(snapshot.get(), &entry); more;
         more = Process32Next(snapshot.get(), &entry)) {
      std::string name = entry.szExeFile;
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (name == "uninstall.exe") uninstallers_.insert(entry.th32ProcessID);
    }
    EnumWindows(&ButtonWatch::visitWindow, reinterpret_cast<LPARAM>(this));
  }
  static BOOL CALLBACK visitWindow(HWND window, LPARAM data) {
    auto& watch = *reinterpret_cast<ButtonWatch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (!watch.uninstallers_.contains(owner) || !IsWindowVisible(window)) return TRUE;
    watch.window_ = window;
    EnumChildWindows(window, &ButtonWatch::visitChild, data);
    return TRUE;
  }
  static BOOL CALLBACK visitChild(HWND child, LPARAM data) {
    auto& watch = *reinterpret_cast<ButtonWatch*>(data);
    char kind[64] = "";
    GetClassNameA(child, kind, sizeof kind);
    if (lstrcmpiA(kind, "Button") != 0 || !IsWindowVisible(child)) return TRUE;
    char caption[256] = "";
    char button[256] = "";
    GetWindowTextA(watch.window_, caption, sizeof caption);
    GetWindowTextA(child, button, sizeof button);
    watch.buttons_.insert(std::string(caption) + ": " + button);
    return TRUE;
  }

  std::set<DWORD> uninstallers_;
  HWND window_ = nullptr;
  std::set<std::string> buttons_;
  std::atomic<bool> stopping_{false};
  std::thread sampler_;
};

std::string systemCmd() {
  char system[MAX_PATH] = {};
  GetSystemDirectoryA(system, MAX_PATH);
  return std::string(system) + "\\cmd.exe";
}

// A deployment tool's silent run with progress: the entry's stored removal with /quiet made
// /passive, run through cmd as such a tool runs it, for a name cmd would read apart and one outside
// ASCII. Its progress window shows and goes by itself, no window waits for a press, and the
// application goes as quietly, the report ending as a quiet one.
TEST(QuietRemoval, ThePassiveRunShowsOnlyItsProgressAndRemovesEverythingThroughCmd) {
  const SharedUninstaller uninstaller;
  for (const std::string app : {"UninstallerPassive & (Co)", "UninstallerPassive Z\xFCrich"}) {
    SCOPED_TRACE(app);
    const InstalledApplication installed(app, " 1 ", true);
    const test::RecordFixture record(installed.app, installed.files, installed.installFolder);
    const std::string report = installed.scratch + "\\report.txt";
    ButtonWatch buttons;

    const QuietEnd end =
        runQuietly(systemCmd() + " /c \"" + uninstaller.passiveUninstallString(app) + " /report:\"" + report + "\"\"",
                   record.folder());

    EXPECT_EQ(end.exitCode, 0u) << reportOf(report);
    EXPECT_EQ(buttons.stop(), std::set<std::string>());
    const std::string progress = "VelmoraForm \"Uninstall " + app + "\" (shown) of uninstall.exe";
    EXPECT_NE(std::find(end.windows.begin(), end.windows.end(), progress), end.windows.end());
    for (const std::string& window : end.windows) {
      SCOPED_TRACE(window);
      EXPECT_TRUE(window == progress || window.find("(hidden)") != std::string::npos) << "only the progress shows";
    }
    EXPECT_FALSE(test::exists(installed.installFolder));
    EXPECT_FALSE(core::RegistryKeyExists(installed.settingsKey));
    EXPECT_FALSE(core::RegistryKeyExists(test::uninstallEntry(installed.app)));
    EXPECT_FALSE(test::exists(record.folder())) << "the clean-up after the program takes the record";
    EXPECT_EQ(lastLine(reportOf(report)), "ended: 0 everything removed");
  }
}

// A copy of the test helper that sleeps, run as the application's program.
struct RunningProgram {
  PROCESS_INFORMATION process{};
  explicit RunningProgram(const std::string& exe) {
    EXPECT_TRUE(CopyFileA(velmora::test::besideTestProgram("sleeper.exe").c_str(), exe.c_str(), FALSE));
    std::string commandLine = "\"" + exe + "\" 60000 0";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    EXPECT_TRUE(velmora::test::startProcess(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                            nullptr, &startup, &process));
  }
  ~RunningProgram() {
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
};

// Every other end: something stays, the application cannot be read, its program runs, a switch or
// the report file is refused. None shows a window; each ends with its code and says why.
TEST(QuietRemoval, EachOtherEndHasItsCodeAndItsReasonAndNoWindow) {
  const SharedUninstaller uninstaller;
  const struct Case {
    const char* name;
    const char* cleanItAll;
    bool placedList;
    bool userFile;         // the user added a file to the install folder
    const char* switches;  // after the quiet uninstall string, the report file given by %r
    DWORD exitCode;
    bool started;      // the removal started: the settings went
    bool removed;      // the application's program and data went
    bool entryStays;   // its uninstall entry and record stay for a second run
    const char* told;  // a line of the report, %i the install folder
  } cases[] = {
      // File by file, the file the user added keeps the install folder.
      {"UninstallerQuietUserFile", " 0 ", true, true, " /report:%r", 9, true, true, false,
       "left: %i stays: it holds what the install did not place there (my notes.txt)."},
      // Without the installer's list no folder goes whole: one the user's file keeps is to be emptied by hand.
      {"UninstallerQuietByHand", " 1 ", false, true, " /report:%r", 9, true, true, false,
       "left: Its files in %i stay: the uninstaller does not remove them, so they must be removed by hand."},
      // An App Paths entry the system will not delete stays, and is told; the uninstall entry still goes.
      {"UninstallerQuietAppPaths", " 1 ", true, false, " /report:%r", 9, true, true, false,
       "left: HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS\\UninstallerQuietAppPaths.exe stays: it "
       "could not be removed ("},
      // An entry that names a protected folder as the install folder stops the removal there.
      {"UninstallerQuietGuard", " 1 ", true, false, " /report:%r", 7, true, false, true,
       "refused: This uninstaller is damaged and it was stopped to prevent damages to the system."},
      {"UninstallerQuietRunning", " 1 ", true, false, " /report:%r", 6, false, false, true,
       "failed: UninstallerQuietRunning.exe ("},
      {"UninstallerQuietSwitch", " 1 ", true, false, " /report:%r /silent", 5, false, false, true,
       "refused: /silent is not a switch of uninstall.exe, which takes /quiet or /passive, and /report:\"file\""},
      {"UninstallerQuietNoReport", " 1 ", true, false, " /report:\"%r\\missing\\report.txt\"", 5, false, false, true,
       ""},
      // A device is no report file: the run would end with nothing written.
      {"UninstallerQuietDeviceReport", " 1 ", true, false, " /report:NUL", 5, false, false, true, ""},
      {"UninstallerQuietUnknown", " 1 ", true, false, " /report:%r", 4, false, false, true,
       "failed: UninstallerQuietUnknownX cannot be uninstalled: it has no record folder "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const InstalledApplication installed(c.name, c.cleanItAll, c.placedList);
    const bool guarded = std::string(c.name) == "UninstallerQuietGuard";
    const test::RecordFixture record(installed.app, installed.files,
                                     guarded ? core::GetSpecialFolder(38) : installed.installFolder);
    const std::string userFile = installed.installFolder + "\\my notes.txt";
    if (c.userFile) velmora::test::writeWholeFile(userFile, "mine");
    std::optional<RunningProgram> running;
    if (std::string(c.name) == "UninstallerQuietRunning") running.emplace(installed.program());
    std::optional<test::BlockedKey> blockedAppPaths;
    if (std::string(c.name) == "UninstallerQuietAppPaths") blockedAppPaths.emplace(kAppPaths + installed.app + ".exe");
    const std::string report = installed.scratch + "\\report.txt";
    std::string switches = c.switches;
    if (const std::size_t at = switches.find("%r"); at != std::string::npos) switches.replace(at, 2, report);
    const std::string app = std::string(c.name) == "UninstallerQuietUnknown" ? installed.app + "X" : installed.app;

    const QuietEnd end = runQuietly(uninstaller.quietUninstallString(app) + switches, record.folder());

    EXPECT_EQ(end.exitCode, c.exitCode) << reportOf(report);
    EXPECT_EQ(end.windows, std::vector<std::string>());
    EXPECT_EQ(test::exists(installed.installFolder + "\\data\\a.dat"), !c.removed);
    EXPECT_EQ(core::RegistryKeyExists(test::uninstallEntry(installed.app)), c.entryStays);
    EXPECT_EQ(test::exists(record.folder()), c.entryStays);
    EXPECT_EQ(core::RegistryKeyExists(installed.settingsKey), !c.started);
    if (std::string(c.told).empty()) {
      EXPECT_FALSE(test::exists(report));
      continue;
    }
    std::string told = c.told;
    if (const std::size_t at = told.find("%i"); at != std::string::npos) told.replace(at, 2, installed.installFolder);
    const std::string lines = reportOf(report);
    EXPECT_NE(lines.find(told), std::string::npos) << told << "\nin\n" << lines;
    EXPECT_EQ(lastLine(lines).substr(0, 9), "ended: " + std::to_string(c.exitCode) + " ");
    if (c.userFile) {
      EXPECT_EQ(velmora::test::readWholeFile(userFile), std::optional<std::string>("mine"));
    }
  }
}

// The entry that does not go ends no quiet run in 0: it is told with the system's reason, and the
// record stays with it, so a second run, once the entry can go, finds both and removes them.
TEST(QuietRemoval, AnUninstallEntryThatCannotBeRemovedIsToldAndASecondRunRemovesIt) {
  const SharedUninstaller uninstaller;
  const InstalledApplication installed("UninstallerQuietEntryKept", " 1 ", true);
  const test::RecordFixture record(installed.app, installed.files, installed.installFolder);
  test::BlockedKey blocked(test::uninstallEntry(installed.app));
  const std::string report = installed.scratch + "\\report.txt";
  const std::string run = uninstaller.quietUninstallString(installed.app) + " /report:\"" + report + "\"";

  const QuietEnd first = runQuietly(run, record.folder());

  EXPECT_EQ(first.exitCode, 9u) << reportOf(report);
  EXPECT_EQ(first.windows, std::vector<std::string>());
  EXPECT_FALSE(test::exists(installed.installFolder));
  EXPECT_TRUE(core::RegistryKeyExists(test::uninstallEntry(installed.app)));
  EXPECT_TRUE(test::exists(record.folder()));
  const std::string told = "left: the uninstall entry HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL\\" +
                           installed.app + " could not be removed (" + core::SystemErrorText(ERROR_ACCESS_DENIED) +
                           "); the record " + record.folder() + " stays with it, so the removal can be run again\r\n";
  EXPECT_NE(reportOf(report).find(told), std::string::npos) << told << "\nin\n" << reportOf(report);
  EXPECT_EQ(lastLine(reportOf(report)), "ended: 9 removed, but something stays, as the lines above say");

  blocked.lift();
  const QuietEnd second = runQuietly(run, record.folder());

  EXPECT_EQ(second.exitCode, 0u) << reportOf(report);
  EXPECT_EQ(second.windows, std::vector<std::string>());
  EXPECT_FALSE(core::RegistryKeyExists(test::uninstallEntry(installed.app)));
  EXPECT_FALSE(test::exists(record.folder()));
}

// A file held open while the quiet removal runs, in both ways of removal: the report names that
// file with the system's reason, not a folder in general, the entry and the record stay, and the run
// ends with 9; once the file is let go, a second run removes it and ends with 0.
TEST(QuietRemoval, AFileHeldOpenIsNamedInTheReportAndASecondRunRemovesIt) {
  const SharedUninstaller uninstaller;
  for (const char* cleanItAll : {" 1 ", " 0 "}) {
    SCOPED_TRACE(cleanItAll);
    const InstalledApplication installed("UninstallerQuietHeld", cleanItAll, true);
    const test::RecordFixture record(installed.app, installed.files, installed.installFolder);
    const std::string held = installed.installFolder + "\\data\\a.dat";
    const std::string report = installed.scratch + "\\report.txt";
    const std::string run = uninstaller.quietUninstallString(installed.app) + " /report:\"" + report + "\"";
    {
      const core::UniqueFile open(
          CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
      ASSERT_TRUE(open);
      const QuietEnd first = runQuietly(run, record.folder());
      EXPECT_EQ(first.exitCode, 9u) << reportOf(report);
    }
    const std::string lines = reportOf(report);
    EXPECT_NE(lines.find("left: " + held + " stays: it could not be removed ("), std::string::npos) << lines;
    EXPECT_EQ(lines.find("some of the application's files"), std::string::npos) << lines;
    EXPECT_TRUE(core::RegistryKeyExists(test::uninstallEntry(installed.app)));
    EXPECT_TRUE(test::exists(record.folder()));
    EXPECT_FALSE(test::exists(installed.program()));

    const QuietEnd second = runQuietly(run, record.folder());
    EXPECT_EQ(second.exitCode, 0u) << reportOf(report);
    EXPECT_FALSE(test::exists(installed.installFolder));
    EXPECT_FALSE(core::RegistryKeyExists(test::uninstallEntry(installed.app)));
  }
}

// Starts a quiet removal with the environment variable set for it alone and waits for it to end,
// not for its clean-up: its exit code.
DWORD removeAndEnd(const std::string& program, const std::string& app, const char* stopAt = nullptr) {
  std::string commandLine = "\"" + program + "\" -" + app + " /quiet";
  if (stopAt) SetEnvironmentVariableA("VELMORA_STOP_AT", stopAt);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const bool started = velmora::test::startProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                                   nullptr, &startup, &process);
  SetEnvironmentVariableA("VELMORA_STOP_AT", nullptr);
  if (!started) {
    ADD_FAILURE() << program << " did not start: " << GetLastError();
    return STILL_ACTIVE;
  }
  const core::UniqueKernelHandle handle(process.hProcess);
  const core::UniqueKernelHandle thread(process.hThread);
  if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    ADD_FAILURE() << "the removal of " << app << " did not end within a minute";
  }
  DWORD exitCode = STILL_ACTIVE;
  GetExitCodeProcess(process.hProcess, &exitCode);
  return exitCode;
}

// What the shared data folder holds that a removal sets aside for its clean-up.
std::vector<std::string> setAsideFolders() {
  std::vector<std::string> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(sharedDataFolder(), error))
    if (entry.path().filename().string().starts_with("Appcleaner.")) found.push_back(entry.path().string());
  return found;
}

// A removal stopped at each of its last moments (its entry gone, what its batch removes set aside,
// its batch written, its batch started), then the next removal: once that one's clean-up has run,
// no set-aside, no batch and no record without its application are left, and the next install
// would find the machine as after two whole removals. Stopped by the test build of uninstall.exe,
// which ends itself at the moment named, never by a guess at the time.
TEST(StoppedRemoval, WhatARemovalStoppedAtItsLastMomentsLeftIsFinishedByTheNextRemoval) {
  const SharedUninstaller uninstaller;
  for (const char* moment : {"entryGone", "setAsideMade", "batchWritten", "batchStarted"}) {
    SCOPED_TRACE(moment);
    const InstalledApplication stopped(std::string("UninstallerStopped") + moment, " 1 ", true);
    const test::RecordFixture stoppedRecord(stopped.app, stopped.files, stopped.installFolder);
    const InstalledApplication next(std::string("UninstallerNext") + moment, " 1 ", true);
    const test::RecordFixture nextRecord(next.app, next.files, next.installFolder);

    EXPECT_EQ(removeAndEnd(velmora::test::besideTestProgram("uninstall_stoppable.exe"), stopped.app, moment), 9u);
    EXPECT_FALSE(core::RegistryKeyExists(test::uninstallEntry(stopped.app)));
    EXPECT_EQ(removeAndEnd(velmora::test::besideTestProgram("uninstall.exe"), next.app), 0u);
    EXPECT_TRUE(velmora::test::cleanupBatchesGone(20000));

    EXPECT_EQ(setAsideFolders(), std::vector<std::string>());
    EXPECT_EQ(velmora::test::cleanupBatches(), std::vector<std::string>());
    EXPECT_FALSE(test::exists(stoppedRecord.folder())) << "a record without its application";
    EXPECT_FALSE(test::exists(nextRecord.folder()));
    EXPECT_TRUE(test::exists(sharedDataFolder() + "\\uninstall.exe"));
  }
}

// Two removals one right after the other, the second started as the first ends, before the first
// one's batch has run: each batch is its own, and nothing of either removal is left.
TEST(StoppedRemoval, TwoRemovalsOneRightAfterTheOtherLeaveNothingBehind) {
  const SharedUninstaller uninstaller;
  const InstalledApplication first("UninstallerFirstOfTwo", " 1 ", true);
  const test::RecordFixture firstRecord(first.app, first.files, first.installFolder);
  const InstalledApplication second("UninstallerSecondOfTwo", " 1 ", true);
  const test::RecordFixture secondRecord(second.app, second.files, second.installFolder);

  EXPECT_EQ(removeAndEnd(velmora::test::besideTestProgram("uninstall.exe"), first.app), 0u);
  EXPECT_EQ(removeAndEnd(velmora::test::besideTestProgram("uninstall.exe"), second.app), 0u);
  EXPECT_TRUE(velmora::test::cleanupBatchesGone(20000));

  EXPECT_EQ(setAsideFolders(), std::vector<std::string>());
  EXPECT_FALSE(test::exists(firstRecord.folder()));
  EXPECT_FALSE(test::exists(secondRecord.folder()));
}

}  // namespace
}  // namespace uninstaller
