// Run by hand under Wine: how long each program takes to show its first window, against an
// empty Win32 window carrying the same manifest. Each side is started with CreateProcess and
// timed until a visible top-level window of its process shows (polled every millisecond); the
// window is then closed and the process waited for outside the clock, in alternating rounds.
// The uninstaller opens a record folder with both texts, a background picture and a logo, and
// an uninstall entry; the installer a package folder that waits on its welcome page; the front
// end starts from the distribution folder. Pellworth shows no window: its whole run is timed.
// What the programs need is written before the rounds and removed after them, on the disk
// directly, as a test's fixture is: the rounds time the programs, not the port.
//   first_window_benchmark.exe <distribution folder> <empty_window.exe> <background.jpg> <logo.png>
#include <windows.h>

#include <tlhelp32.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "core/services/handles.h"
#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "tests/benchmark/package_folder.h"
#include "tests/support/benchmark_rounds.h"
#include "tests/support/whole_files.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 15;
constexpr char kAppName[] = "VelmoraFirstWindowBench";
constexpr char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VelmoraFirstWindowBench";
constexpr int kCommonAppData = 35;
constexpr auto kWindowWait = std::chrono::seconds(20);

// A record folder as the installer leaves it, and the application's uninstall entry.
class BenchRecord {
 public:
  BenchRecord(const std::string& background, const std::string& logo) {
    const std::string shared = core::GetSpecialFolder(kCommonAppData) + "Velmora";
    folder_ = shared + "\\" + kAppName + ".s";
    fs::create_directories(folder_);
    const std::string app = kAppName;
    const std::pair<const char*, std::string> files[] = {
        {"registrylocations.cfg", "HKCU\\Software\\" + app + "\r\n"},
        {"appdatalocations.cfg", "ROAMING\\" + app + "\r\n"},
        {"uninstallIntro.cfg", "Thank you for using " + app + ".\r\nYour documents stay where they are.\r\n"},
        {"uninstallEnd.cfg", "Goodbye.\r\n"},
        {"setupsettings.cfg", app + "\r\nn\r\n<>\r\n<>\r\n<>\r\n<>\r\n" + app + ".exe\r\n\r\n 1 \r\n\r\n 0 \r\n"},
        {"packages.cfg", ""},
        {"msi.cfg", ""},
    };
    for (const auto& [name, bytes] : files) velmora::test::writeWholeFile(folder_ + "\\" + name, bytes);
    CopyFileA(background.c_str(), (folder_ + "\\1.jpg").c_str(), FALSE);
    CopyFileA(logo.c_str(), (folder_ + "\\logo.png").c_str(), FALSE);
    const std::string key = std::string("HKLM\\") + kUninstallKey;
    if (!core::CreateRegistryKey(key) ||
        !core::SetRegistryString(key, "InstallLocation", core::GetSpecialFolder(kCommonAppData) + kAppName))
      std::fprintf(stderr, "the uninstall entry %s was not written: the figures are not of a whole record\n",
                   key.c_str());
  }
  ~BenchRecord() {
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kUninstallKey);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  BenchRecord(const BenchRecord&) = delete;
  BenchRecord& operator=(const BenchRecord&) = delete;

 private:
  std::string folder_;
};

// A package folder whose installer waits on its welcome page, with the pictures it shows.
class WelcomingPackage {
 public:
  WelcomingPackage(const std::string& dist, const std::string& background, const std::string& logo)
      : folder_(fs::temp_directory_path().string() + "\\VelmoraFirstWindow" + std::to_string(GetCurrentProcessId())) {
    fs::create_directories(folder_ + "\\files");
    CopyFileA(background.c_str(), (folder_ + "\\1.jpg").c_str(), FALSE);
    CopyFileA(logo.c_str(), (folder_ + "\\logo.png").c_str(), FALSE);
    for (const char* picture : {"check.png", "ok.png"})
      CopyFileA((dist + "\\i\\" + picture).c_str(), (folder_ + "\\" + picture).c_str(), FALSE);
    CopyFileA((dist + "\\data\\install.exe.manifest").c_str(), (folder_ + "\\install.exe.manifest").c_str(), FALSE);
    velmora::test::writeWholeFile(folder_ + "\\files\\" + std::string(kAppName) + ".exe", "MZ benchmark program");
    velmora::test::writeWholeFile(folder_ + "\\files.cfg", std::string(kAppName) + ".exe\r\n");
    velmora::test::writeWholeFile(folder_ + "\\folders.cfg", "");
    velmora::bench::writePackageFolder(
        folder_, dist + "\\data\\install",
        {std::string(kAppName) + " Setup", "1.0", std::string(kAppName) + ".exe", false});
  }
  ~WelcomingPackage() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  WelcomingPackage(const WelcomingPackage&) = delete;
  WelcomingPackage& operator=(const WelcomingPackage&) = delete;

  std::string installer() const { return folder_ + "\\install.exe"; }

 private:
  std::string folder_;
};

// Whether a program of this name runs; its name as the process list gives it.
bool running(const char* name) {
  const core::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = snapshot && Process32First(snapshot.get(), &entry); more;
       more = Process32Next(snapshot.get(), &entry))
    if (_stricmp(entry.szExeFile, name) == 0) return true;
  return false;
}

// One side: a program whose first window is timed, then closed outside the clock; or, for a
// program that shows none, whose whole run is timed.
class FirstWindow {
 public:
  explicit FirstWindow(std::string command, bool showsWindow = true)
      : command_(std::move(command)), showsWindow_(showsWindow) {}

  // Starts the program and waits for its first visible top-level window.
  bool run() {
    window_ = nullptr;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string command = command_;
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
      return false;
    thread_.reset(process.hThread);
    process_.reset(process.hProcess);
    if (!showsWindow_) return WaitForSingleObject(process_.get(), 60000) == WAIT_OBJECT_0;
    const auto deadline = std::chrono::steady_clock::now() + kWindowWait;
    Search search{process.dwProcessId, nullptr};
    while (std::chrono::steady_clock::now() < deadline) {
      EnumWindows(&Search::visit, reinterpret_cast<LPARAM>(&search));
      if (search.found) break;
      if (WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0) return false;
      Sleep(1);
    }
    window_ = search.found;
    return window_ != nullptr;
  }

  // Closes the window and waits for the program to end (a program that asks first is ended);
  // true when its window had shown.
  bool close() {
    if (!process_) return false;
    if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.get(), 3000) != WAIT_OBJECT_0) {
      TerminateProcess(process_.get(), 1);
      WaitForSingleObject(process_.get(), 10000);
    }
    process_.reset();
    thread_.reset();
    // The documents-folder setup ends without waiting for its last attrib runs: they end here,
    // outside the clock, so the next round of either side does not share the machine with them.
    if (!showsWindow_)
      for (int waited = 0; waited < 100 && running("attrib.exe"); ++waited) Sleep(100);
    return window_ != nullptr || !showsWindow_;
  }

 private:
  struct Search {
    DWORD processId;
    HWND found;
    static BOOL CALLBACK visit(HWND window, LPARAM lp) {
      auto* search = reinterpret_cast<Search*>(lp);
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
      search->found = window;
      return FALSE;
    }
  };

  std::string command_;
  bool showsWindow_;
  core::UniqueKernelHandle process_, thread_;
  HWND window_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <distribution folder> <empty_window.exe> <background.jpg> <logo.png>\n", argv[0]);
    return 2;
  }
  const std::string dist = argv[1];
  const BenchRecord record(argv[3], argv[4]);
  const WelcomingPackage package(dist, argv[3], argv[4]);
  // The uninstaller runs from the shared data folder, under a name ending in ".exe".
  const std::string uninstaller = fs::temp_directory_path().string() + "\\VelmoraFirstWindowUninstall.exe";
  CopyFileA((dist + "\\data\\uninstall").c_str(), uninstaller.c_str(), FALSE);
  const std::string documents = core::GetSpecialFolder(core::FolderRole::documents) + "Velmora";
  const bool workspaceExisted = fs::exists(documents);
  struct Program {
    const char* name;
    FirstWindow side;
  } programs[] = {
      {"install.exe", FirstWindow("\"" + package.installer() + "\"")},
      {"brindle.exe", FirstWindow("\"" + dist + "\\brindle.exe\"")},
      {"uninstall.exe", FirstWindow("\"" + uninstaller + "\" -" + kAppName)},
      {"Pellworth.exe (no window: whole run)", FirstWindow("\"" + dist + "\\Pellworth.exe\"", false)},
  };
  FirstWindow empty("\"" + std::string(argv[2]) + "\"");
  bool ok = true;
  for (Program& program : programs) {
    ok = velmora::bench::compareChecked(
             "first window", program.name, "empty window", kRounds, [&] { return program.side.run(); },
             [&] { return program.side.close(); }, [&] { return empty.run(); }, [&] { return empty.close(); }) &&
         ok;
  }
  std::error_code ignored;
  fs::remove(uninstaller, ignored);
  if (!workspaceExisted) fs::remove_all(documents, ignored);
  return ok ? 0 : 1;
}
