// The removal's step list driven by its two faces over the same recording ports: the pages, from
// the Uninstall button to Exit, and the road without a person run the same steps, in the same
// order, with the same outcomes.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/setup_record_file.h"
#include "core/services/registry.h"
#include "core/services/run_report.h"
#include "core/services/special_folder.h"
#include "tests/support/program_image.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_session.h"
#include "tests/support/whole_files.h"
#include "uninstaller/main.h"
#include "uninstaller/progress_window.h"
#include "uninstaller/quiet_removal.h"
#include "uninstaller/removal_ending.h"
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

using WindowLook = std::function<void(main& window)>;

// The pages from the Uninstall button to Exit; the guard's message is answered once for each
// refusal. The window is looked at on its end page, and once Exit was pressed.
std::vector<StepRecord> removeWithPages(InstalledApplication& installed, forms::TestSession& session, int refusals,
                                        const WindowLook& atEndPage = {}, const WindowLook& afterExit = {}) {
  for (int refusal = 0; refusal < refusals; ++refusal) scriptedPrompts().answer(core::kAnswerOk);
  main window("-" + installed.app, installed.machine());
  window.Show();
  EXPECT_TRUE(window.loaded());
  window.Command1->raise(forms::Event::Click);
  test::runRemoval(window, session);
  EXPECT_TRUE(window.mainzone[kEndPage].Visible());
  if (atEndPage) atEndPage(window);
  window.Command1->raise(forms::Event::Click);  // Exit
  if (afterExit) afterExit(window);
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

// The report's lines as written.
class ReportLines final : public core::RunReport {
 public:
  std::vector<std::string> lines;
  void add(core::ReportedStep step, std::string_view what) override { lines.push_back(core::reportLine(step, what)); }
};

// How one face ended a removal: its exit code, end page line (the pages' own, or the one the
// ending tells for a run without pages), its report's last line, and whether the uninstall entry and
// the record went.
struct FaceEnding {
  int exitCode = -1;
  std::string endPageLine;
  std::string endedLine;
  bool entryGone = false;
  bool recordGone = false;
  bool operator==(const FaceEnding&) const = default;
};

std::ostream& operator<<(std::ostream& out, const FaceEnding& ending) {
  return out << ending.exitCode << " | " << ending.endPageLine << " | " << ending.endedLine
             << " | entry gone: " << ending.entryGone << " | record gone: " << ending.recordGone;
}

FaceEnding whatWentOf(InstalledApplication& installed, FaceEnding ending) {
  const std::string entry = "UNINSTALL\\" + installed.app;
  const auto& deleted = installed.registry.deleted;
  ending.entryGone =
      std::any_of(deleted.begin(), deleted.end(), [&](const std::string& key) { return key.ends_with(entry); });
  const auto& ran = installed.programs.ran;
  ending.recordGone =
      std::any_of(ran.begin(), ran.end(), [](const std::string& run) { return run.starts_with("batch "); });
  return ending;
}

FaceEnding endedWithPages(InstalledApplication& installed, forms::TestSession& session, int refusals) {
  FaceEnding ending;
  (void)removeWithPages(
      installed, session, refusals, [&](main& window) { ending.endPageLine = window.Label15->Caption(); },
      [&](main& window) {
        ReportLines report;
        window.tellRun(report);
        ending.exitCode = window.exitCode();
        ending.endedLine = report.lines.back();
      });
  return whatWentOf(installed, ending);
}

FaceEnding endedWithoutPages(InstalledApplication& installed, RemovalDisplay* display) {
  ReportLines report;
  std::vector<StepRecord> records;
  const int exitCode = removeQuietly("-" + installed.app, installed.machine(), report, &records, display);
  const auto files = std::find_if(records.begin(), records.end(), [](const StepRecord& record) {
    return record.step == RemovalStep::applicationFiles;
  });
  const core::Path folder = files != records.end() && files->folder ? *files->folder : core::Path::from("C:\\").value();
  return whatWentOf(installed,
                    {exitCode, removalEnding(records).endPageLine(installed.app, folder), report.lines.back()});
}

// An application registered at the folder that holds another's install folder, for as long as it lives.
class RegisteredAbove {
 public:
  RegisteredAbove(const std::string& name, const std::string& folder) : entry_(test::uninstallEntry(name)) {
    EXPECT_TRUE(core::CreateRegistryKey(entry_) && core::SetRegistryString(entry_, "InstallLocation", folder));
  }
  ~RegisteredAbove() { (void)DeleteRegistryKey(entry_); }
  RegisteredAbove(const RegisteredAbove&) = delete;
  RegisteredAbove& operator=(const RegisteredAbove&) = delete;

 private:
  std::string entry_;
};

// One ending for each outcome, whichever face ran the removal: the pages, the quiet and the passive
// runs end with the same code, the same end page line and "ended:" line, and take the uninstall
// entry and the record exactly when nothing the install placed stays. What stays that the install
// did not place (a user's file, a program it did not place) is told and lets them go; a shortcut
// that cannot be deleted, or the application's files inside another application's folder, keep
// them for a second run. A registry place the guard refused is none of the application's: told in
// its message and the report, it ends the run with 9 and lets them go.
TEST(RemovalList, ThePagesTheQuietAndThePassiveRunsEndAlikeForEveryOutcome) {
  forms::TestSession session;
  const std::string successful = " was successfuly uninstalled from: ";
  const std::string uninstalled = " was uninstalled from: ";
  const std::string keptForASecondRun = " was uninstalled, but some of its files could not be removed from: ";
  const struct Case {
    const char* name;
    int refusals;     // the guard's refusals of the record's registry lines
    bool fileByFile;  // cleanItAll 0: a folder holding what the install did not place stays
    int exitCode;
    std::string head;  // how the end page line starts after the application's name
    std::string told;  // a sentence of it on what stays, "%i" for the install folder
    bool entryAndRecordGo;
  } cases[] = {
      {"UninstallerEndingAllGone", 0, false, 0, successful, "", true},
      {"UninstallerEndingUserFile", 0, true, 9, uninstalled,
       "%i stays: it holds what the install did not place there (notes.txt).", true},
      {"UninstallerEndingShortcutHeld", 0, false, 9, keptForASecondRun, "%i.lnk stays: it could not be removed (",
       false},
      {"UninstallerEndingUnplacedProgram", 0, false, 9, uninstalled,
       "%i\\plugins stays: it holds programs the install did not place (tool.exe).", true},
      {"UninstallerEndingOtherAbove", 0, false, 9, keptForASecondRun,
       " stays, with the application's files in it: another application is installed there", false},
      {"UninstallerEndingRefused", 1, false, 9, successful, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string installFolder;
    const auto prepare = [&](InstalledApplication& installed) {
      installFolder = installed.installFolder;
      const std::string recordFolder = installed.recordFolder;
      if (c.refusals == 0)
        installed.files.files[recordFolder + "\\registrylocations.cfg"] = "HKCU\\Software\\" + installed.app + "\r\n";
      if (c.fileByFile) {
        std::string& settings = installed.files.files[recordFolder + "\\setupsettings.cfg"];
        settings.replace(settings.find(" 1 "), 3, " 0 ");
        installed.files.files[installFolder + "\\notes.txt"] = "the user's";
      }
      if (c.name == std::string("UninstallerEndingShortcutHeld")) installed.files.locked.insert(installFolder + ".lnk");
      if (c.name == std::string("UninstallerEndingUnplacedProgram")) {
        installed.files.folders.insert(installFolder + "\\plugins");
        installed.files.files[installFolder + "\\plugins\\tool.exe"] = velmora::test::programImage();
        installed.files.files[installFolder + "\\plugins\\cache.js"] = "var cached = 1;";
      }
    };
    const bool above = c.name == std::string("UninstallerEndingOtherAbove");
    const auto registeredAbove = [&](InstalledApplication& installed) {
      return above ? std::make_unique<RegisteredAbove>(std::string(c.name) + "Neighbour",
                                                       core::Path::from(installed.installFolder)->parent()->text())
                   : nullptr;
    };
    std::vector<FaceEnding> endings;
    for (const char* face : {"pages", "quiet", "passive"}) {
      SCOPED_TRACE(face);
      InstalledApplication installed(c.name);
      prepare(installed);
      const auto neighbour = registeredAbove(installed);
      if (face == std::string("pages")) {
        endings.push_back(endedWithPages(installed, session, c.refusals));
      } else if (face == std::string("quiet")) {
        endings.push_back(endedWithoutPages(installed, nullptr));
      } else {
        progressWindow window;
        endings.push_back(endedWithoutPages(installed, &window));
      }
    }
    std::string told = c.told;
    if (const auto at = told.find("%i"); at != std::string::npos) told.replace(at, 2, installFolder);
    const FaceEnding& pages = endings.front();
    EXPECT_EQ(pages.exitCode, c.exitCode) << pages;
    EXPECT_EQ(pages.endPageLine.find(std::string(c.name) + c.head), 0u) << pages;
    EXPECT_NE(pages.endPageLine.find(told), std::string::npos) << pages;
    EXPECT_EQ(pages.endedLine.find("ended: " + std::to_string(c.exitCode) + " "), 0u) << pages;
    EXPECT_EQ(pages.entryGone, c.entryAndRecordGo) << pages;
    EXPECT_EQ(pages.recordGone, c.entryAndRecordGo) << pages;
    EXPECT_EQ(endings[1], pages) << "quiet";
    EXPECT_EQ(endings[2], pages) << "passive";
  }
}

}  // namespace
}  // namespace uninstaller
