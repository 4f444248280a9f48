/*
 * Starts programs for tests and takes an uninstaller through its pages. Started owns one
 * PROCESS_INFORMATION: start or startSuspended fills it, resume lets a suspended one run, wait
 * gives the exit code, and the destructor ends a process still running and closes both handles.
 * uninstallThroughPages starts the command, finds the "Uninstall <app>" window through
 * WindowDriver, and presses its Uninstall button and then the same button once it reads "Exit". It
 * then checks for exit code 0, that no dialog was seen, and that the record folder and clean-up
 * batches go away.
 */
#include "frontend/packaging/tests/uninstall_through_pages.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/packaging/tests/window_driver.h"
#include "tests/support/cleanup_batches.h"
#include "tests/support/process_start.h"

namespace frontend::test {

Started::~Started() {
  // Without a process handle there is nothing to end or close.
  if (!process.hProcess) return;
  // A zero-length wait checks the state; only a process still running is terminated, with exit
  // code 1.
  if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

namespace {

bool startWith(std::string commandLine, DWORD flags, PROCESS_INFORMATION& process) {
  STARTUPINFOA startup{};
  // cb must hold the structure's size before the call.
  startup.cb = sizeof startup;
  return velmora::test::startProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                                     &startup, &process);
}

}  // namespace

// The command line is taken by value and moved on, so startWith owns a writable buffer to pass as
// data().
bool Started::start(std::string commandLine) { return startWith(std::move(commandLine), 0, process); }

bool Started::startSuspended(std::string commandLine) {
  return startWith(std::move(commandLine), CREATE_SUSPENDED, process);
}

void Started::resume() const { ResumeThread(process.hThread); }

std::optional<DWORD> Started::wait(DWORD milliseconds) {
  // A timeout or a failed wait gives no value.
  if (WaitForSingleObject(process.hProcess, milliseconds) != WAIT_OBJECT_0) return std::nullopt;
  DWORD exit = 0;
  GetExitCodeProcess(process.hProcess, &exit);
  return exit;
}

// Polls every 100 ms. A path already gone returns true without waiting.
bool waitUntilGone(const std::string& path, DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  while (std::filesystem::exists(path)) {
    if (GetTickCount64() >= end) return false;
    Sleep(100);
  }
  return true;
}

void uninstallThroughPages(const std::string& appName, const std::string& uninstallCommand,
                           const std::string& recordFolder) {
  Started uninstaller;
  ASSERT_TRUE(uninstaller.start(uninstallCommand)) << uninstallCommand;
  WindowDriver driver(uninstaller.process.dwProcessId);
  HWND window = driver.waitForWindow("Uninstall " + appName, 20000);
  ASSERT_TRUE(window) << driver.dialogs();
  // Waits until the button is both visible and enabled before it is clicked.
  HWND removal = driver.waitForPressable(window, "Uninstall", 60000);
  ASSERT_TRUE(removal);
  WindowDriver::click(removal);
  // Lists the dialogs seen if the caption never turns to "Exit".
  ASSERT_TRUE(driver.waitForCaption(removal, "Exit", 60000)) << driver.dialogs();
  WindowDriver::click(removal);
  EXPECT_EQ(uninstaller.wait(20000), std::optional<DWORD>(0));
  EXPECT_EQ(driver.dialogs(), "");
  EXPECT_TRUE(waitUntilGone(recordFolder, 20000));
  EXPECT_TRUE(velmora::test::cleanupBatchesGone(20000));
}

}  // namespace frontend::test
