// uninstall.exe itself, started as its own process: the window it opens from a record
// folder, and the two ways it ends without one.
#include <gtest/gtest.h>
#include <windows.h>

#include <objidl.h>
#include <shlguid.h>
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/formats/setup_record_file.h"
#include "core/services/handles.h"
#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "tests/support/helper_programs.h"
#include "tests/support/host_links.h"
#include "tests/support/pinned_start.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_paths.h"
#include "uninstaller/tests/record_fixture.h"
#include "tests/support/whole_files.h"
#include "tests/support/process_start.h"
#include "tests/support/program_image.h"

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
    if (!velmora::test::startProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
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
  EXPECT_EQ(uninstall.exitCode(), 4u) << "closed before removing anything";
}

// Start-up may not depend on timing: beside a loop that keeps its one processor busy, the
// uninstaller opens its welcome page every time.
TEST(UninstallProgram, BesideAHogOnItsProcessorTheWelcomePageShowsEveryTime) {
  const test::RecordFixture record("NotesPinned", test::completeRecord("NotesPinned"),
                                   "C:\\Program Files\\NotesPinned");
  constexpr DWORD_PTR kProcessor = 1;
  const velmora::test::ProcessorHog hog(kProcessor);
  for (int run = 0; run < 6; ++run) {
    SCOPED_TRACE(run);
    const velmora::test::PinnedProcess uninstall = velmora::test::startPinned(
        "\"" + velmora::test::besideTestProgram("uninstall.exe") + "\" -NotesPinned", "", kProcessor);
    ASSERT_TRUE(uninstall);
    HWND window = nullptr;
    for (const ULONGLONG end = GetTickCount64() + 120000; window == nullptr && GetTickCount64() < end; Sleep(50)) {
      if (uninstall.exitCode(0)) break;
      window = FindWindowA(nullptr, "Uninstall NotesPinned");
      if (window != nullptr && !IsWindowVisible(window)) window = nullptr;
    }
    ASSERT_NE(window, nullptr) << "ended unseen with exit code " << uninstall.exitCode(0).value_or(STILL_ACTIVE);
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(uninstall.exitCode(30000), std::optional<DWORD>(4));
  }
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

// The picture's pixel at a point of the window's client area given in twips, at the screen's DPI.
std::uint32_t clientPixelAtTwips(const velmora::test::WindowPicture& picture, int twipsX, int twipsY) {
  const int dpi = GetDeviceCaps(core::WindowDc(nullptr).get(), LOGPIXELSX);
  return picture.clientPixel(MulDiv(twipsX, dpi, 1440), MulDiv(twipsY, dpi, 1440));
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
  const auto at = [&](int twipsX, int twipsY) { return clientPixelAtTwips(picture, twipsX, twipsY); };
  EXPECT_NE(at(900, 1000), 0xFFFFFFu) << "the background under the page";
  const HWND uninstallButton = childButton(window, "Uninstall");
  ASSERT_NE(uninstallButton, nullptr);
  EXPECT_TRUE(IsWindowVisible(uninstallButton));
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(uninstall.ended(10000));
}

// The window's answers to a question asked every 20 ms: the slowest, in milliseconds, how
// many, and for how long they were asked.
struct Replies {
  long long slowest = 0;
  int answered = 0;
  long long askedFor = 0;
  bool endPage = false;
};

// Asks `window` until `done` says so (at most a minute), or until it does not answer
// within five seconds.
template <class Done>
void askUntil(HWND window, Replies& replies, Done done) {
  using Clock = std::chrono::steady_clock;
  const auto milliseconds = [](Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
  };
  const auto start = Clock::now();
  while (!done() && Clock::now() - start < std::chrono::seconds(60)) {
    const auto asked = Clock::now();
    DWORD_PTR result = 0;
    if (SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) == 0) {
      ADD_FAILURE() << "the window did not answer within five seconds";
      return;
    }
    replies.slowest = std::max<long long>(replies.slowest, milliseconds(Clock::now() - asked));
    ++replies.answered;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  replies.askedFor = milliseconds(Clock::now() - start);
}

// The control: as many questions to the window idle on its end page, right after.
Replies idleReplies(HWND window, int questions) {
  Replies replies;
  askUntil(window, replies, [&] { return replies.answered >= questions; });
  return replies;
}

// Clicks Uninstall in the program's window and asks the window until its end page shows.
Replies repliesFromTheClickToTheEndPage(HWND window) {
  Replies replies;
  const HWND button = childButton(window, "Uninstall");
  EXPECT_NE(button, nullptr);
  if (button == nullptr) return replies;
  PostMessageA(button, BM_CLICK, 0, 0);
  // From the click (the Uninstall button goes) to the end page (its Exit button shows).
  bool clicked = false;
  askUntil(window, replies, [&] {
    clicked = clicked || childButton(window, "Uninstall") == nullptr;
    replies.endPage = clicked && childButton(window, "Exit") != nullptr;
    return replies.endPage;
  });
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
// placed is read off the window's thread and handed to the removal as it is. A window that did
// either itself would stay silent through it; one that answers keeps every reply within three times
// its slowest while idle, or a twentieth of the removal, both measured in the same run so that a
// busy machine stretches them alike.
TEST(UninstallProgram, TheWindowAnswersFromTheClickToTheEndPageWhileALargeFolderIsRemoved) {
  struct Row {
    std::string app;
    int placedFiles;
  };
  const Row rows[] = {{"UninstallerLarge", 0}, {"UninstallerLongRecord", 200000 - 31}};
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
    const Replies idle = idleReplies(window, replies.answered);

    ASSERT_TRUE(replies.endPage);
    EXPECT_FALSE(test::exists(installFolder));
    EXPECT_GE(replies.answered, 3) << "the removal ended before the window could be asked";
    EXPECT_LE(replies.slowest, std::max(3 * idle.slowest, replies.askedFor / 20));
    std::printf(
        "worst reply from the click to the end page, %s: %lld ms over %d questions in %lld ms (idle: %lld ms)\n",
        row.app.c_str(), replies.slowest, replies.answered, replies.askedFor, idle.slowest);
  }
}

// The passive run's window while MSI products the record names are removed, each run of msiexec
// waited for: the heading and the bar are drawn on it, and it goes by itself with the removal.
TEST(UninstallProgram, ThePassiveProgressWindowIsDrawnWholeScreenshot) {
  const std::string app = "UninstallerPassiveShot";
  const std::string installFolder = velmora::test::scratchFolder("uninstaller-passive-shot") + "\\" + app;
  CreateDirectoryA(installFolder.c_str(), nullptr);
  velmora::test::writeWholeFile(installFolder + "\\" + app + ".exe", "MZ");
  auto files = test::completeRecord(app, "NONE");
  for (int product = 0; product < 8; ++product)
    files["msi.cfg"] += "{6F1C2D3E-4A5B-4C6D-8E9F-0A1B2C3D4E5" + std::to_string(product) + "}\r\n";
  files["placed.cfg"] = test::placedFolders({installFolder}) + installFolder + "\\" + app + ".exe\r\n";
  const test::RecordFixture record(app, files, installFolder);
  UninstallProcess uninstall(" -" + app + " /passive");
  const HWND window = uninstall.window("Uninstall " + app);
  ASSERT_NE(window, nullptr);
  const velmora::test::WindowPicture picture = velmora::test::saveScreenshot(window, "uninstall-program-passive");
  ASSERT_FALSE(picture.pixels.empty());
  const auto at = [&](int twipsX, int twipsY) { return clientPixelAtTwips(picture, twipsX, twipsY); };
  EXPECT_NE(at(250, 1470), 0xFFFFFFu) << "the bar's frame";
  EXPECT_EQ(at(7600, 1800), 0xFFFFFFu) << "the window's own white";
  EXPECT_TRUE(uninstall.ended(60000));
  EXPECT_EQ(uninstall.exitCode(), 0u);
  EXPECT_FALSE(test::exists(installFolder));
}

// Uninstall, then Exit on the end page, and the program's end. The end page's Exit is the
// Uninstall button renamed: the welcome page's own Exit, shown until the click is taken, ends the
// program in the middle of the removal.
void clickThroughToTheEnd(const UninstallProcess& uninstall, const std::string& app) {
  const HWND window = uninstall.window("Uninstall " + app);
  ASSERT_NE(window, nullptr);
  const HWND button = childButton(window, "Uninstall");
  ASSERT_NE(button, nullptr);
  PostMessageA(button, BM_CLICK, 0, 0);
  const auto onTheEndPage = [&] {
    char caption[16] = "";
    GetWindowTextA(button, caption, sizeof caption);
    return IsWindowVisible(button) && std::string(caption) == "Exit";
  };
  for (int i = 0; i < 1500 && !onTheEndPage(); ++i) Sleep(20);
  ASSERT_TRUE(onTheEndPage());
  PostMessageA(button, BM_CLICK, 0, 0);
  EXPECT_TRUE(uninstall.ended(10000));
}

// The pages with a report, driven to their end as a person would: the report tells what a quiet
// removal's report tells, and its last line the code the program ends with.
TEST(UninstallProgram, ThePagesWithAReportEndWithTheirCodeAndItsLastLineSaysIt) {
  const struct Case {
    const char* end;  // how the person ends the pages
    const char* cleanItAll;
    DWORD exitCode;
    const char* told;  // a line of the report: %a the application, %i its folder, %r its record folder
  } cases[] = {
      {"removed", " 1 ", 0, "removed: the application's files and folder %i\r\n"},
      {"a file of the user's", " 0 ", 9,
       "left: %i stays: it holds what the install did not place there (my notes.txt).\r\n"},
      {"a record it cannot read", " 1 ", 4,
       "failed: %a cannot be uninstalled: its record %r\\setupsettings.cfg cannot be read. Nothing was removed."},
      {"the welcome page closed", " 1 ", 4,
       "failed: the window was closed before Uninstall was pressed: nothing was removed\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    const std::string app = "UninstallerPagesReport" + std::to_string(&c - cases);
    const std::string scratch = velmora::test::scratchFolder("uninstaller-pages-report-" + app);
    const std::string installFolder = scratch + "\\" + app;
    CreateDirectoryA(installFolder.c_str(), nullptr);
    velmora::test::writeWholeFile(installFolder + "\\" + app + ".exe", "MZ");
    const std::string end = c.end;
    if (end == "a file of the user's") velmora::test::writeWholeFile(installFolder + "\\my notes.txt", "mine");
    auto files = test::completeRecord(app, "NONE");
    files["setupsettings.cfg"] = core::formatSetupRecord(
        {app, "n", std::nullopt, std::nullopt, std::nullopt, "<>", app + ".exe", "NONE", c.cleanItAll, "", " 0 ", ""});
    files["files.cfg"] = app + ".exe\r\n";
    files["placed.cfg"] = test::placedFolders({installFolder}) + installFolder + "\\" + app + ".exe\r\n";
    if (end == "a record it cannot read") files.erase("setupsettings.cfg");
    const test::RecordFixture record(app, files, installFolder);
    if (end == "a record it cannot read") {
      ASSERT_TRUE(CreateDirectoryA((record.folder() + "\\setupsettings.cfg").c_str(), nullptr));
    }
    const std::string report = scratch + "\\report.txt";

    UninstallProcess uninstall(" -" + app + " /report:\"" + report + "\"");
    if (end == "a record it cannot read") {
      EXPECT_EQ(uninstall.windowsUntilEnd(IDOK), std::set<std::string>{kMessageBoxClass});
    } else if (end == "the welcome page closed") {
      const HWND window = uninstall.window("Uninstall " + app);
      ASSERT_NE(window, nullptr);
      PostMessageA(window, WM_CLOSE, 0, 0);
    } else {
      clickThroughToTheEnd(uninstall, app);
    }
    ASSERT_TRUE(uninstall.ended(10000));

    const std::string lines = velmora::test::readWholeFile(report).value_or("");
    EXPECT_EQ(uninstall.exitCode(), c.exitCode) << lines;
    std::string told = c.told;
    for (const auto& [mark, text] : {std::pair{"%a", app}, {"%i", installFolder}, {"%r", record.folder()}})
      if (const std::size_t at = told.find(mark); at != std::string::npos) told.replace(at, 2, text);
    EXPECT_NE(lines.find(told), std::string::npos) << told << "\nin\n" << lines;
    // The last line, after the line end that closes the one before it.
    const std::size_t before = lines.size() < 3 ? std::string::npos : lines.rfind("\r\n", lines.size() - 3);
    const std::string last = lines.substr(before == std::string::npos ? 0 : before + 2);
    const std::string ended = "ended: " + std::to_string(c.exitCode) + " ";
    EXPECT_EQ(last.substr(0, ended.size()), ended) << lines;
    for (int i = 0; i < 500 && c.exitCode != 4 && test::exists(record.folder()); ++i) Sleep(20);
  }
}

// A shortcut the install placed that another program holds open, removed by the real program with
// pages and without: both end with 9, the report names the shortcut with the system's reason, and
// the uninstall entry and the record stay for a second run, which removes it once it is let go.
TEST(UninstallProgram, AHeldShortcutEndsThePagesAndTheQuietRunAlikeAndKeepsTheEntryUnderWine) {
  const std::string app = "UninstallerHeldShortcut";
  const std::string scratch = velmora::test::scratchFolder("uninstaller-held-shortcut");
  const std::string installFolder = scratch + "\\" + app;
  const std::string shortcut = scratch + "\\" + app + ".lnk";
  const std::string report = scratch + "\\report.txt";
  for (const bool quiet : {false, true}) {
    SCOPED_TRACE(quiet ? "quiet" : "pages");
    CreateDirectoryA(installFolder.c_str(), nullptr);
    velmora::test::writeWholeFile(installFolder + "\\" + app + ".exe", "MZ");
    velmora::test::writeWholeFile(shortcut, "shortcut");
    auto files = test::completeRecord(app, "NONE");
    files["setupsettings.cfg"] =
        core::formatSetupRecord({app, "n", std::nullopt, core::Path::from(shortcut), std::nullopt, "<>", app + ".exe",
                                 "NONE", " 1 ", "", " 0 ", ""});
    files["placed.cfg"] =
        test::placedFolders({installFolder}) + installFolder + "\\" + app + ".exe\r\n" + shortcut + "\r\n";
    const test::RecordFixture record(app, files, installFolder);
    {
      const core::UniqueFile held(
          CreateFileA(shortcut.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
      ASSERT_TRUE(held);
      DeleteFileA(report.c_str());
      UninstallProcess uninstall(" -" + app + (quiet ? " /quiet" : "") + " /report:\"" + report + "\"");
      if (quiet) {
        EXPECT_TRUE(uninstall.ended(60000));
      } else {
        clickThroughToTheEnd(uninstall, app);
      }
      const std::string lines = velmora::test::readWholeFile(report).value_or("");
      EXPECT_EQ(uninstall.exitCode(), 9u) << lines;
      EXPECT_NE(lines.find("left: " + shortcut + " stays: it could not be removed ("), std::string::npos) << lines;
      EXPECT_NE(lines.find("ended: 9 "), std::string::npos) << lines;
      EXPECT_TRUE(core::RegistryKeyExists(test::uninstallEntry(app))) << lines;
      EXPECT_TRUE(test::exists(record.folder() + "\\setupsettings.cfg")) << lines;
      EXPECT_FALSE(test::exists(installFolder)) << "the rest of the application went";
    }
    // Let go, the shortcut goes with a second run, and the entry and the record with it.
    UninstallProcess second(" -" + app + " /quiet");
    EXPECT_TRUE(second.ended(60000));
    EXPECT_EQ(second.exitCode(), 0u);
    EXPECT_FALSE(test::exists(shortcut));
    EXPECT_FALSE(core::RegistryKeyExists(test::uninstallEntry(app)));
    for (int i = 0; i < 500 && test::exists(record.folder()); ++i) Sleep(20);
    EXPECT_FALSE(test::exists(record.folder()));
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
  files["placed.cfg"] = test::placedFolders({installFolder}) + installFolder + "\\" + app + ".exe\r\n";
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
  clickThroughToTheEnd(uninstall, app);
  EXPECT_FALSE(test::exists(installFolder));
  EXPECT_FALSE(test::exists(msiexec + ".ran"));
}

// Another application registered inside this one's created folder, in the spellings its installer
// may write (the share is the system drive's, as Windows offers it): the real program leaves its
// files, record and entry in both ways of removal, and ends in that one run: this application's
// entry goes, and its record folder with the clean-up after the program. (The end page's line is
// drawn, no window another process can read: what it names as staying is checked through the
// window in the hostile-record tests.)
TEST(UninstallProgram, AnotherApplicationsFolderInsideSurvivesBothWaysOfRemovalInOneRun) {
  const std::string app = "UninstallerAroundPlug";
  const std::string installFolder = "C:\\" + app + std::to_string(GetCurrentProcessId());
  const std::string plug = installFolder + "\\Plug";
  const std::string spellings[] = {"\\\\?\\" + plug, "\\\\localhost\\C$" + plug.substr(2), plug};
  for (const std::string& spelling : spellings) {
    for (const char* cleanItAll : {" 1 ", " 0 "}) {
      SCOPED_TRACE(spelling + " cleanItAll" + cleanItAll);
      for (const std::string& folder : {installFolder, plug}) CreateDirectoryA(folder.c_str(), nullptr);
      velmora::test::writeWholeFile(installFolder + "\\" + app + ".exe", "MZ");
      velmora::test::writeWholeFile(plug + "\\plug.exe", "canary");
      const test::RecordFixture plugEntry("UninstallerPlug", {}, spelling);
      auto files = test::completeRecord(app, "NONE");
      files["setupsettings.cfg"] = core::formatSetupRecord(
          {app, "n", std::nullopt, std::nullopt, std::nullopt, "<>", app + ".exe", "NONE", cleanItAll, "", " 0 ", ""});
      files["files.cfg"] = app + ".exe\r\n";
      files["placed.cfg"] = test::placedFolders({installFolder}) + installFolder + "\\" + app + ".exe\r\n";
      const test::RecordFixture record(app, files, installFolder);

      UninstallProcess uninstall(" -" + app);
      clickThroughToTheEnd(uninstall, app);
      EXPECT_FALSE(test::exists(installFolder + "\\" + app + ".exe"));
      EXPECT_TRUE(test::exists(plug + "\\plug.exe"));
      EXPECT_TRUE(core::RegistryKeyExists(test::uninstallEntry("UninstallerPlug")));
      EXPECT_TRUE(test::exists(plugEntry.folder()));
      EXPECT_FALSE(core::RegistryKeyExists(test::uninstallEntry(app))) << "kept for a run that could do no more";
      for (int i = 0; i < 500 && test::exists(record.folder()); ++i) Sleep(20);
      EXPECT_FALSE(test::exists(record.folder())) << "the clean-up after the program takes the record";
    }
  }
  DeleteFileA((plug + "\\plug.exe").c_str());
  RemoveDirectoryA(plug.c_str());
  RemoveDirectoryA(installFolder.c_str());
}

// The real program, its pages clicked through: an uninstall entry the system will not delete stays,
// and the record with it, past Exit; once the entry can go, a second run removes both.
TEST(UninstallProgram, AnUninstallEntryThatCannotGoKeepsTheRecordAndASecondRunRemovesBoth) {
  const std::string app = "UninstallerEntryStays";
  const std::string installFolder = velmora::test::scratchFolder("uninstaller-entry-stays") + "\\" + app;
  CreateDirectoryA(installFolder.c_str(), nullptr);
  velmora::test::writeWholeFile(installFolder + "\\" + app + ".exe", "MZ");
  auto files = test::completeRecord(app, "NONE");
  files["placed.cfg"] = test::placedFolders({installFolder}) + installFolder + "\\" + app + ".exe\r\n";
  const test::RecordFixture record(app, files, installFolder);
  test::BlockedKey blocked(test::uninstallEntry(app));
  {
    UninstallProcess uninstall(" -" + app);
    clickThroughToTheEnd(uninstall, app);
  }
  EXPECT_FALSE(test::exists(installFolder));
  EXPECT_TRUE(core::RegistryKeyExists(test::uninstallEntry(app)));
  Sleep(2000);  // past the pause a clean-up batch would make before it removes the record
  EXPECT_TRUE(test::exists(record.folder())) << "the record stays with the entry";

  blocked.lift();
  UninstallProcess uninstall(" -" + app);
  clickThroughToTheEnd(uninstall, app);
  EXPECT_FALSE(core::RegistryKeyExists(test::uninstallEntry(app)));
  for (int i = 0; i < 500 && test::exists(record.folder()); ++i) Sleep(20);
  EXPECT_FALSE(test::exists(record.folder())) << "the clean-up after the program takes the record";
}

// Links the application made inside its folder after installation, at its top and deep inside, to
// a folder and a file of the user's, and a listed file it replaced by a link: the real program
// ends in one run in both ways of removal, its entry and record go, and every target keeps its
// canary. A file link goes as the link alone; a folder link stays and is told, as Wine gives a
// program no way to remove one without what it leads to (on Windows it goes through a handle
// that is the link itself). File by file, only the listed link goes: the rest was not listed.
TEST(UninstallProgram, LinksMadeInsideAfterInstallGoAsLinksInOneRunAndTheirTargetsStayUnderWine) {
  const std::string scratch = velmora::test::scratchFolder("uninstaller-inside-links");
  const std::string targets = scratch + "\\user";
  CreateDirectoryA(targets.c_str(), nullptr);
  CreateDirectoryA((targets + "\\photos").c_str(), nullptr);
  const std::map<std::string, std::string> canaries = {{targets + "\\photos\\canary.txt", "photo"},
                                                       {targets + "\\notes.txt", "notes"},
                                                       {targets + "\\values.dat", "values"}};
  for (const auto& [path, bytes] : canaries) velmora::test::writeWholeFile(path, bytes);
  for (const char* cleanItAll : {" 1 ", " 0 "}) {
    SCOPED_TRACE(std::string("cleanItAll") + cleanItAll);
    const std::string app = "UninstallerInsideLinks";
    const std::string installFolder = scratch + "\\" + app;
    const std::string deep = installFolder + "\\data\\deep";
    for (const std::string& folder : {installFolder, installFolder + "\\data", deep})
      CreateDirectoryA(folder.c_str(), nullptr);
    velmora::test::writeWholeFile(installFolder + "\\" + app + ".exe", "MZ");
    const std::vector<std::string> folderLinks = {installFolder + "\\Photos", deep + "\\Photos"};
    const std::vector<std::string> fileLinks = {installFolder + "\\notes.txt", deep + "\\notes.txt",
                                                installFolder + "\\data\\values.dat"};
    // Unlinked however the test ends: a link left behind would stop the next run's scratch folder.
    struct Planted {
      std::vector<std::string> links;
      ~Planted() {
        for (const std::string& link : links) velmora::test::removeFileLink(link);
      }
    } planted{folderLinks};
    for (const std::string& link : fileLinks) planted.links.push_back(link);
    for (const std::string& link : folderLinks)
      velmora::test::plantLink(link, velmora::test::hostPath(targets + "\\photos"));
    velmora::test::plantFileLink(fileLinks[0], targets + "\\notes.txt");
    velmora::test::plantFileLink(fileLinks[1], targets + "\\notes.txt");
    velmora::test::plantFileLink(fileLinks[2], targets + "\\values.dat");
    auto files = test::completeRecord(app, "NONE");
    files["setupsettings.cfg"] = core::formatSetupRecord(
        {app, "n", std::nullopt, std::nullopt, std::nullopt, "<>", app + ".exe", "NONE", cleanItAll, "", " 0 "});
    files["files.cfg"] = app + ".exe\r\ndata\\values.dat\r\n";
    files["folders.cfg"] = "data\r\ndata\\deep\r\n";
    files["placed.cfg"] = test::placedFolders({installFolder, installFolder + "\\data", deep}) + installFolder + "\\" +
                          app + ".exe\r\n" + installFolder + "\\data\\values.dat\r\n";
    const test::RecordFixture record(app, files, installFolder);

    UninstallProcess uninstall(" -" + app);
    clickThroughToTheEnd(uninstall, app);
    for (const auto& [path, bytes] : canaries) EXPECT_EQ(velmora::test::readWholeFile(path), bytes) << path;
    EXPECT_FALSE(test::exists(installFolder + "\\" + app + ".exe"));
    EXPECT_FALSE(test::exists(fileLinks[2])) << "a listed file the application replaced by a link";
    const bool whole = std::string(cleanItAll) == " 1 ";
    for (const std::string& link : {fileLinks[0], fileLinks[1]}) EXPECT_EQ(test::exists(link), !whole) << link;
    for (const std::string& link : folderLinks) EXPECT_TRUE(velmora::test::isLink(link)) << link;
    EXPECT_FALSE(core::RegistryKeyExists(test::uninstallEntry(app))) << "kept for a run that could do no more";
    for (int i = 0; i < 500 && test::exists(record.folder()); ++i) Sleep(20);
    EXPECT_FALSE(test::exists(record.folder())) << "the clean-up after the program takes the record";
    for (const std::string& link : planted.links) velmora::test::removeFileLink(link);
    std::error_code ignored;
    std::filesystem::remove_all(installFolder, ignored);
  }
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
      {" -UninstallerNoEntry", {kMessageBoxClass}, IDOK},
      {" -UninstallerUnreadable", {kMessageBoxClass}, IDOK},
      {"", {kMessageBoxClass}, IDNO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    UninstallProcess uninstall(c.arguments);
    EXPECT_EQ(uninstall.windowsUntilEnd(c.answer), c.windows);
    EXPECT_TRUE(uninstall.ended(0));
    EXPECT_EQ(uninstall.exitCode(), 4u) << "nothing removed";
  }
}

// An installer that could not write the record leaves a record folder without it (here a folder
// stands where the file goes): started on it, the uninstaller says so and removes nothing.
TEST(UninstallProgram, ARecordItCannotReadIsToldAndNothingIsRemoved) {
  auto files = test::completeRecord("UninstallerUnreadRecord");
  files.erase("setupsettings.cfg");
  const std::string installFolder = velmora::test::scratchFolder("uninstaller-unread-record");
  const std::string canary = installFolder + "\\UninstallerUnreadRecord.exe";
  velmora::test::writeWholeFile(canary, "canary");
  const test::RecordFixture record("UninstallerUnreadRecord", files, installFolder);
  const std::string recordFile = record.folder() + "\\setupsettings.cfg";
  ASSERT_TRUE(CreateDirectoryA(recordFile.c_str(), nullptr));

  UninstallProcess uninstall(" -UninstallerUnreadRecord");
  const HWND message = uninstall.window("Velmora Uninstaller");
  ASSERT_NE(message, nullptr) << "a window says why";
  char text[1024] = "";
  GetDlgItemTextA(message, 0xFFFF, text, sizeof text);  // the message box's text control
  EXPECT_EQ(std::string(text),
            "UninstallerUnreadRecord cannot be uninstalled: its record " + recordFile +
                " cannot be read. Nothing was removed. Run the installer of UninstallerUnreadRecord "
                "again: it repairs the record, and the uninstaller can then remove the application.");
  PostMessageA(message, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(uninstall.ended(10000));
  EXPECT_EQ(velmora::test::readWholeFile(canary), std::optional<std::string>("canary"));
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
  EXPECT_EQ(uninstall.exitCode(), 4u);
}

// A key or value the test writes, deleted with what it holds when the test ends.
class WrittenRegistration {
 public:
  WrittenRegistration(HKEY root, REGSAM view, const std::string& key) : root_(root), view_(view), key_(key) {}
  ~WrittenRegistration() {
    if (value_) {
      HKEY opened = nullptr;
      if (RegOpenKeyExA(root_, key_.c_str(), 0, KEY_SET_VALUE | view_, &opened) == ERROR_SUCCESS) {
        RegDeleteValueA(opened, value_->c_str());
        RegCloseKey(opened);
      }
    } else {
      RegDeleteKeyExA(root_, key_.c_str(), view_, 0);
    }
  }
  WrittenRegistration(const WrittenRegistration&) = delete;
  WrittenRegistration& operator=(const WrittenRegistration&) = delete;

  void set(const std::string& name, const std::string& text, bool isValueOnly = false) {
    if (isValueOnly) value_ = name;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(root_, key_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view_, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
  }
  void setCount(const std::string& name) {
    value_ = name;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(root_, key_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view_, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const DWORD count = 1;
    RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof count);
    RegCloseKey(key);
  }

 private:
  HKEY root_;
  REGSAM view_;
  std::string key_;
  std::optional<std::string> value_;
};

// A shortcut saved as the shell saves one, to target.
bool saveShortcut(const std::string& file, const std::string& target) {
  const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  IShellLinkA* link = nullptr;
  IPersistFile* persist = nullptr;
  bool saved = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                          reinterpret_cast<void**>(&link))) &&
               SUCCEEDED(link->SetPath(target.c_str())) &&
               SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)));
  if (saved) {
    const std::wstring wide(file.begin(), file.end());
    saved = SUCCEEDED(persist->Save(wide.c_str(), TRUE));
  }
  if (persist) persist->Release();
  if (link) link->Release();
  if (com) CoUninitialize();
  return saved;
}

// Each line of a removal's report against the disk and the registry after the run: what it says
// was removed is gone, what it says stays is there. A line of a form the check does not know fails.
void checkReportAgainstTheMachine(const std::string& report) {
  std::size_t start = 0;
  while (start < report.size()) {
    const std::size_t end = std::min(report.find("\r\n", start), report.size());
    const std::string line = report.substr(start, end - start);
    start = end + 2;
    SCOPED_TRACE(line);
    const auto after = [&](const std::string& head) {
      return line.rfind(head, 0) == 0 ? std::optional(line.substr(head.size())) : std::nullopt;
    };
    if (const auto folder = after("removed: the application's files and folder ")) {
      EXPECT_FALSE(test::exists(*folder));
    } else if (const auto entry = after("removed: the uninstall entry ")) {
      EXPECT_FALSE(core::RegistryKeyExists(*entry));
    } else if (const auto cleaned = after("removed: ")) {
      const std::size_t by = cleaned->find(" (by a clean-up");
      if (by != std::string::npos) {
        const std::string folder = cleaned->substr(0, by);
        for (int i = 0; i < 500 && test::exists(folder); ++i) Sleep(20);
        EXPECT_FALSE(test::exists(folder));
      } else if (const auto in = after("removed: the application's files in ")) {
        EXPECT_TRUE(test::exists(*in)) << "a folder told to hold what stays";
      } else {
        ADD_FAILURE() << "a removal the check does not know";
      }
    } else if (const auto left = after("left: ")) {
      const std::size_t stays = left->find(" stays");
      ASSERT_NE(stays, std::string::npos) << "every line that leaves something names it";
      EXPECT_TRUE(test::exists(left->substr(0, stays)));
    } else if (!after("ended: ")) {
      ADD_FAILURE() << "a line the check does not know";
    }
  }
}

// Another program inside the application's folder ("Plug"), each in a folder of its own holding
// only a data file, registered in one of the ways the uninstaller reads, so that the registration
// alone must keep it; one unregistered that holds programs; one that holds only the data the
// application made at run time. Quiet and with pages, whole and file by file, the real program:
// every Plug survives, the application's own files go, what stays is told with why, the run ends
// with 9, and every line of the quiet report is true of the machine after the run.
TEST(UninstallProgram, AnotherProgramInsideSurvivesEveryRegistrationAndIsToldUnderWine) {
  const std::string id = std::to_string(GetCurrentProcessId());
  const std::string app = "UninstallerPlugTable";
  const std::string host = "C:\\" + app + id;
  const std::string uninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
  struct Plug {
    const char* name;
    const char* kind;  // how it is registered
  };
  const Plug plugs[] = {{"Rundll", "rundll32"}, {"Msi", "msiexec"},       {"Cmd", "cmd"},
                        {"Run", "run"},         {"Menu", "shortcut"},     {"Shared", "shared"},
                        {"User", "user key"},   {"View32", "32-bit key"}, {"Tool", "programs"}};
  const std::string startMenu = core::GetSpecialFolder(2);
  for (const bool quiet : {true, false}) {
    for (const char* cleanItAll : {" 1 ", " 0 "}) {
      SCOPED_TRACE(std::string(quiet ? "quiet" : "pages") + " cleanItAll" + cleanItAll);
      const auto plugFolder = [&](const Plug& plug) { return host + "\\" + plug.name; };
      for (const std::string& folder : {host, host + "\\data", host + "\\cache"})
        CreateDirectoryA(folder.c_str(), nullptr);
      velmora::test::writeWholeFile(host + "\\" + app + ".exe", "MZ");
      velmora::test::writeWholeFile(host + "\\data\\a.dat", "data");
      velmora::test::writeWholeFile(host + "\\cache\\page.dat", "made at run time");
      for (const Plug& plug : plugs) {
        CreateDirectoryA(plugFolder(plug).c_str(), nullptr);
        velmora::test::writeWholeFile(plugFolder(plug) + "\\plug.dat", "plug");
      }
      velmora::test::writeWholeFile(plugFolder(plugs[8]) + "\\tool.exe", velmora::test::programImage());
      std::vector<std::unique_ptr<WrittenRegistration>> registrations;
      const auto registration = [&](HKEY root, REGSAM view, const std::string& key) -> WrittenRegistration& {
        return *registrations.emplace_back(std::make_unique<WrittenRegistration>(root, view, key));
      };
      registration(HKEY_LOCAL_MACHINE, 0, uninstallKey + "VelmoraPlugRundll" + id)
          .set("UninstallString", "rundll32.exe \"" + plugFolder(plugs[0]) + "\\plug.dll\",Uninstall");
      registration(HKEY_LOCAL_MACHINE, 0, uninstallKey + "VelmoraPlugMsi" + id)
          .set("UninstallString", "msiexec.exe /x \"" + plugFolder(plugs[1]) + "\\plug.msi\"");
      registration(HKEY_LOCAL_MACHINE, 0, uninstallKey + "VelmoraPlugCmd" + id)
          .set("QuietUninstallString", "cmd.exe /c \"" + plugFolder(plugs[2]) + "\\remove.bat\"");
      registration(HKEY_CURRENT_USER, 0, "Software\\Microsoft\\Windows\\CurrentVersion\\Run")
          .set("VelmoraPlugRun" + id, "\"" + plugFolder(plugs[3]) + "\\plug.exe\" /tray", true);
      const std::string shortcut = startMenu + "VelmoraPlug" + id + ".lnk";
      ASSERT_TRUE(saveShortcut(shortcut, plugFolder(plugs[4]) + "\\plug.dat"));
      registration(HKEY_LOCAL_MACHINE, 0, "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs")
          .setCount(plugFolder(plugs[5]) + "\\shared.dll");
      // Keys of the application's own name, but not its own entry: the user's, and the 32-bit view's.
      registration(HKEY_CURRENT_USER, 0, uninstallKey + app).set("InstallLocation", plugFolder(plugs[6]));
      registration(HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, uninstallKey + app)
          .set("InstallLocation", plugFolder(plugs[7]));
      auto files = test::completeRecord(app, "NONE");
      files["setupsettings.cfg"] = core::formatSetupRecord(
          {app, "n", std::nullopt, std::nullopt, std::nullopt, "<>", app + ".exe", "NONE", cleanItAll, "", " 0 ", ""});
      files["files.cfg"] = app + ".exe\r\ndata\\a.dat\r\n";
      files["folders.cfg"] = "data\r\n";
      files["placed.cfg"] =
          test::placedFolders({host, host + "\\data"}) + host + "\\" + app + ".exe\r\n" + host + "\\data\\a.dat\r\n";
      const std::string report = velmora::test::scratchFolder("uninstaller-plug-table") + "\\report.txt";
      DeleteFileA(report.c_str());
      {
        const test::RecordFixture record(app, files, host);
        UninstallProcess uninstall(quiet ? " -" + app + " /quiet /report:\"" + report + "\"" : " -" + app);
        if (quiet) {
          EXPECT_TRUE(uninstall.ended(60000));
        } else {
          clickThroughToTheEnd(uninstall, app);
        }
        EXPECT_EQ(uninstall.exitCode(), 9u) << velmora::test::readWholeFile(report).value_or("");
        EXPECT_FALSE(core::RegistryKeyExists(test::uninstallEntry(app))) << "nothing of the application stays";
        for (int i = 0; i < 500 && test::exists(record.folder()); ++i) Sleep(20);
        EXPECT_FALSE(test::exists(record.folder()));
      }
      EXPECT_FALSE(test::exists(host + "\\" + app + ".exe"));
      EXPECT_FALSE(test::exists(host + "\\data"));
      const bool whole = std::string(cleanItAll) == " 1 ";
      EXPECT_EQ(test::exists(host + "\\cache"), !whole) << "the whole folder takes what the application made";
      for (const Plug& plug : plugs) EXPECT_TRUE(test::exists(plugFolder(plug) + "\\plug.dat")) << plug.kind;
      EXPECT_TRUE(test::exists(plugFolder(plugs[8]) + "\\tool.exe"));
      if (quiet) {
        const std::string told = velmora::test::readWholeFile(report).value_or("");
        if (whole) {
          for (const Plug& plug : plugs) {
            const std::string why = plug.kind == std::string("programs")
                                        ? " stays: it holds programs the install did not place (tool.exe)"
                                        : " stays: another application is installed there (registered by ";
            EXPECT_NE(told.find("left: " + plugFolder(plug) + why), std::string::npos) << plug.kind << "\n" << told;
          }
          EXPECT_NE(told.find("HKCU\\" + uninstallKey + app + ": InstallLocation)"), std::string::npos) << told;
          EXPECT_NE(told.find("HKLM\\" + uninstallKey + app + " (32-bit view): InstallLocation)"), std::string::npos)
              << told;
          EXPECT_NE(told.find("the shortcut " + shortcut + ")"), std::string::npos) << told;
        } else {
          EXPECT_NE(told.find("left: " + host + " stays: it holds what the install did not place there ("),
                    std::string::npos)
              << told;
        }
        EXPECT_EQ(told.find("successfuly"), std::string::npos);
        checkReportAgainstTheMachine(told);
      }
      DeleteFileA(shortcut.c_str());
      registrations.clear();
      std::error_code ignored;
      std::filesystem::remove_all(host, ignored);
    }
  }
}

}  // namespace
}  // namespace uninstaller
