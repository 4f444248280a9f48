// uninstall.exe itself, started as its own process: the window it opens from a record
// folder, and the two ways it ends without one.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

#include "core/services/handles.h"
#include "core/services/tests/helper_programs.h"
#include "uninstaller/tests/record_fixture.h"

namespace uninstaller {
namespace {

class UninstallProcess {
 public:
  explicit UninstallProcess(const std::string& arguments) {
    std::string command = "\"" + velmora::test::besideTestProgram("uninstall.exe") + "\"" + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
      ADD_FAILURE() << "uninstall.exe did not start: " << GetLastError();
      return;
    }
    process_.reset(process.hProcess);
    thread_.reset(process.hThread);
    id_ = process.dwProcessId;
  }
  ~UninstallProcess() {
    if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) TerminateProcess(process_.get(), 1);
  }

  // The process's visible top-level window of that caption, waited for up to ten seconds.
  HWND window(const std::string& caption) const {
    for (int i = 0; i < 200; ++i) {
      Search search{id_, caption, nullptr};
      EnumWindows(&Search::visit, reinterpret_cast<LPARAM>(&search));
      if (search.found) return search.found;
      if (ended(0)) return nullptr;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return nullptr;
  }
  bool ended(DWORD waitMs) const { return process_ && WaitForSingleObject(process_.get(), waitMs) == WAIT_OBJECT_0; }
  DWORD exitCode() const {
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.get(), &code);
    return code;
  }

 private:
  struct Search {
    DWORD processId;
    std::string caption;
    HWND found;
    static BOOL CALLBACK visit(HWND window, LPARAM lp) {
      auto* search = reinterpret_cast<Search*>(lp);
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      char text[256] = "";
      GetWindowTextA(window, text, sizeof text);
      if (owner != search->processId || search->caption != text || !IsWindowVisible(window)) return TRUE;
      search->found = window;
      return FALSE;
    }
  };

  core::UniqueKernelHandle process_;
  core::UniqueKernelHandle thread_;
  DWORD id_ = 0;
};

TEST(UninstallProgram, OpensTheWelcomePageOfTheApplicationNamed) {
  const test::RecordFixture record("Notes", test::completeRecord("Notes"), "C:\\Program Files\\Notes");
  UninstallProcess uninstall(" -Notes");
  const HWND window = uninstall.window("Uninstall Notes");
  ASSERT_NE(window, nullptr);
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(uninstall.ended(10000));
  EXPECT_EQ(uninstall.exitCode(), 0u);
}

TEST(UninstallProgram, WithoutARecordFolderItEndsAtOnceWithoutAWindow) {
  UninstallProcess uninstall(" -UninstallerNoSuchApplication");
  EXPECT_TRUE(uninstall.ended(10000));
  EXPECT_EQ(uninstall.exitCode(), 0u);
}

TEST(UninstallProgram, WithoutAnArgumentItAsksAboutTheHitAndEndsOnNo) {
  UninstallProcess uninstall("");
  const HWND message = uninstall.window("Velmora Uninstaller");
  ASSERT_NE(message, nullptr);
  char text[512] = "";
  GetDlgItemTextA(message, 0xFFFF, text, sizeof text);  // the message box's text control
  EXPECT_EQ(std::string(text),
            "Hai there! You can't run me specifying an unavailable application or no application at all. Anyway, "
            "click yes to listen to the new world hit!!");
  EXPECT_NE(GetDlgItem(message, IDNO), nullptr);
  PostMessageA(message, WM_COMMAND, IDNO, 0);
  EXPECT_TRUE(uninstall.ended(10000));
  EXPECT_EQ(uninstall.exitCode(), 0u);
}

}  // namespace
}  // namespace uninstaller
