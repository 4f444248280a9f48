// Run by hand under Wine: how long the uninstaller's first window takes to appear, against an
// empty Win32 window. Each side is started with CreateProcess and timed until a visible
// top-level window of its process shows (polled every millisecond); the window is then closed
// and the process waited for outside the clock, in alternating rounds. The uninstaller opens a
// record folder with both texts, a background picture and a logo, and an uninstall entry,
// written before the rounds and removed after them.
//   uninstall_first_window_benchmark.exe <uninstall.exe> <empty_window.exe> <background.jpg> <logo.png>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "core/formats/folder_on_disk.h"
#include "core/services/handles.h"
#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "tests/support/benchmark_rounds.h"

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
    for (const auto& [name, bytes] : files) core::writeWholeFile(folder_ + "\\" + name, bytes);
    CopyFileA(background.c_str(), (folder_ + "\\1.jpg").c_str(), FALSE);
    CopyFileA(logo.c_str(), (folder_ + "\\logo.png").c_str(), FALSE);
    const std::string key = std::string("HKLM\\") + kUninstallKey;
    core::CreateRegistryKey(key);
    core::SetRegistryString(key, "InstallLocation", core::GetSpecialFolder(kCommonAppData) + kAppName);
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

// One side: a program whose first window is timed, then closed outside the clock.
class FirstWindow {
 public:
  explicit FirstWindow(std::string command) : command_(std::move(command)) {}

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

  // Closes the window and waits for the program to end; true when it ended by itself.
  bool close() {
    if (!process_) return false;
    if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
    const bool ended = WaitForSingleObject(process_.get(), 10000) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(process_.get(), 1);
    process_.reset();
    thread_.reset();
    return ended && window_;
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
  core::UniqueKernelHandle process_, thread_;
  HWND window_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <uninstall.exe> <empty_window.exe> <background.jpg> <logo.png>\n", argv[0]);
    return 2;
  }
  const BenchRecord record(argv[3], argv[4]);
  FirstWindow uninstaller("\"" + std::string(argv[1]) + "\" -" + kAppName);
  FirstWindow empty("\"" + std::string(argv[2]) + "\"");
  const bool ok = velmora::bench::compareChecked(
      "first window", "uninstall.exe", "empty window", kRounds, [&] { return uninstaller.run(); },
      [&] { return uninstaller.close(); }, [&] { return empty.run(); }, [&] { return empty.close(); });
  return ok ? 0 : 1;
}
