// The record folders an install stopped before its entry leaves: the next install clears those
// that nothing leads to and that name nothing placed, and keeps every other and every file no
// install writes. And what a removal stopped before its clean-up leaves: the next install finishes
// what it can tell for a removal's own, and keeps the rest.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "core/formats/setup_record_file.h"
#include "installer/setup_record.h"
#include "installer/stopped_records.h"
#include "installer/tests/fake_engine.h"

namespace installer {
namespace {

constexpr char kShared[] = "C:\\ProgramData\\Velmora";

std::string recordOf(const char* state) {
  core::SetupRecord record;
  record.appName = "App";
  record.installState = state;
  return core::formatSetupRecord(record);
}

TEST(UnreachableRecords, OnlyAFolderNothingLeadsToThatNamesNothingPlacedGoes) {
  const struct Case {
    const char* name;
    bool entry;
    const char* record;  // nullptr: none written yet
    const char* placed;  // nullptr: none written yet
    bool subfolder;
    bool goes;
    const char* foreign = nullptr;  // a file no install writes there
    const char* placing = nullptr;  // a record file cut short under its placing name
  } cases[] = {
      {"made, nothing written", false, nullptr, nullptr, false, true},
      {"journal opened", false, core::kInstallIncomplete, "", false, true},
      {"entry written", true, core::kInstallIncomplete, "", false, false},
      {"something placed", false, core::kInstallIncomplete, "C:\\Apps\\App\\app.exe\r\n", false, false},
      {"complete, clean-up to come", false, core::kInstallComplete, "", false, false},
      {"a folder inside", false, core::kInstallIncomplete, "", true, false},
      {"another's file inside", false, core::kInstallIncomplete, "", false, false, "keep.txt"},
      {"a placing look-alike inside", false, core::kInstallIncomplete, "", false, false, "vlm12345.tmp"},
      {"killed while writing a record file", false, core::kInstallIncomplete, "", false, true, nullptr, "vlm1A2B.tmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::MemoryFiles files;
    test::MemoryRegistry registry;
    const std::string record = std::string(kShared) + "\\App.s";
    files.folders = {"C:", "C:\\ProgramData", kShared, record, std::string(kShared) + "\\Other.s"};
    files.files[std::string(kShared) + "\\uninstall.exe"] = "MZ";
    files.files[std::string(kShared) + "\\Other.s\\setupsettings.cfg"] = recordOf(core::kInstallComplete);
    if (c.record) files.files[record + "\\setupsettings.cfg"] = recordOf(c.record);
    if (c.placed) files.files[record + "\\placed.cfg"] = c.placed;
    files.files[record + "\\logo.png"] = "a logo";
    if (c.subfolder) files.folders.insert(record + "\\inside");
    if (c.foreign) files.files[record + "\\" + c.foreign] = "the user's";
    if (c.placing) files.files[record + "\\" + c.placing] = "half a record";
    if (c.entry) registry.keys[std::string(kUninstallRoot) + "App"] = {};
    clearUnreachableRecords(files, registry, {}, *core::Path::from(kShared), std::nullopt);
    EXPECT_EQ(files.folders.count(record), c.goes ? 0u : 1u);
    // Judged as the others, but only the files an install writes go.
    EXPECT_EQ(files.files.count(record + "\\logo.png"), c.goes || c.foreign ? 0u : 1u);
    if (c.foreign) {
      EXPECT_EQ(files.files.count(record + "\\setupsettings.cfg"), 0u);
      EXPECT_EQ(files.files[record + "\\" + c.foreign], "the user's");
    }
    EXPECT_EQ(files.files.count(std::string(kShared) + "\\Other.s\\setupsettings.cfg"), 1u);
    EXPECT_EQ(files.files.count(std::string(kShared) + "\\uninstall.exe"), 1u);
  }
}

// A removal stopped after its entry went (the record marked), after it set aside what its batch
// removes, or after it wrote its batch: each leftover goes only when its name, its mark or its
// text shows it is a removal's; a look-alike of each stays.
TEST(StoppedRemovals, WhatAStoppedRemovalLeftIsFinishedAndNothingElse) {
  test::MemoryFiles files;
  test::MemoryRegistry registry;
  const std::string shared = kShared;
  const std::string temp = "C:\\Temp";
  files.folders = {"C:", "C:\\ProgramData", kShared, temp};
  const auto folderWith = [&](const std::string& folder, const std::map<std::string, std::string>& inside) {
    files.folders.insert(folder);
    for (const auto& [name, bytes] : inside) files.files[folder + "\\" + name] = bytes;
  };
  // A removed application's record, marked, its entry gone; and one whose entry came back.
  folderWith(shared + "\\Gone.s", {{"setupsettings.cfg", recordOf(core::kInstallComplete)},
                                   {"placed.cfg", "C:\\Apps\\Gone\\a.exe\r\n"},
                                   {"removal.cfg", ""},
                                   {"keep.txt", "the user's"}});
  folderWith(shared + "\\Back.s", {{"setupsettings.cfg", recordOf(core::kInstallComplete)}, {"removal.cfg", ""}});
  registry.keys[std::string(kUninstallRoot) + "Back"] = {};
  // Complete without an entry but unmarked: nothing shows a removal took it.
  folderWith(shared + "\\Unmarked.s", {{"setupsettings.cfg", recordOf(core::kInstallComplete)}});
  // Set-aside folders: marked with the record inside, unmarked and empty, unmarked with a file.
  folderWith(shared + "\\Appcleaner.12.1", {{"set aside.cfg", ""}});
  folderWith(shared + "\\Appcleaner.12.1\\Old.s", {{"setupsettings.cfg", "x"}});
  folderWith(shared + "\\Appcleaner.13.1", {});
  folderWith(shared + "\\Appcleaner.14.1", {{"notes.txt", "the user's"}});
  folderWith(shared + "\\Appcleaner.x.1", {{"set aside.cfg", ""}});
  const std::string ours = "ping localhost -n 2 > nul\r\nrd /s /q \"" + shared + "\\Appcleaner.12.1\"\r\nrd \"" +
                           shared + "\"\r\ndel \"" + temp + "\\Appcleaner.12.1.bat\"\r\n";
  files.files[temp + "\\Appcleaner.12.1.bat"] = ours;
  files.files[temp + "\\Appcleaner.13.1.bat"] = ours;  // deletes another file at its end
  files.files[temp + "\\Appcleaner.15.1.bat"] = "ping localhost -n 2 > nul\r\ndel C:\\x\r\n";
  files.files[temp + "\\Appcleaner.bat"] = ours;

  clearUnreachableRecords(files, registry, {}, *core::Path::from(kShared), core::Path::from(temp));

  const std::pair<std::string, bool> stays[] = {
      {shared + "\\Gone.s\\setupsettings.cfg", false},
      {shared + "\\Gone.s\\placed.cfg", false},
      {shared + "\\Gone.s\\removal.cfg", false},
      {shared + "\\Gone.s\\keep.txt", true},
      {shared + "\\Back.s\\setupsettings.cfg", true},
      {shared + "\\Unmarked.s\\setupsettings.cfg", true},
      {shared + "\\Appcleaner.12.1\\Old.s\\setupsettings.cfg", false},
      {shared + "\\Appcleaner.14.1\\notes.txt", true},
      {shared + "\\Appcleaner.x.1\\set aside.cfg", true},
      {temp + "\\Appcleaner.12.1.bat", false},
      {temp + "\\Appcleaner.13.1.bat", true},
      {temp + "\\Appcleaner.15.1.bat", true},
      {temp + "\\Appcleaner.bat", true},
  };
  for (const auto& [file, kept] : stays) EXPECT_EQ(files.files.count(file), kept ? 1u : 0u) << file;
  EXPECT_EQ(files.folders.count(shared + "\\Appcleaner.12.1"), 0u);
  EXPECT_EQ(files.folders.count(shared + "\\Appcleaner.13.1"), 0u);
}

}  // namespace
}  // namespace installer
