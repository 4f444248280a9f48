// The per-file loop's batch text, the files it refuses and its walk through
// the list with a recording port.
#include "frontend/packaging/file_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/support/recording_file_system.h"

namespace frontend {
namespace {

// The '%' in the WinRAR folder checks that the batch doubles it: "C:\Win%RAR\" must come out as
// "C:\Win%%RAR\rar.exe", with no doubled backslash from the trailing separator.
const FileLoopSettings kSettings{.workspaceFolder = core::Path::from("C:\\Work"),
                                 .winrarFolder = core::Path::from("C:\\Win%RAR\\"),
                                 .compressionLevel = 5,
                                 .projectFolder = core::Path::from("C:\\Work\\myinstallers\\My App")};

TEST(FileLoop, BatchAddsOneFileFlattenedUnderFilesAndDeletesItself) {
  // -ep drops the item's folder and -apfiles stores the file under "files" in the archive; the
  // percent in "100%.dll" is doubled, and the batch ends by deleting itself.
  EXPECT_EQ(packager3Batch(kSettings, "bin\\100%.dll"),
            "\"C:\\Win%%RAR\\rar.exe\" a -ep -apfiles -md4096 -m5 \"C:\\Work\\myinstallers\\My App\\package.exe\" "
            "\"C:\\Work\\myinstallers\\My App\\files\\bin\\100%%.dll\"\r\n"
            "del \"C:\\Work\\packager3.bat\"\r\n");
  FileLoopSettings level0 = kSettings;
  level0.compressionLevel = 0;
  // A level of 0 must still appear as "-m0" rather than being left out.
  EXPECT_NE(packager3Batch(level0, "a.exe")->find(" -m0 \""), std::string::npos);
}

TEST(FileLoop, RefusesItemsTheBatchCannotCarryOrThatLeaveTheFilesFolder) {
  // Refused cases are a quote, a line break, an empty name, ".." segments, a drive, a leading
  // backslash and a forward slash.
  for (const char* bad :
       {"a\"b.exe", "a\r\nb.exe", "", "..\\secret.txt", "bin\\..\\..\\x", "C:\\x.exe", "\\x.exe", "/x.exe"}) {
    EXPECT_TRUE(loopItemProblem(bad).has_value()) << bad;
  }
  // ".." is refused only as a whole segment, so "..x" and "y.." pass; '%' and '&' pass because the
  // argument is quoted and percent signs are doubled.
  for (const char* good : {"a.exe", "bin\\b.dll", "..x\\y..\\z", "100%.txt", "a & b.txt"}) {
    EXPECT_FALSE(loopItemProblem(good).has_value()) << good;
  }
}

// Each batch file "runs" at once when started unless told to hang; the log
// records what the loop did, in order.
class RecordingLoop : public velmora::test::RecordingFileSystem, public FileLoopSystem {
 public:
  std::vector<std::string> items;
  bool timerOn = false;
  bool batchStarts = true;
  // When false, a started batch leaves its file behind, as if it were still running.
  bool batchFinishes = true;
  // The item last selected, so that writeBatchFile can compare the bytes against the batch
  // expected for it.
  std::string written;

  int itemCount() override { return static_cast<int>(items.size()); }
  std::string selectItem(int index) override {
    log.push_back("select " + std::to_string(index));
    // An index outside the list selects an empty string.
    written = index >= 0 && index < itemCount() ? items[index] : std::string();
    return written;
  }
  bool writeBatchFile(const core::Path& path, const std::string& bytes) override {
    files[path.text()] = bytes;
    // Logs "write" only when the bytes equal the batch for the selected item, so the log also
    // checks the batch text.
    log.push_back(bytes == packager3Batch(kSettings, written) ? "write" : "write other text");
    return true;
  }
  bool startHidden(const core::Path& path) override {
    log.push_back("start");
    // Erasing the file stands for the batch's own closing del, which is what the loop waits for.
    if (batchStarts && batchFinishes) files.erase(path.text());
    return batchStarts;
  }
  void setStatus(const std::string& caption) override { log.push_back("status " + caption); }
  void setTimerEnabled(bool enabled) override { timerOn = enabled; }
  void reportFailure(const std::string& message) override { log.push_back("failure " + message); }

  // Ticks while the timer runs, at most a given number of times.
  void tick(FileLoop& loop, int most) {
    while (timerOn && most-- > 0) loop.Timer3_Timer();
  }
};

TEST(FileLoop, AddsEveryFileInListOrderThenStopsWithTheCounterAtTheCount) {
  RecordingLoop system;
  system.items = {"a.exe", "bin\\b.dll", "c.txt"};
  FileLoop loop(kSettings, system, system);
  ASSERT_TRUE(loop.start());
  system.tick(loop, 10);
  EXPECT_FALSE(system.timerOn);
  EXPECT_EQ(loop.fileCounter(), 3);
  // Each item goes through select, write, status, start in this order before the next item is
  // selected.
  EXPECT_EQ(system.log, (std::vector<std::string>{"select 0", "write", "status a.exe", "start",       //
                                                  "select 1", "write", "status bin\\b.dll", "start",  //
                                                  "select 2", "write", "status c.txt", "start"}));
}

TEST(FileLoop, WaitsWhileTheBatchFileIsStillThere) {
  RecordingLoop system;
  system.items = {"a.exe", "b.exe"};
  system.batchFinishes = false;
  FileLoop loop(kSettings, system, system);
  loop.start();
  // While the batch file stays on disk the timer keeps running and the counter stays at 0.
  system.tick(loop, 5);
  EXPECT_TRUE(system.timerOn);
  EXPECT_EQ(loop.fileCounter(), 0);
  system.files.clear();
  system.batchFinishes = true;
  system.tick(loop, 5);
  EXPECT_EQ(loop.fileCounter(), 2);
}

TEST(FileLoop, ABatchFileThatDoesNotStartEndsTheLoopWithAMessageInsteadOfWaitingForEver) {
  RecordingLoop system;
  system.items = {"a.exe", "b.exe"};
  system.batchStarts = false;
  FileLoop loop(kSettings, system, system);
  loop.start();
  EXPECT_FALSE(system.timerOn);
  // The batch file was written but never started; the test expects the loop to remove it.
  EXPECT_TRUE(system.files.empty());
  EXPECT_EQ(system.log.back(),
            "failure The files could not be packaged one by one: \"C:\\Work\\packager3.bat\" could not be started.");
}

TEST(FileLoop, AFileTheBatchCannotCarryEndsTheLoopBeforeAnythingIsWritten) {
  RecordingLoop system;
  system.items = {"a.exe", "..\\outside.txt", "c.exe"};
  FileLoop loop(kSettings, system, system);
  loop.start();
  system.tick(loop, 10);
  // The second item leaves the files folder, so only "a.exe" is counted and started, and the log
  // ends with a failure.
  EXPECT_EQ(loop.fileCounter(), 1);
  EXPECT_EQ(std::count_if(system.log.begin(), system.log.end(), [](const std::string& l) { return l == "start"; }), 1);
  EXPECT_EQ(system.log.back().rfind("failure ", 0), 0u);
}

// A folder the loop has no path for (WinRAR not found, no project open) ends it with a message
// before any batch file is written or started.
TEST(FileLoop, AFolderThatIsNoPathEndsTheLoopBeforeAnythingIsWritten) {
  // A pointer to member picks each of the three folders in turn, and each run clears one of them.
  for (std::optional<core::Path> FileLoopSettings::*missing :
       {&FileLoopSettings::winrarFolder, &FileLoopSettings::projectFolder, &FileLoopSettings::workspaceFolder}) {
    RecordingLoop system;
    system.items = {"a.exe"};
    FileLoopSettings settings = kSettings;
    (settings.*missing).reset();
    FileLoop loop(settings, system, system);
    loop.start();
    EXPECT_FALSE(system.timerOn);
    EXPECT_TRUE(system.files.empty());
    // The first item is selected before the folders are checked, yet nothing is written.
    EXPECT_EQ(system.log, (std::vector<std::string>{"select 0",
                                                    "failure The files could not be packaged one by one: "
                                                    "WinRAR, the workspace or the project folder is not "
                                                    "known."}));
  }
}

TEST(FileLoop, ListsBeyondTheSixteenBitCounterAreRefusedAndEmptyListsDoNothing) {
  RecordingLoop system;
  // 32768 items is one more than a signed 16-bit counter can hold, so the list is refused.
  system.items.assign(32768, "a.exe");
  FileLoop loop(kSettings, system, system);
  EXPECT_FALSE(loop.start());
  EXPECT_EQ(system.log,
            (std::vector<std::string>{
                "failure The files could not be packaged one by one: the list holds more than 32767 files."}));
  system.items.resize(32767);
  system.log.clear();
  EXPECT_TRUE(loop.start());
  // 40000 ticks are more than the 32767 items need, so the timer must have stopped on its own.
  system.tick(loop, 40000);
  EXPECT_EQ(loop.fileCounter(), 32767);
  EXPECT_FALSE(system.timerOn);

  RecordingLoop none;
  FileLoop empty(kSettings, none, none);
  // An empty list returns false without logging anything.
  EXPECT_FALSE(empty.start());
  EXPECT_TRUE(none.log.empty());
}

}  // namespace
}  // namespace frontend
