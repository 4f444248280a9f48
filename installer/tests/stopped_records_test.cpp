// The record folders an install stopped before its entry leaves: the next install clears those
// that nothing leads to and that name nothing placed, and keeps every other.
#include <gtest/gtest.h>

#include <string>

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
  } cases[] = {
      {"made, nothing written", false, nullptr, nullptr, false, true},
      {"journal opened", false, core::kInstallIncomplete, "", false, true},
      {"entry written", true, core::kInstallIncomplete, "", false, false},
      {"something placed", false, core::kInstallIncomplete, "C:\\Apps\\App\\app.exe\r\n", false, false},
      {"complete, clean-up to come", false, core::kInstallComplete, "", false, false},
      {"a folder inside", false, core::kInstallIncomplete, "", true, false},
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
    if (c.entry) registry.keys[std::string(kUninstallRoot) + "App"] = {};
    clearUnreachableRecords(files, registry, *core::Path::from(kShared));
    EXPECT_EQ(files.folders.count(record), c.goes ? 0u : 1u);
    EXPECT_EQ(files.files.count(record + "\\logo.png"), c.goes ? 0u : 1u);
    EXPECT_EQ(files.files.count(std::string(kShared) + "\\Other.s\\setupsettings.cfg"), 1u);
    EXPECT_EQ(files.files.count(std::string(kShared) + "\\uninstall.exe"), 1u);
  }
}

}  // namespace
}  // namespace installer
