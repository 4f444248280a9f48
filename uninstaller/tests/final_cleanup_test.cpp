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
  core::ShellAndWaitResult runToolAndWait(core::FixedName tool, const std::string& parameters) override {
    started.push_back("wait " + std::string(tool.text()) + " " + parameters);
    return {core::WaitStatus::Ended, 0};
  }
  bool startTool(core::FixedName tool, const std::string& parameters) override {
    started.push_back(std::string(tool.text()) + (parameters.empty() ? "" : " " + parameters));
    return true;
  }
  bool startBatch(const core::Path& folder, core::FixedName name) override {
    started.push_back((folder / name).text());
    return true;
  }
};

class FinalCleanup : public ::testing::Test {
 protected:
  FinalCleanup() {
    files.folders = {kShared, kRecord};
    files.files[kShared + "\\uninstall.exe"] = "x";
  }
  FinalCleanupResult run(const std::string& windowsVersion = "Windows 7", const std::string& record = kRecord,
                         bool keepRecord = false, const std::string& temp = "C:\\Temp") {
    return finalCleanup(
        {"Notes", *core::Path::from(record), *core::Path::from(kShared), core::Path::from("C:\\ProgramData\\"),
         core::Path::from(temp), windowsVersion, keepRecord, guard},
        {files, files, registry, programs});
  }
  std::string batch() { return files.files[kBatch]; }

  core::FolderGuard guard{{.systemTrees = {"C:\\Windows"}, .folders = {"C:\\ProgramData", kShared}}};
  test::FakeFiles files;
  test::FakeRegistry registry;
  RecordedPrograms programs;
};

TEST_F(FinalCleanup, TheLastApplicationTakesTheSharedFolderAndEntriesAlong) {
  (void)run();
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

// Without a temporary folder the batch has nowhere to go: none is written at the drive's root,
// and the folders stay for want of the clean-up.
TEST_F(FinalCleanup, WithoutATemporaryFolderNoBatchIsWrittenOrStarted) {
  const FinalCleanupResult result = run("Windows 7", kRecord, false, "");
  EXPECT_FALSE(result.started);
  EXPECT_FALSE(files.files.count("\\Appcleaner.bat") || files.files.count(kBatch));
  EXPECT_TRUE(programs.started.empty());
}

TEST_F(FinalCleanup, WithAnotherRecordOnlyThisOneGoes) {
  files.files[kShared + "\\Other.s"] = "";  // a file counts as a record too
  (void)run();
  EXPECT_EQ(batch(), "ping localhost -n 2 > nul\r\nrd /s /q \"" + kRecord + "\"\r\ndel \"" + kBatch + "\"\r\n");
  EXPECT_TRUE(registry.deleted.empty());
  EXPECT_EQ(countApplicationRecords({"Notes.s", "Other.s", "a.S", "uninstall.exe", ".s"}), 3);
}

TEST_F(FinalCleanup, ASingleRecordOfAnotherApplicationKeepsTheSharedFolder) {
  files.folders = {kShared, kShared + "\\Other.s"};
  (void)run();
  EXPECT_EQ(batch(), "ping localhost -n 2 > nul\r\nrd /s /q \"" + kRecord + "\"\r\ndel \"" + kBatch + "\"\r\n");
  EXPECT_TRUE(registry.deleted.empty());
}

TEST_F(FinalCleanup, TheUpdateServiceStartupGoesOnEveryUninstallWhileItIsPresent) {
  files.files[kShared + "\\Other.s"] = "";
  files.files[kShared + "\\zuvo.exe"] = "x";
  (void)run("Windows 7");
  EXPECT_EQ(programs.started,
            (std::vector<std::string>{"schtasks.exe /delete /tn \"Velmora Global Updater\" /F", kBatch}));
  programs.started.clear();
  (void)run("Windows XP");
  EXPECT_EQ(registry.deleted, (std::vector<std::string>{"HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN!"
                                                        "Velmora Global Updater"}));
  EXPECT_EQ(programs.started, std::vector<std::string>{kBatch});
}

TEST_F(FinalCleanup, ARecordKeptForASecondRunStaysWithTheSharedEntries) {
  files.files[kShared + "\\zuvo.exe"] = "x";
  (void)run("Windows XP", kRecord, true);
  EXPECT_EQ(files.files.count(kBatch), 0u);
  EXPECT_TRUE(programs.started.empty());
  EXPECT_EQ(registry.deleted, (std::vector<std::string>{"HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN!"
                                                        "Velmora Global Updater"}));
}

// A text that would end its quote or its line never becomes a path, so it never reaches a batch line.
TEST_F(FinalCleanup, BatchLinesHoldTheirPathsAsTheyStand) {
  EXPECT_EQ(batchQuoted(*core::Path::from("C:\\100%\\a&b^c")), "\"C:\\100%%\\a&b^c\"");
  EXPECT_FALSE(core::Path::from("C:\\a\" & del C:\\x"));
  EXPECT_FALSE(core::Path::from("C:\\a\r\ndel x"));
  EXPECT_FALSE(core::Path::from(""));
}

// cmd reads the batch in another code page than the paths came in: the batch holds the text in
// that one, and a path it cannot hold there is not written for cmd to read as another folder.
TEST_F(FinalCleanup, TheBatchIsWrittenInTheCodePageCmdReadsOrNotAtAll) {
  const auto inCmdsCodePage = [](std::string_view text) -> std::optional<std::string> {
    if (text.find('\x80') != std::string_view::npos) return std::nullopt;
    std::string converted(text);
    for (char& c : converted)
      if (c == '\xFC') c = '\x81';  // "ü" of code page 1252 in code page 437
    return converted;
  };
  const auto runWith = [&](const std::string& record) {
    return finalCleanup(
        {"Notes", *core::Path::from(record), *core::Path::from(kShared), core::Path::from("C:\\ProgramData\\"),
         core::Path::from("C:\\Temp"), "Windows 7", false, guard, inCmdsCodePage},
        {files, files, registry, programs});
  };
  files.folders.insert(kShared + "\\Other.s");
  EXPECT_TRUE(runWith(kShared + "\\Z\xFCrich.s").started);
  EXPECT_EQ(batch(),
            "ping localhost -n 2 > nul\r\nrd /s /q \"" + kShared + "\\Z\x81rich.s\"\r\ndel \"" + kBatch + "\"\r\n");
  files.files.erase(kBatch);
  programs.started.clear();
  const FinalCleanupResult unwritten = runWith(kShared + "\\Prices \x80.s");
  EXPECT_FALSE(unwritten.started);
  EXPECT_EQ(unwritten.handedOver, std::vector<core::Path>{*core::Path::from(kShared + "\\Prices \x80.s")});
  EXPECT_EQ(files.files.count(kBatch), 0u);
  EXPECT_TRUE(programs.started.empty());
}

TEST_F(FinalCleanup, ARecordFolderOutsideTheSharedFolderIsNotRemoved) {
  (void)run("Windows 7", "C:\\Windows");
  EXPECT_EQ(batch().find("Windows"), std::string::npos);
  EXPECT_EQ(batch().find("rd /s /q"), std::string::npos);
}

}  // namespace
}  // namespace uninstaller
