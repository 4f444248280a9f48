// uninstall.exe itself, started as its own process: the window it opens from a record
// folder, and the two ways it ends without one.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/formats/setup_record_file.h"
#include "core/services/handles.h"
#include "core/services/registry.h"
#include "tests/support/helper_programs.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_paths.h"
#include "uninstaller/tests/record_fixture.h"
#include "tests/support/whole_files.h"

namespace uninstaller {
namespace {

constexpr char kMessageBoxClass[] = "#32770";

class UninstallProcess {
 public:
  // The program works in its own folder when it is given, else in the test's.
  explicit UninstallProcess(const std::string& arguments, const std::string& program = {}) {
    const std::string path = program.empty() ? velmora::test::besideTestProgram("uninstall.exe") : program;
    std::string command = "\"" + path + "\"" + arguments;
    const std::string folder = program.substr(0, program.find_last_of('\\') + 1);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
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
  // The window classes of the process's visible top-level windows, watched every millisecond
  // until it ends (at most ten seconds); an answer is posted to each message box that shows.
  std::set<std::string> windowsUntilEnd(WPARAM answer) const {
    std::set<std::string> seen;
    for (const auto start = std::chrono::steady_clock::now();
         !ended(0) && std::chrono::steady_clock::now() - start < std::chrono::seconds(10);) {
      Search search{id_, "", nullptr, &seen};
      EnumWindows(&Search::visit, reinterpret_cast<LPARAM>(&search));
      if (search.found) PostMessageA(search.found, WM_COMMAND, answer, 0);
      Sleep(1);
    }
    return seen;
  }
  bool ended(DWORD waitMs) const { return process_ && WaitForSingleObject(process_.get(), waitMs) == WAIT_OBJECT_0; }
  DWORD exitCode() const {
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.get(), &code);
    return code;
  }

 private:
  // Finds the visible window of that caption; with a set of classes, notes every visible
  // window's class and finds a message box.
  struct Search {
    DWORD processId;
    std::string caption;
    HWND found;
    std::set<std::string>* classes = nullptr;
    static BOOL CALLBACK visit(HWND window, LPARAM lp) {
      auto* search = reinterpret_cast<Search*>(lp);
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
      char text[256] = "";
      if (search->classes) {
        GetClassNameA(window, text, sizeof text);
        search->classes->insert(text);
        if (std::string(text) == kMessageBoxClass) search->found = window;
        return TRUE;
      }
      GetWindowTextA(window, text, sizeof text);
      if (search->caption != text) return TRUE;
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

HWND childButton(HWND window, const std::string& caption) {
  struct Search {
    std::string caption;
    HWND found = nullptr;
    static BOOL CALLBACK visit(HWND child, LPARAM lp) {
      auto* search = reinterpret_cast<Search*>(lp);
      char text[256] = "";
      GetWindowTextA(child, text, sizeof text);
      if (search->caption != text || !IsWindowVisible(child)) return TRUE;
      search->found = child;
      return FALSE;
    }
  } search{caption};
  EnumChildWindows(window, &Search::visit, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The window shows its frame before its controls and pictures: once the program has loaded,
// every one of them is drawn in it.
TEST(UninstallProgram, TheRealProgramsWelcomePageIsDrawnWholeScreenshot) {
  const test::RecordFixture record("Notes", test::recordWithPictures("Notes"), "C:\\Program Files\\Notes");
  UninstallProcess uninstall(" -Notes");
  const HWND window = uninstall.window("Uninstall Notes");
  ASSERT_NE(window, nullptr);
  const velmora::test::WindowPicture picture = velmora::test::saveScreenshot(window, "uninstall-program-welcome");
  ASSERT_FALSE(picture.pixels.empty());
  const int dpi = GetDeviceCaps(core::WindowDc(nullptr).get(), LOGPIXELSX);
  const auto at = [&](int twipsX, int twipsY) {
    return picture.clientPixel(MulDiv(twipsX, dpi, 1440), MulDiv(twipsY, dpi, 1440));
  };
  EXPECT_NE(at(900, 1000), 0xFFFFFFu) << "the background under the page";
  const HWND uninstallButton = childButton(window, "Uninstall");
  ASSERT_NE(uninstallButton, nullptr);
  EXPECT_TRUE(IsWindowVisible(uninstallButton));
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(uninstall.ended(10000));
}

// Clicks Uninstall in the program's window and asks the window every 20 ms until its end page
// shows (at most a minute); the slowest reply, in milliseconds, and the number of questions.
struct Replies {
  long long slowest = 0;
  int answered = 0;
  bool endPage = false;
};

Replies repliesFromTheClickToTheEndPage(HWND window) {
  Replies replies;
  const HWND button = childButton(window, "Uninstall");
  EXPECT_NE(button, nullptr);
  if (button == nullptr) return replies;
  PostMessageA(button, BM_CLICK, 0, 0);
  // From the click (the Uninstall button goes) to the end page (its Exit button shows).
  bool clicked = false;
  const auto start = std::chrono::steady_clock::now();
  while (!replies.endPage && std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
    const auto asked = std::chrono::steady_clock::now();
    DWORD_PTR result = 0;
    if (SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) == 0) {
      ADD_FAILURE() << "the window did not answer within five seconds";
      return replies;
    }
    replies.slowest = std::max<long long>(
        replies.slowest,
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked).count());
    ++replies.answered;
    clicked = clicked || childButton(window, "Uninstall") == nullptr;
    replies.endPage = clicked && childButton(window, "Exit") != nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return replies;
}

// An install folder of 30 folders of 100 files each.
std::string largeInstallFolder(const std::string& app) {
  const std::string installFolder = velmora::test::scratchFolder("uninstaller-" + app) + "\\" + app;
  CreateDirectoryA(installFolder.c_str(), nullptr);
  for (int folder = 0; folder < 30; ++folder) {
    const std::string sub = installFolder + "\\data" + std::to_string(folder);
    CreateDirectoryA(sub.c_str(), nullptr);
    for (int file = 0; file < 100; ++file)
      velmora::test::writeWholeFile(sub + "\\file" + std::to_string(file) + ".bin", "x");
  }
  return installFolder;
}

// The long record is that of an application of hundreds of thousands of files: what its installer
// placed is read off the window's thread and handed to the removal as it is. Its bound leaves room
// for a loaded machine; the figure printed is the one to watch (300 ms is the aim).
TEST(UninstallProgram, TheWindowAnswersFromTheClickToTheEndPageWhileALargeFolderIsRemoved) {
  struct Row {
    std::string app;
    int placedFiles;
    long long boundMs;
  };
  const Row rows[] = {{"UninstallerLarge", 0, 300}, {"UninstallerLongRecord", 200000 - 31, 1500}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.app);
    const std::string installFolder = largeInstallFolder(row.app);
    std::string placed = test::placedFolders({installFolder});
    for (int folder = 0; folder < 30 && row.placedFiles > 0; ++folder) {
      placed += installFolder + "\\data" + std::to_string(folder) + "\\\r\n";
    }
    for (int line = 0; line < row.placedFiles; ++line) {
      placed +=
          installFolder + "\\data" + std::to_string(line % 30) + "\\file" + std::to_string(line / 30) + ".bin\r\n";
    }
    auto files = test::completeRecord(row.app, "NONE");
    files["placed.cfg"] = placed;
    const test::RecordFixture record(row.app, files, installFolder);
    UninstallProcess uninstall(" -" + row.app);
    const HWND window = uninstall.window("Uninstall " + row.app);
    ASSERT_NE(window, nullptr);

    const Replies replies = repliesFromTheClickToTheEndPage(window);

    ASSERT_TRUE(replies.endPage);
    EXPECT_FALSE(test::exists(installFolder));
    EXPECT_GE(replies.answered, 3) << "the removal ended before the window could be asked";
    EXPECT_LT(replies.slowest, row.boundMs);
    std::printf("worst reply from the click to the end page, %s: %lld ms over %d questions\n", row.app.c_str(),
                replies.slowest, replies.answered);
  }
}

// uninstall.exe runs from the shared data folder, where standard users may add files: an
// msiexec planted there, in the folder it also works in, never runs while it removes an
// application with an MSI product. (No planted library: see the installer's test of system
// tools for what Wine does with them.)
TEST(UninstallProgram, AToolPlantedBesideItNeverRunsUnderWine) {
  const std::string app = "UninstallerPlanted";
  const std::string installFolder = velmora::test::scratchFolder("uninstaller-planted") + "\\" + app;
  CreateDirectoryA(installFolder.c_str(), nullptr);
  velmora::test::writeWholeFile(installFolder + "\\" + app + ".exe", "MZ");
  std::map<std::string, std::string> files = test::completeRecord(app, "NONE");
  files["msi.cfg"] = "{6F1C2D3E-4A5B-4C6D-8E9F-0A1B2C3D4E5F}\r\n";
  files["placed.cfg"] = test::placedFolders({installFolder});
  const test::RecordFixture record(app, files, installFolder);
  // Another application's record keeps the shared data folder, and what is planted in it, in place.
  const test::RecordFixture other("UninstallerPlantedOther", {}, "");
  const std::string shared = record.folder().substr(0, record.folder().find_last_of('\\'));
  const std::string program = shared + "\\uninstall-planted-test.exe";
  const std::string msiexec = shared + "\\msiexec.exe";
  // What was planted goes again, with the mark of a canary that ran.
  struct Planted {
    std::vector<std::string> paths;
    ~Planted() {
      for (const std::string& path : paths) DeleteFileA(path.c_str());
    }
  } planted{{program, msiexec, msiexec + ".ran"}};
  ASSERT_TRUE(CopyFileA(velmora::test::besideTestProgram("uninstall.exe").c_str(), program.c_str(), FALSE));
  ASSERT_TRUE(CopyFileA(velmora::test::besideTestProgram("leavemark.exe").c_str(), msiexec.c_str(), FALSE));

  UninstallProcess uninstall(" -" + app, program);
  const HWND window = uninstall.window("Uninstall " + app);
  ASSERT_NE(window, nullptr);
  const HWND button = childButton(window, "Uninstall");
  ASSERT_NE(button, nullptr);
  PostMessageA(button, BM_CLICK, 0, 0);
  HWND exit = nullptr;
  for (int i = 0; i < 300 && exit == nullptr; ++i, Sleep(100)) exit = childButton(window, "Exit");
  ASSERT_NE(exit, nullptr);
  PostMessageA(exit, BM_CLICK, 0, 0);
  EXPECT_TRUE(uninstall.ended(10000));
  EXPECT_FALSE(test::exists(installFolder));
  EXPECT_FALSE(test::exists(msiexec + ".ran"));
}

// Another application registered inside this one's created folder, in the spellings its installer
// may write: the real program leaves its files in both ways of removal and ends in one run, its
// own entry and record gone.
TEST(UninstallProgram, AnotherApplicationsFolderInsideSurvivesAndTheRemovalEndsInOneRun) {
  const std::string app = "UninstallerAroundPlug";
  const std::string installFolder = velmora::test::scratchFolder("uninstaller-around-plug") + "\\" + app;
  const std::string plug = installFolder + "\\Plug";
  const std::string spellings[] = {"\\\\?\\" + plug, "\\\\localhost\\" + plug.substr(0, 1) + "$" + plug.substr(2),
                                   plug};
  for (const std::string& spelling : spellings) {
    for (const char* cleanItAll : {" 1 ", " 0 "}) {
      SCOPED_TRACE(spelling + " cleanItAll" + cleanItAll);
      for (const std::string& folder : {installFolder, plug}) CreateDirectoryA(folder.c_str(), nullptr);
      velmora::test::writeWholeFile(installFolder + "\\" + app + ".exe", "MZ");
      velmora::test::writeWholeFile(plug + "\\plug.exe", "canary");
      const test::RecordFixture plugEntry("UninstallerPlug", {}, spelling);
      auto files = test::completeRecord(app, "NONE");
      files["setupsettings.cfg"] =
          core::formatSetupRecord({app, "n", "<>", "<>", "<>", "<>", app + ".exe", "NONE", cleanItAll, "", " 0 "});
      files["files.cfg"] = app + ".exe\r\n";
      files["placed.cfg"] = test::placedFolders({installFolder}) + installFolder + "\\" + app + ".exe\r\n";
      const test::RecordFixture record(app, files, installFolder);

      UninstallProcess uninstall(" -" + app);
      const HWND window = uninstall.window("Uninstall " + app);
      ASSERT_NE(window, nullptr);
      const HWND button = childButton(window, "Uninstall");
      ASSERT_NE(button, nullptr);
      PostMessageA(button, BM_CLICK, 0, 0);
      HWND exit = nullptr;
      for (int i = 0; i < 300 && exit == nullptr; ++i, Sleep(100)) exit = childButton(window, "Exit");
      ASSERT_NE(exit, nullptr);
      EXPECT_FALSE(core::RegistryKeyExists(test::uninstallEntry(app))) << "no second run could remove more";
      PostMessageA(exit, BM_CLICK, 0, 0);
      EXPECT_TRUE(uninstall.ended(10000));
      for (int i = 0; i < 100 && test::exists(record.folder()); ++i) Sleep(100);
      EXPECT_FALSE(test::exists(record.folder()));
      EXPECT_FALSE(test::exists(installFolder + "\\" + app + ".exe"));
      EXPECT_TRUE(test::exists(plug + "\\plug.exe"));
      EXPECT_TRUE(core::RegistryKeyExists(test::uninstallEntry("UninstallerPlug")));
    }
  }
  DeleteFileA((plug + "\\plug.exe").c_str());
  RemoveDirectoryA(plug.c_str());
  RemoveDirectoryA(installFolder.c_str());
}

// The window shows before it is filled in, so the runs that end at start-up must decide before
// it exists: none of them may show it, not even for a moment.
TEST(UninstallProgram, ARunThatEndsAtStartShowsNoWindowOfItsOwn) {
  auto unreadable = test::completeRecord("UninstallerUnreadable");
  unreadable.erase("uninstallIntro.cfg");
  const test::RecordFixture withoutEntry("UninstallerNoEntry", test::completeRecord("UninstallerNoEntry"), "");
  const test::RecordFixture withoutTexts("UninstallerUnreadable", unreadable, "C:\\Program Files\\Unreadable");
  const struct Case {
    const char* arguments;
    std::set<std::string> windows;  // classes of the windows that may show
    WPARAM answer;                  // to a message box
  } cases[] = {
      {" -UninstallerNoSuchApplication", {}, IDOK},
      {" -UninstallerNoEntry", {}, IDOK},
      {" -UninstallerUnreadable", {kMessageBoxClass}, IDOK},
      {"", {kMessageBoxClass}, IDNO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    UninstallProcess uninstall(c.arguments);
    EXPECT_EQ(uninstall.windowsUntilEnd(c.answer), c.windows);
    EXPECT_TRUE(uninstall.ended(0));
    EXPECT_EQ(uninstall.exitCode(), 0u);
  }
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
