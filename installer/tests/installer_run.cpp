/*
 * Runs the real install.exe against a package folder for tests. sealPackage finishes a folder by
 * copying in the uninstaller, writing the integrity list and copying install.exe last.
 * startInstaller launches it with the package folder as its working folder. runInstaller hands the
 * process to a WindowDriver, lets the caller's action drive the wizard, then keeps closing dialogs
 * until the process ends or 30 seconds pass. installThroughTheEndPage is one such action.
 */
#include "installer/tests/installer_run.h"

#include <gtest/gtest.h>

#include "core/formats/integrity_list_file.h"
#include "core/services/path.h"
#include "tests/support/helper_programs.h"
#include "tests/support/process_start.h"
#include "tests/support/project_fixture.h"

namespace installer::test {

void sealPackage(const std::string& folder, const core::IntegrityListSources& sources) {
  EXPECT_TRUE(CopyFileA(velmora::test::besideTestProgram("uninstall.exe").c_str(), (folder + "\\uninstall.exe").c_str(),
                        FALSE));
  // Written between the two copies: uninstall.exe is already in the folder at this point and
  // install.exe is not yet.
  EXPECT_TRUE(core::writeIntegrityList(velmora::test::realDisk(), *core::Path::from(folder), sources));
  EXPECT_TRUE(
      CopyFileA(velmora::test::besideTestProgram("install.exe").c_str(), (folder + "\\install.exe").c_str(), FALSE));
}

bool installThroughTheEndPage(frontend::test::WindowDriver& driver, const std::string& windowCaption,
                              const std::string& action) {
  HWND window = driver.waitForWindow(windowCaption, 30000);
  // The start-up checks, which run after the window shows, hold the button and name it as the
  // kind of install they find.
  HWND install = window ? driver.waitForPressable(window, action, 60000) : nullptr;
  if (install == nullptr) return false;
  frontend::test::WindowDriver::click(install);
  // The same button is reused: once its caption turns to "Finish", within 60 seconds, the second
  // click presses Finish.
  if (!driver.waitForCaption(install, "Finish", 60000)) return false;
  frontend::test::WindowDriver::click(install);
  HWND close = nullptr;
  // Polls for the Close button up to 100 times, 100 ms apart, so about 10 seconds.
  for (int i = 0; i < 100 && close == nullptr; ++i, Sleep(100)) close = driver.button(window, "Close");
  if (close == nullptr) return false;
  frontend::test::WindowDriver::click(close);
  return true;
}

std::optional<PROCESS_INFORMATION> startInstaller(const std::string& package, const std::string& switches) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // The path is quoted so a folder with blanks stays one argument; "C:\p" with "/s" gives
  // "\"C:\p\install.exe\" /s".
  std::string command = "\"" + package + "\\install.exe\"" + (switches.empty() ? "" : " " + switches);
  if (!velmora::test::startProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, package.c_str(),
                                   &startup, &process)) {
    ADD_FAILURE() << command << " did not start: error " << GetLastError();
    return std::nullopt;
  }
  return process;
}

InstallerRun runInstaller(const std::string& package, const std::function<void(frontend::test::WindowDriver&)>& act) {
  const std::optional<PROCESS_INFORMATION> started = startInstaller(package);
  // An empty run, with no exit code and no dialogs; startInstaller has already recorded the test
  // failure.
  if (!started) return {};
  const PROCESS_INFORMATION& process = *started;
  frontend::test::WindowDriver driver(process.dwProcessId);
  if (act) act(driver);
  // The 30 seconds count from when `act` returns, not from the start.
  const ULONGLONG end = GetTickCount64() + 30000;
  while (WaitForSingleObject(process.hProcess, 100) == WAIT_TIMEOUT && GetTickCount64() < end)
    driver.waitForWindow("\n", 0);  // closes the dialogs; no window has that caption
  InstallerRun run;
  DWORD exitCode = 0;
  // The exit code is kept only when the process has ended and its code could be read; otherwise
  // the process is ended with code 1 and exitCode stays empty.
  if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0 && GetExitCodeProcess(process.hProcess, &exitCode))
    run.exitCode = exitCode;
  else
    TerminateProcess(process.hProcess, 1);
  // Read after the loop, so it also holds the dialogs closed while waiting for the end.
  run.dialogs = driver.dialogs();
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return run;
}

}  // namespace installer::test
