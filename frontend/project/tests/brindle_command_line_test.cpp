// The front end started as Windows starts it for a double-clicked project
// file: the main window opens on that project.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/formats/text_lines.h"
#include "core/services/registry.h"
#include "forms/program.h"
#include "tests/support/pinned_start.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_paths.h"
#include "tests/support/whole_files.h"
#include "tests/support/process_start.h"

namespace frontend::test {
namespace {

std::string programFolder() {
  char path[MAX_PATH] = {};
  const std::string file(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
  return file.substr(0, file.find_last_of('\\'));
}

// The front end as installed: the program, its pictures, and stand-ins for the
// data files and the archiver that start-up only looks for.
std::string installedFrontEnd(const std::string& folder) {
  const std::string bin = programFolder();
  EXPECT_TRUE(CopyFileA((bin + "\\brindle.exe").c_str(), (folder + "\\brindle.exe").c_str(), FALSE));
  for (const char* sub : {"\\data", "\\7z", "\\i"}) CreateDirectoryA((folder + sub).c_str(), nullptr);
  for (const char* file : {"\\data\\install", "\\data\\uninstall", "\\data\\install.exe.manifest", "\\7z\\7z.exe"}) {
    EXPECT_TRUE(velmora::test::writeWholeFile(folder + file, "stand-in"));
  }
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((bin + "\\i\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name != "." && name != "..")
        CopyFileA((bin + "\\i\\" + name).c_str(), (folder + "\\i\\" + name).c_str(), FALSE);
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  return folder + "\\brindle.exe";
}

struct WindowSearch {
  DWORD process;
  std::string caption;
  HWND found = nullptr;
};

HWND windowOf(DWORD process, const std::string& caption) {
  WindowSearch search{process, caption};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<WindowSearch*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        char text[512] = {};
        GetWindowTextA(window, text, sizeof text);
        if (owner == s.process && IsWindowVisible(window) && s.caption == text) s.found = window;
        return s.found == nullptr;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool hasChildText(HWND window, const std::string& text) {
  std::pair<std::string, bool> search{text, false};
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<std::pair<std::string, bool>*>(data);
        char text[512] = {};
        SendMessageA(child, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        if (s.first == text) s.second = true;
        return !s.second;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.second;
}

// A saved project "App" below the root's projects folder; its folder.
std::string writeProject(const std::string& root) {
  const std::string project = root + "\\myinstallers\\App";
  CreateDirectoryA((root + "\\myinstallers").c_str(), nullptr);
  CreateDirectoryA(project.c_str(), nullptr);
  std::vector<std::string> settings(56);
  settings[0] = "App";
  settings[1] = "Acme Software";
  settings[8] = "https://acme.example.com";
  settings[12] = "App.exe";
  settings[15] = "2.1.0";
  settings[18] = "Windows 7";
  settings[21] = "License";
  settings[34] = "AppSetup_%version.exe";
  EXPECT_TRUE(velmora::test::writeWholeFile(project + "\\mainsettings.cfg", core::writeLines(settings)));
  EXPECT_TRUE(velmora::test::writeWholeFile(project + "\\App.qmproj", core::writeLines({"App", "", "", ""})));
  EXPECT_TRUE(velmora::test::writeWholeFile(project + "\\intro.cfg", core::writeLines({"Welcome to App."})));
  return project;
}

// Start-up creates the product key when it is missing; the prefix is left as found.
class ProductKeyAsFound {
 public:
  ProductKeyAsFound() : existed_(core::RegistryKeyExists("HKCU\\Software\\Velmora")) {}
  ~ProductKeyAsFound() {
    if (!existed_) RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Velmora");
    if (!existed_) RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Velmora");
  }
  ProductKeyAsFound(const ProductKeyAsFound&) = delete;
  ProductKeyAsFound& operator=(const ProductKeyAsFound&) = delete;

 private:
  bool existed_;
};

TEST(BrindleCommandLineScreenshot, AQuotedProjectFileOpensTheMainWindowOnIt) {
  const std::string root = velmora::test::scratchFolder("brindle-command-line");
  const std::string program = installedFrontEnd(root);
  const std::string project = writeProject(root);
  const ProductKeyAsFound productKey;
  std::string commandLine = "\"" + program + "\" \"" + project + "\\App.qmproj\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(velmora::test::startProcess(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                          root.c_str(), &startup, &process));
  HWND window = nullptr;
  for (int wait = 0; wait < 300 && window == nullptr; ++wait) {
    window = windowOf(process.dwProcessId, "Velmora ~ " + project);
    if (window == nullptr) Sleep(100);
  }
  EXPECT_NE(window, nullptr) << "no main window on the project";
  if (window != nullptr) {
    EXPECT_TRUE(hasChildText(window, "Acme Software"));
    EXPECT_TRUE(hasChildText(window, "AppSetup_%version.exe"));
    velmora::test::saveScreenshot(window, "brindle-command-line");
  }
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 5000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

// Start-up may not depend on timing: beside a loop that keeps its one processor busy, the front end
// given a project opens its main window on it every time, and never ends on its own.
TEST(BrindleCommandLine, BesideAHogOnItsProcessorTheMainWindowOpensOnTheProjectEveryTime) {
  const std::string root = velmora::test::scratchFolder("brindle-command-line-pinned");
  const std::string program = installedFrontEnd(root);
  const std::string project = writeProject(root);
  const ProductKeyAsFound productKey;
  constexpr DWORD_PTR kProcessor = 1;
  const velmora::test::ProcessorHog hog(kProcessor);
  for (int run = 0; run < 6; ++run) {
    SCOPED_TRACE(run);
    const velmora::test::PinnedProcess brindle =
        velmora::test::startPinned("\"" + program + "\" \"" + project + "\\App.qmproj\"", root, kProcessor);
    ASSERT_TRUE(brindle);
    HWND window = nullptr;
    for (const ULONGLONG end = GetTickCount64() + 120000; window == nullptr && GetTickCount64() < end;) {
      if (brindle.exitCode(0)) break;
      window = windowOf(brindle.id, "Velmora ~ " + project);
      if (window == nullptr) Sleep(100);
    }
    EXPECT_NE(window, nullptr) << "ended with exit code " << brindle.exitCode(0).value_or(STILL_ACTIVE);
    if (window != nullptr) {
      EXPECT_TRUE(hasChildText(window, "Acme Software"));
    }
    TerminateProcess(brindle.process.get(), 0);
    (void)brindle.exitCode(10000);  // gone before the next start takes the same files
  }
}

// Where Windows gives the front end no desktop to show anything on (under load Wine's desktop process
// may start later than a process waits for it, and that process then makes no window and shows no
// message for the rest of its life), the start tries again in new processes and, when none can show
// anything either, ends with a failure: it once ended there unseen with exit code 0. This entry's
// machine never gets its desktop.
TEST(BrindleWithoutADesktop, AStartThatCanShowNothingTriesAgainAndEndsWithAFailure) {
  ASSERT_FALSE(forms::windowsCanBeMade()) << "this case runs on a machine whose desktop process cannot start";
  const std::string root = velmora::test::scratchFolder("brindle-without-desktop");
  const std::string program = installedFrontEnd(root);
  const std::string project = writeProject(root);
  const ProductKeyAsFound productKey;
  DWORD_PTR processors = 0, system = 0;
  ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &processors, &system));
  const ULONGLONG start = GetTickCount64();
  const velmora::test::PinnedProcess brindle =
      velmora::test::startPinned("\"" + program + "\" \"" + project + "\\App.qmproj\"", root, processors);
  ASSERT_TRUE(brindle);
  EXPECT_EQ(brindle.exitCode(180000), std::optional<DWORD>(1)) << "a failed start";
  // Each later attempt waits a moment before it starts.
  EXPECT_GE(GetTickCount64() - start, 3u * 3000u) << "ended without trying again";
}

}  // namespace
}  // namespace frontend::test
