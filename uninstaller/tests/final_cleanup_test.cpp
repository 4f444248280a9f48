#include "uninstaller/final_cleanup.h"

#include <gtest/gtest.h>

#include "core/formats/shared_entries.h"
#include "uninstaller/tests/fake_ports.h"

namespace uninstaller {
namespace {

const std::string kShared = "C:\\ProgramData\\Velmora";
const std::string kRecord = kShared + "\\Notes.s";
const std::string kBatch = "C:\\Temp\\Appcleaner.bat";
const std::string kSharedEntry = core::kSharedUninstallerKey;
const std::string kUpdateEntry = core::kUpdateServiceKey;

class RecordedPrograms final : public OutsidePrograms {
 public:
  std::vector<std::string> started;
  core::ShellAndWaitResult runToolAndWait(const std::string& tool, const std::string& parameters) override {
    started.push_back("wait " + tool + " " + parameters);
    return {core::WaitStatus::Ended, 0};
  }
  bool startTool(const std::string& tool, const std::string& parameters) override {
    started.push_back(tool + (parameters.empty() ? "" : " " + parameters));
    return true;
  }
  bool startBatch(const std::string& folder, const std::string& name) override {
    started.push_back(folder + "\\" + name);
    return true;
  }
};

class FinalCleanup : public ::testing::Test {
 protected:
  FinalCleanup() {
    files.folders = {kShared, kRecord};
    files.files[kShared + "\\uninstall.exe"] = "x";
  }
  void run(const std::string& windowsVersion = "Windows 7", const std::string& record = kRecord,
           bool keepRecord = false) {
    (void)finalCleanup({"Notes", record, kShared, "C:\\ProgramData\\", "C:\\Temp", windowsVersion, keepRecord, guard},
                       {files, files, registry, programs});
  }
  std::string batch() { return files.files[kBatch]; }

  core::FolderGuard guard{{.systemTrees = {"C:\\Windows"}, .folders = {"C:\\ProgramData", kShared}}};
  test::FakeFiles files;
  test::FakeRegistry registry;
  RecordedPrograms programs;
};

TEST_F(FinalCleanup, TheLastApplicationTakesTheSharedFolderAndEntriesAlong) {
  run();
  EXPECT_EQ(batch(),
            "ping localhost -n 2 > nul\r\n"
            "rd /s /q \"C:\\ProgramData\\Velmora\\Notes.s\"\r\n"
            "rd /s /q \"C:\\ProgramData\\Velmora\"\r\n"
            "del \"C:\\Temp\\Appcleaner.bat\"\r\n");
  EXPECT_EQ(registry.deleted,
            (std::vector<std::string>{kSharedEntry + "!DisplayName", kSharedEntry + "!DisplayVersion", kSharedEntry,
                                      kUpdateEntry + "!DisplayName", kUpdateEntry + "!DisplayVersion", kUpdateEntry}));
  EXPECT_EQ(programs.started, std::vector<std::string>{kBatch});
}

TEST_F(FinalCleanup, WithAnotherRecordOnlyThisOneGoes) {
  files.files[kShared + "\\Other.s"] = "";  // a file counts as a record too
  run();
  EXPECT_EQ(batch(), "ping localhost -n 2 > nul\r\nrd /s /q \"" + kRecord + "\"\r\ndel \"" + kBatch + "\"\r\n");
  EXPECT_TRUE(registry.deleted.empty());
  EXPECT_EQ(countApplicationRecords({"Notes.s", "Other.s", "a.S", "uninstall.exe", ".s"}), 3);
}

TEST_F(FinalCleanup, ASingleRecordOfAnotherApplicationKeepsTheSharedFolder) {
  files.folders = {kShared, kShared + "\\Other.s"};
  run();
  EXPECT_EQ(batch(), "ping localhost -n 2 > nul\r\nrd /s /q \"" + kRecord + "\"\r\ndel \"" + kBatch + "\"\r\n");
  EXPECT_TRUE(registry.deleted.empty());
}

TEST_F(FinalCleanup, TheUpdateServiceStartupGoesOnEveryUninstallWhileItIsPresent) {
  files.files[kShared + "\\Other.s"] = "";
  files.files[kShared + "\\zuvo.exe"] = "x";
  run("Windows 7");
  EXPECT_EQ(programs.started,
            (std::vector<std::string>{"schtasks.exe /delete /tn \"Velmora Global Updater\" /F", kBatch}));
  programs.started.clear();
  run("Windows XP");
  EXPECT_EQ(registry.deleted, (std::vector<std::string>{"HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN!"
                                                        "Velmora Global Updater"}));
  EXPECT_EQ(programs.started, std::vector<std::string>{kBatch});
}

TEST_F(FinalCleanup, ARecordKeptForASecondRunStaysWithTheSharedEntries) {
  files.files[kShared + "\\zuvo.exe"] = "x";
  run("Windows XP", kRecord, true);
  EXPECT_EQ(files.files.count(kBatch), 0u);
  EXPECT_TRUE(programs.started.empty());
  EXPECT_EQ(registry.deleted, (std::vector<std::string>{"HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN!"
                                                        "Velmora Global Updater"}));
}

TEST_F(FinalCleanup, BatchLinesHoldTheirPathsAsTheyStand) {
  EXPECT_EQ(batchQuoted("C:\\100%\\a&b^c"), "\"C:\\100%%\\a&b^c\"");
  EXPECT_FALSE(batchQuoted("C:\\a\" & del C:\\x"));
  EXPECT_FALSE(batchQuoted("C:\\a\r\ndel x"));
  EXPECT_FALSE(batchQuoted(""));
  EXPECT_FALSE(appCleanerBatch({kRecord}, "C:\\T\"emp\\Appcleaner.bat"));
}

TEST_F(FinalCleanup, ARecordFolderOutsideTheSharedFolderIsNotRemoved) {
  run("Windows 7", "C:\\Windows");
  EXPECT_EQ(batch().find("Windows"), std::string::npos);
  EXPECT_EQ(batch().find("rd /s /q"), std::string::npos);
}

}  // namespace
}  // namespace uninstaller
