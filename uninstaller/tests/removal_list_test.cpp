// The removal's step list driven by its two faces over the same recording ports: the pages, from
// the Uninstall button to Exit, and the road without a person run the same steps, in the same
// order, with the same outcomes.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/formats/setup_record_file.h"
#include "core/services/registry.h"
#include "core/services/run_report.h"
#include "core/services/special_folder.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_session.h"
#include "tests/support/whole_files.h"
#include "uninstaller/main.h"
#include "uninstaller/quiet_removal.h"
#include "uninstaller/removal_list.h"
#include "uninstaller/services.h"
#include "uninstaller/tests/fake_ports.h"
#include "uninstaller/tests/record_fixture.h"

namespace uninstaller {
namespace {

using velmora::test::scriptedPrompts;

const std::string kAppPaths = "HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS\\";

// An application as its installer leaves it, on the recording ports: its folder with a program and
// a data file, a pack, a desktop shortcut, its settings key and application-data folder, its App
// Paths entry, an MSI product and its record. Its uninstall entry is the machine's own, where the
// record is opened; the removal takes it through the recording registry. The files are on the disk
// too, where the deletion guard judges them, but only the recording ports remove.
struct InstalledApplication {
  std::string app;
  std::string shared = core::GetSpecialFolder(35) + "Velmora";
  std::string recordFolder = shared + "\\" + app + ".s";
  std::string installFolder;
  std::string appData;
  test::FakeFiles files;
  test::FakeRegistry registry;
  test::RecordedPins pins;
  test::RecordedPrograms programs;

  explicit InstalledApplication(const std::string& name)
      : app(name),
        installFolder(velmora::test::scratchFolder("uninstaller-same-steps-" + name) + "\\" + name),
        appData(core::GetSpecialFolder(26) + name) {
    const std::string shortcut = installFolder + ".lnk";
    files.folders = {shared, recordFolder};
    for (const std::string& folder : {installFolder, installFolder + "\\data", installFolder + "\\extras", appData}) {
      CreateDirectoryA(folder.c_str(), nullptr);
      files.folders.insert(folder);
    }
    for (const std::string& file : {installFolder + "\\" + name + ".exe", installFolder + "\\data\\a.dat",
                                    installFolder + "\\extras\\b.dat", appData + "\\settings.ini", shortcut}) {
      velmora::test::writeWholeFile(file, "x");
      files.files[file] = "x";
    }
    auto record = test::completeRecord(name, "FULLDEL");
    record["setupsettings.cfg"] =
        core::formatSetupRecord({name, "n", std::nullopt, core::Path::from(shortcut), std::nullopt, "<>", name + ".exe",
                                 "FULLDEL", " 1 ", "", " 0 ", ""});
    // The second line is no key of the application's: the guard refuses it.
    record["registrylocations.cfg"] = "HKCU\\Software\\" + name + "\r\nHKLM\\SOFTWARE\\Microsoft\r\n";
    record["packages.cfg"] = "Extras\r\n<>\\extras\r\nThe extras.\r\n1\r\n0\r\n10\r\n1\r\n";
    record["msi.cfg"] = "{11111111-2222-3333-4444-555555555555}\r\n";
    record["placed.cfg"] = test::placedFolders({installFolder, installFolder + "\\data", installFolder + "\\extras"}) +
                           installFolder + "\\" + name + ".exe\r\n" + installFolder + "\\data\\a.dat\r\n" +
                           installFolder + "\\extras\\b.dat\r\n" + shortcut + "\r\n";
    for (const auto& [file, bytes] : record) files.files[recordFolder + "\\" + file] = bytes;
    registry.keys["HKCU\\Software\\" + name] = {};
    registry.keys[kAppPaths + name + ".exe"] = {{"", installFolder + "\\" + name + ".exe"}};
    EXPECT_TRUE(core::CreateRegistryKey(test::uninstallEntry(name)) &&
                core::SetRegistryString(test::uninstallEntry(name), "InstallLocation", installFolder));
  }
  ~InstalledApplication() {
    (void)DeleteRegistryKey(test::uninstallEntry(app));
    std::error_code ignored;
    std::filesystem::remove_all(appData, ignored);
    std::filesystem::remove_all(installFolder, ignored);
    std::filesystem::remove(installFolder + ".lnk", ignored);
  }
  Machine machine() { return {files, files, registry, pins, programs}; }
};

// A record as one line, to compare and to read in a failure.
std::string recordLine(const StepRecord& record) {
  static const char* const kResults[] = {"done", "skipped", "failed", "stopped"};
  std::string line = stepName(record.step) + (record.subject.empty() ? "" : " " + record.subject) + ": " +
                     kResults[static_cast<int>(record.result)];
  if (!record.why.empty()) line += " (" + record.why + ")";
  if (record.folder) line += "; folder " + record.folder->text();
  if (record.outcome.refused > 0) line += "; refused " + std::to_string(record.outcome.refused);
  if (record.outcome.leftOver) line += "; left over";
  for (const std::string& stays : record.outcome.stays.lines()) line += "; stays: " + stays;
  for (const Told& told : record.told) line += std::string(told.stays ? "; left: " : "; removed: ") + told.what;
  return line;
}

std::vector<std::string> recordLines(const std::vector<StepRecord>& records) {
  std::vector<std::string> lines;
  for (const StepRecord& record : records) lines.push_back(recordLine(record));
  return lines;
}

std::vector<std::string> stepNames(const std::vector<StepRecord>& records) {
  std::vector<std::string> names;
  for (const StepRecord& record : records) names.push_back(stepName(record.step));
  return names;
}

// The pages from the Uninstall button to Exit; the guard's message is answered once for each refusal.
std::vector<StepRecord> removeWithPages(InstalledApplication& installed, forms::TestSession& session, int refusals) {
  for (int refusal = 0; refusal < refusals; ++refusal) scriptedPrompts().answer(core::kAnswerOk);
  main window("-" + installed.app, installed.machine());
  window.Show();
  EXPECT_TRUE(window.loaded());
  window.Command1->raise(forms::Event::Click);
  test::runRemoval(window, session);
  EXPECT_TRUE(window.mainzone[kEndPage].Visible());
  window.Command1->raise(forms::Event::Click);  // Exit
  return window.removalRecords();
}

std::vector<StepRecord> removeWithoutPerson(InstalledApplication& installed) {
  core::NoRunReport report;
  std::vector<StepRecord> records;
  (void)removeQuietly("-" + installed.app, installed.machine(), report, &records);
  return records;
}

// The two roads over applications alike: what one records, the other does, step by step. An App
// Paths entry the registry refuses stays, a file held open keeps the record for a second run.
TEST(RemovalList, ThePagesAndTheQuietRoadRunTheSameStepsWithTheSameOutcomes) {
  forms::TestSession session;
  const std::vector<std::string> allSteps = {
      "registry settings", "application-data settings", "shortcuts",       "system entries", "pack",
      "MSI products",      "application files",         "uninstall entry", "final clean-up"};
  const struct Case {
    const char* name;
    bool appPathsRefused;
    bool fileHeld;
  } cases[] = {
      {"UninstallerSameStepsEntry", true, false},
      {"UninstallerSameStepsHeld", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto prepare = [&](InstalledApplication& installed) {
      if (c.appPathsRefused) installed.registry.refused[kAppPaths + installed.app + ".exe"] = ERROR_ACCESS_DENIED;
      if (c.fileHeld) installed.files.locked.insert(installed.installFolder + "\\data\\a.dat");
    };
    std::vector<StepRecord> withPages;
    std::vector<std::string> pagesRan;
    {
      InstalledApplication installed(c.name);
      prepare(installed);
      withPages = removeWithPages(installed, session, 1);
      pagesRan = installed.programs.ran;
    }
    std::vector<StepRecord> withoutPerson;
    std::vector<std::string> quietRan;
    {
      InstalledApplication installed(c.name);
      prepare(installed);
      withoutPerson = removeWithoutPerson(installed);
      quietRan = installed.programs.ran;
    }

    EXPECT_EQ(stepNames(withPages), allSteps);
    EXPECT_EQ(recordLines(withPages), recordLines(withoutPerson));
    EXPECT_EQ(pagesRan, quietRan);
  }
}

}  // namespace
}  // namespace uninstaller
