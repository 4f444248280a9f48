// Shell requests, the version name under several Wine versions, and run-and-wait against a
// small helper program.
#include "core/services/shell.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "core/services/registry.h"
#include "core/services/shell_and_wait.h"
#include "tests/support/helper_programs.h"
#include "core/services/windows_version.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"
#include "tests/support/process_start.h"

namespace {

using core::ShellAndWait;
using core::WaitStatus;
using velmora::test::besideTestProgram;
using velmora::test::joinPath;
using velmora::test::scratchFolder;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

double secondsSince(ULONGLONG startTicks) { return static_cast<double>(GetTickCount64() - startTicks) / 1000.0; }

TEST(Shell, MissingFileShowsFileNotFoundOnceOnWindows7) {
  ASSERT_EQ(core::WindowsVersionName(), "Windows 7");
  const std::string missing = joinPath(scratchFolder("shell-missing"), "nothing-here.txt");
  auto& prompts = velmora::test::scriptedPrompts();
  prompts.answer(core::kAnswerOk);
  core::ShellOpen(missing, "");
  ASSERT_EQ(prompts.messageBoxes().size(), 1u);
  EXPECT_EQ(prompts.messageBoxes()[0].text, "File not found.");
  EXPECT_EQ(prompts.messageBoxes()[0].caption, "core_services_tests");
  EXPECT_EQ(prompts.messageBoxes()[0].style, static_cast<unsigned>(MB_OK));

  prompts.answer(core::kAnswerOk);
  core::ShellHidden(*core::Path::from(missing));
  EXPECT_EQ(prompts.messageBoxes().size(), 2u);
}

TEST(Shell, OtherFailureCodesShowNothing) {
  for (int code : {0, 3, 5, 8, 31, 32}) core::ShellErrorMessage(code);
  EXPECT_TRUE(velmora::test::scriptedPrompts().messageBoxes().empty());
}

TEST(Shell, OwnReportReceivesTheFailureCode) {
  static int reported = -1;
  reported = -1;
  core::ShellOpen(joinPath(scratchFolder("shell-report"), "missing.txt"), "", [](int code) { reported = code; });
  EXPECT_EQ(reported, 2);
  EXPECT_TRUE(velmora::test::scriptedPrompts().messageBoxes().empty());
}

// The helper runs under the Wine version set for its own exe name, and reports what the
// version service computed there and whether a file-not-found error asked anything.
TEST(WindowsVersion, NameUnderOtherWineVersions) {
  const std::string appDefaults = "HKCU\\Software\\Wine\\AppDefaults\\versionprobe.exe";
  const std::string output = joinPath(scratchFolder("version-probe"), "probe.txt");
  struct Case {
    std::string wineVersion;
    std::string expected;
  };
  const Case cases[] = {
      {"winxp", "Windows XP\n0\n"},
      {"vista", "Windows Vista\n1\n"},
      {"win7", "Windows 7\n1\n"},
      {"win2k", "Windows 2000\n0\n"},
      // Without a manifest that names Windows 8.1 or later, Windows 10 reports itself as 6.2.
      {"win10", "Windows 7\n1\n"},
  };
  ASSERT_TRUE(core::CreateRegistryKey(appDefaults));
  for (const Case& c : cases) {
    ASSERT_TRUE(core::SetRegistryString(appDefaults, "Version", c.wineVersion));
    DeleteFileA(output.c_str());
    const auto result = ShellAndWait(quoted(besideTestProgram("versionprobe.exe")) + " " + quoted(output), 0, 0);
    EXPECT_EQ(result.status, WaitStatus::Ended);
    EXPECT_EQ(readFile(output), c.expected) << c.wineVersion;
  }
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\versionprobe.exe");
}

// Starts `command` directly and waits for it to end: the seconds it took.
double directRunSeconds(std::string command) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const ULONGLONG start = GetTickCount64();
  if (!velmora::test::startProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &process)) {
    ADD_FAILURE() << "the helper did not start: " << GetLastError();
    return 0;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  const double seconds = secondsSince(start);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return seconds;
}

// Each measured against the same helper started and waited for directly, the best of
// three runs each, so a busy machine's slow process starts count against neither.
TEST(ShellAndWait, ProgramThatDoesNotExistReturnsAtOnce) {
  const std::string missing = quoted(joinPath(scratchFolder("wait-missing"), "absent.exe"));
  double direct = 1e9, refused = 1e9;
  for (int attempt = 0; attempt < 3; ++attempt) {
    direct = std::min(direct, directRunSeconds(quoted(besideTestProgram("sleeper.exe")) + " 0 7"));
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(ShellAndWait(missing, 0, 0).status, WaitStatus::NotStarted);
    refused = std::min(refused, secondsSince(start));
  }
  EXPECT_LT(refused, direct) << "no process start is waited for";
  EXPECT_TRUE(velmora::test::scriptedPrompts().messageBoxes().empty());
}

// A wait that noticed the end only at the next slice would take a quarter second longer
// than the direct run; the margin is well below that slice yet above a loaded machine's
// jitter, which a bound relative to a 40 ms direct run is not.
TEST(ShellAndWait, QuickProcessIsNoticedWithinTheFirstSlice) {
  const std::string command = quoted(besideTestProgram("sleeper.exe")) + " 0 7";
  double direct = 1e9, waited = 1e9;
  for (int attempt = 0; attempt < 3; ++attempt) {
    direct = std::min(direct, directRunSeconds(command));
    const ULONGLONG start = GetTickCount64();
    const auto result = ShellAndWait(command, 0, 0);
    EXPECT_EQ(result.status, WaitStatus::Ended);
    EXPECT_EQ(result.exitCode, 7u);
    waited = std::min(waited, secondsSince(start));
  }
  constexpr double kMargin = 0.15;
  EXPECT_LT(waited, direct + kMargin);
}

TEST(ShellAndWait, BatchFileRunsInTheCommandInterpreter) {
  const std::string batch = joinPath(scratchFolder("wait-batch"), "job.bat");
  std::ofstream(batch) << "@echo off\r\nexit /b 5\r\n";
  const auto result = ShellAndWait(quoted(batch), 0, 0);
  EXPECT_EQ(result.status, WaitStatus::Ended);
  EXPECT_EQ(result.exitCode, 5u);
}

TEST(ShellAndWait, TimeLimitReturnsWhileTheProgramKeepsRunning) {
  const std::string marker = joinPath(scratchFolder("wait-limit"), "done.txt");
  const ULONGLONG start = GetTickCount64();
  const auto result = ShellAndWait(quoted(besideTestProgram("sleeper.exe")) + " 4500 0 " + quoted(marker), 0, 2);
  const double waited = secondsSince(start);
  EXPECT_EQ(result.status, WaitStatus::TimedOut);
  EXPECT_GT(waited, 2.0);
  // The helper's marker, written after 4.5 s, tells that the wait returned while it ran,
  // however slowly a busy machine started it.
  EXPECT_EQ(GetFileAttributesA(marker.c_str()), INVALID_FILE_ATTRIBUTES) << "the helper is still running";
  // Let the helper finish so it leaves nothing running behind the test.
  for (int i = 0; i < 60 && GetFileAttributesA(marker.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(100);
  EXPECT_NE(GetFileAttributesA(marker.c_str()), INVALID_FILE_ATTRIBUTES);
}

LRESULT CALLBACK recordingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) {
    *reinterpret_cast<bool*>(GetWindowLongPtrA(window, GWLP_USERDATA)) = true;
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(ShellAndWait, MessagesPostedToTheCallerRunDuringTheWait) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = recordingWindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "VelmoraWaitProbe";
  RegisterClassA(&windowClass);
  HWND window =
      CreateWindowA("VelmoraWaitProbe", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  bool handled = false;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&handled));
  PostMessageA(window, WM_APP, 0, 0);

  const auto result = ShellAndWait(quoted(besideTestProgram("sleeper.exe")) + " 600 0", 1, 0);
  EXPECT_EQ(result.status, WaitStatus::Ended);
  EXPECT_TRUE(handled);
  DestroyWindow(window);
}

}  // namespace
