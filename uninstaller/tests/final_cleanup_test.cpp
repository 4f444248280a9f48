#include "uninstaller/final_cleanup.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/formats/cleaner_batch.h"
#include "core/formats/shared_entries.h"
#include "uninstaller/tests/fake_ports.h"

namespace uninstaller {
namespace {

const std::string kShared = "C:\\ProgramData\\Velmora";
const std::string kRecord = kShared + "\\Notes.s";
// Each run's batch is named after its set-aside folder; one that set nothing aside takes attempt 0.
const std::string kBatch = "C:\\Temp\\Appcleaner.0.1.bat";
const std::string kInPlaceBatch = "C:\\Temp\\Appcleaner.0.0.bat";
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
  bool startBatch(const core::Path& batchFile) override {
    if (batchFails) return false;
    started.push_back(batchFile.text());
    return true;
  }
  bool batchFails = false;
};

// cmd's part of the clean-up on the stand-in, once uninstall.exe has ended: "rd /s /q" takes a
// folder whole, "rd" only an empty one, "del" the file.
void runBatch(test::FakeFiles& files, const std::string& batch) {
  std::istringstream lines(batch);
  for (std::string line; std::getline(lines, line);) {
    const size_t quote = line.find('"');
    if (quote == std::string::npos) continue;
    const core::Path path = *core::Path::from(line.substr(quote + 1, line.rfind('"') - quote - 1));
    if (line.starts_with("rd /s /q "))
      (void)files.removeFolder(path);
    else if (line.starts_with("rd "))
      (void)files.removeEmptyFolder(path);
    else if (line.starts_with("del "))
      (void)files.deleteFile(path);
  }
}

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
  std::string batch(const std::string& path = kBatch) { return files.files[path]; }

  core::FolderGuard guard{{.systemTrees = {"C:\\Windows"}, .folders = {"C:\\ProgramData", kShared}}};
  test::FakeFiles files;
  test::FakeRegistry registry;
  RecordedPrograms programs;
};

// The record and the shared files are set aside before the program ends, so the batch takes them
// whole and the shared data folder only once empty.
TEST_F(FinalCleanup, TheLastApplicationTakesTheSharedFolderAndEntriesAlong) {
  EXPECT_EQ(run().handedOver, (std::vector<core::Path>{*core::Path::from(kRecord), *core::Path::from(kShared)}));
  EXPECT_EQ(batch(),
            "ping localhost -n 2 > nul\r\n"
            "rd /s /q \"C:\\ProgramData\\Velmora\\Appcleaner.0.1\"\r\n"
            "rd \"C:\\ProgramData\\Velmora\"\r\n"
            "del \"C:\\Temp\\Appcleaner.0.1.bat\"\r\n");
  EXPECT_EQ(files.entries(*core::Path::from(kShared)), std::vector<std::string>{"Appcleaner.0.1"});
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
  EXPECT_EQ(batch(),
            "ping localhost -n 2 > nul\r\nrd /s /q \"" + kShared + "\\Appcleaner.0.1\"\r\ndel \"" + kBatch + "\"\r\n");
  EXPECT_TRUE(files.folderExists(*core::Path::from(kShared + "\\Appcleaner.0.1\\Notes.s")));
  EXPECT_TRUE(registry.deleted.empty());
  EXPECT_EQ(countApplicationRecords({"Notes.s", "Other.s", "a.S", "uninstall.exe", ".s"}), 3);
}

// A deployment tool installs as soon as the removal has ended, before the batch's pause is over:
// what that install makes stays, and what the removal left goes.
TEST_F(FinalCleanup, WhatAnInstallMakesOnceTheRemovalHasEndedOutlivesItsCleanUp) {
  const std::string earlier = kShared + "\\Appcleaner.0.1";  // an earlier run's, still to be removed by its batch
  const struct {
    const char* what;
    bool otherApplication;
    std::vector<std::string> madeFolders, madeFiles;
    std::vector<std::string> left;  // in the shared data folder once the batch has run; none: it is gone
  } cases[] = {
      {"the same application again beside another",
       true,
       {kRecord},
       {kRecord + "\\setupsettings.cfg"},
       {"Appcleaner.0.1", "Notes.s", "Other.s", "uninstall.exe"}},
      {"another application after the last one",
       false,
       {kShared + "\\Next.s"},
       {kShared + "\\uninstall.exe", kShared + "\\Next.s\\setupsettings.cfg"},
       {"Next.s", "uninstall.exe"}},
      {"nothing after the last one", false, {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    files = test::FakeFiles();
    files.folders = {kShared, kRecord};
    files.files[kShared + "\\uninstall.exe"] = files.files[kRecord + "\\setupsettings.cfg"] = "removed";
    if (c.otherApplication) {
      files.files[kShared + "\\Other.s"] = "other";
      files.files[earlier + "\\uninstall.exe"] = "earlier";
      files.folders.insert(earlier);
    }
    ASSERT_TRUE(run().started);
    for (const std::string& folder : c.madeFolders) files.folders.insert(folder);
    for (const std::string& file : c.madeFiles) files.files[file] = "made";
    runBatch(files, batch(c.otherApplication ? "C:\\Temp\\Appcleaner.0.2.bat" : kBatch));
    for (const std::string& file : c.madeFiles) EXPECT_EQ(files.files[file], "made") << file;
    if (c.left.empty()) {
      EXPECT_FALSE(files.folderExists(*core::Path::from(kShared)));
    } else {
      EXPECT_EQ(files.entries(*core::Path::from(kShared)), c.left);
    }
  }
}

// Where something cannot be moved aside, it is removed where it stands, as the clean-up always did.
TEST_F(FinalCleanup, WhatCannotBeSetAsideIsRemovedWhereItStands) {
  const std::string aside = kShared + "\\Appcleaner.0.1";
  files.failFoldersAt.insert(aside);
  (void)run();
  EXPECT_EQ(batch(kInPlaceBatch), "ping localhost -n 2 > nul\r\nrd /s /q \"" + kRecord + "\"\r\nrd /s /q \"" + kShared +
                                      "\"\r\ndel \"" + kInPlaceBatch + "\"\r\n");
  files = test::FakeFiles();
  files.folders = {kShared, kRecord};
  files.files[kShared + "\\uninstall.exe"] = "x";
  files.failCopiesTo.insert(aside + "\\uninstall.exe");
  (void)run();
  EXPECT_EQ(batch(), "ping localhost -n 2 > nul\r\nrd /s /q \"" + aside + "\"\r\nrd /s /q \"" + kShared +
                         "\"\r\ndel \"" + kBatch + "\"\r\n");
}

// A clean-up that does not start removes nothing: the record stays where a second run finds it.
TEST_F(FinalCleanup, ABatchThatDoesNotStartLeavesEverythingWhereItWas) {
  for (const bool unwritten : {true, false}) {
    SCOPED_TRACE(unwritten ? "not written" : "not started");
    files = test::FakeFiles();
    files.folders = {kShared, kRecord};
    files.files[kShared + "\\uninstall.exe"] = files.files[kRecord + "\\setupsettings.cfg"] = "x";
    const auto before = std::pair(files.folders, files.files);
    if (unwritten) files.failWritesTo.insert(kBatch);
    programs.batchFails = !unwritten;
    EXPECT_FALSE(run().started);
    files.files.erase(kBatch);
    EXPECT_EQ(std::pair(files.folders, files.files), before);
  }
}

TEST_F(FinalCleanup, ASingleRecordOfAnotherApplicationKeepsTheSharedFolder) {
  files.folders = {kShared, kShared + "\\Other.s"};
  (void)run();
  EXPECT_EQ(batch(kInPlaceBatch),
            "ping localhost -n 2 > nul\r\nrd /s /q \"" + kRecord + "\"\r\ndel \"" + kInPlaceBatch + "\"\r\n");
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
  EXPECT_EQ(programs.started, std::vector<std::string>{kInPlaceBatch}) << "the record was set aside by the first run";
  // The last application's removal sets the service's program aside with the shared entries.
  files = test::FakeFiles();
  files.folders = {kShared, kRecord};
  files.files[kShared + "\\zuvo.exe"] = "x";
  programs.started.clear();
  (void)run("Windows 7");
  EXPECT_EQ(programs.started,
            (std::vector<std::string>{"schtasks.exe /delete /tn \"Velmora Global Updater\" /F", kBatch}));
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
  EXPECT_EQ(core::batchQuoted(*core::Path::from("C:\\100%\\a&b^c")), "\"C:\\100%%\\a&b^c\"");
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
  EXPECT_EQ(batch(kInPlaceBatch), "ping localhost -n 2 > nul\r\nrd /s /q \"" + kShared + "\\Z\x81rich.s\"\r\ndel \"" +
                                      kInPlaceBatch + "\"\r\n");
  files.files.erase(kInPlaceBatch);
  programs.started.clear();
  const FinalCleanupResult unwritten = runWith(kShared + "\\Prices \x80.s");
  EXPECT_FALSE(unwritten.started);
  EXPECT_EQ(unwritten.handedOver, std::vector<core::Path>{*core::Path::from(kShared + "\\Prices \x80.s")});
  EXPECT_EQ(files.files.count(kInPlaceBatch), 0u);
  EXPECT_TRUE(programs.started.empty());
  // A record that is there is set aside first: its name no longer reaches cmd.
  files.folders.insert(kShared + "\\Prices \x80.s");
  EXPECT_TRUE(runWith(kShared + "\\Prices \x80.s").started);
  EXPECT_EQ(batch(),
            "ping localhost -n 2 > nul\r\nrd /s /q \"" + kShared + "\\Appcleaner.0.1\"\r\ndel \"" + kBatch + "\"\r\n");
}

TEST_F(FinalCleanup, ARecordFolderOutsideTheSharedFolderIsNotRemoved) {
  (void)run("Windows 7", "C:\\Windows");
  ASSERT_EQ(files.files.count(kInPlaceBatch), 1u);
  EXPECT_EQ(batch(kInPlaceBatch).find("Windows"), std::string::npos);
  EXPECT_EQ(batch(kInPlaceBatch).find("rd /s /q"), std::string::npos);
}

}  // namespace
}  // namespace uninstaller
