// Each road of the installer ends a run alike for the same outcome: the pages, /quiet and /passive
// read one ending (exit code, end page line, the report's "ended:" line) from what the steps told.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/dialogs/prompts.h"
#include "core/dialogs/unattended_prompts.h"
#include "core/formats/exit_codes.h"
#include "installer/main.h"
#include "installer/quiet_install.h"
#include "installer/tests/stand_in_install.h"
#include "tests/support/whole_files.h"

namespace installer {
namespace {

namespace codes = core::exit_codes;
namespace fs = std::filesystem;

enum class Road { pages, quiet, passive };

// Presses what a person presses to install and close; a run that ends on the way ends there.
void pressThrough(main& form) {
  form.load();
  if (!form.Command1->Enabled()) return;
  form.Command1_Click();  // Install
  if (form.Command1->Caption() != "Finish") return;
  form.Command1_Click();  // the end page
  form.Command2_Click();  // Close
}

test::StandInRun runBy(Road road, test::StandInPackage package, InstallSwitches switches) {
  // Every question is answered with its safe button, as a run without a person answers it.
  core::Prompts& scripted = core::prompts();
  core::UnattendedPrompts prompts([](const std::string&) {});
  core::setPrompts(&prompts);
  package.name += road == Road::pages ? "-pages" : road == Road::quiet ? "-quiet" : "-passive";
  switches.quiet = road == Road::quiet;
  switches.passive = road == Road::passive;
  test::StandInRun run = test::runOnStandIn(package, [&](main& form) {
    if (road == Road::pages) return pressThrough(form);
    form.session().runUnattended(switches);
    if (road == Road::quiet)
      form.loadWithoutWindows();
    else
      form.load();
  });
  core::setPrompts(&scripted);
  return run;
}

void addLicense(core::InstallerSettings&, const std::string& root) {
  velmora::test::writeWholeFile(root + "\\slicense.txt", "Terms\r\n");
}

// A file of the record's name where the record folder goes: nothing can be registered.
void blockTheRecordFolder(core::InstallerSettings& settings, const std::string& root) {
  fs::create_directories(root + "\\common\\Velmora");
  velmora::test::writeWholeFile(root + "\\common\\Velmora\\" + settings.appName + ".s", "in the way");
}

// An earlier version installed in the folder, its program held open: the update places every file
// but that one.
std::shared_ptr<void> holdTheEarlierProgram(test::FakeMachine& machine, const std::string& folder) {
  machine.entry.installLocation = folder;
  machine.entry.installLocationExists = true;
  machine.entry.displayVersion = "0.1";
  fs::create_directories(folder);
  velmora::test::writeWholeFile(folder + "\\app.exe", "MZ earlier");
  HANDLE held = CreateFileA((folder + "\\app.exe").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(held, INVALID_HANDLE_VALUE);
  return std::shared_ptr<void>(held, CloseHandle);
}

TEST(SameEnding, EveryRoadEndsAnOutcomeWithOneCodeEndPageAndReportLine) {
  struct Case {
    const char* name;
    void (*shape)(core::InstallerSettings&, const std::string&);
    std::shared_ptr<void> (*arrange)(test::FakeMachine&, const std::string&);
    InstallSwitches switches;
    std::vector<Road> roads;
    int code;
    bool installed;
  };
  InstallSwitches refusedFolder;
  refusedFolder.folder = "\\\\server\\apps";
  const std::vector<Road> all = {Road::pages, Road::quiet, Road::passive};
  const std::vector<Road> unattended = {Road::quiet, Road::passive};
  const Case cases[] = {
      {"same-end-installed", nullptr, nullptr, {}, all, codes::kDone, true},
      {"same-end-stopped", blockTheRecordFolder, nullptr, {}, all, codes::kStepFailed, false},
      {"same-end-unplaced", nullptr, holdTheEarlierProgram, {}, all, codes::kStepFailed, true},
      {"same-end-refused", nullptr, nullptr, refusedFolder, unattended, codes::kSwitchRefused, false},
      {"same-end-license", addLicense, nullptr, {}, unattended, codes::kLicenseNotAccepted, false},
  };
  for (const Case& c : cases) {
    std::vector<test::StandInRun> runs;
    for (const Road road : c.roads)
      runs.push_back(runBy(road, {.name = c.name, .shape = c.shape, .arrange = c.arrange}, c.switches));
    for (const test::StandInRun& run : runs) {
      EXPECT_EQ(run.ending.exitCode, c.code) << c.name;
      EXPECT_EQ(run.ending.endedLine, std::to_string(c.code) + " " + exitMeaning(c.code)) << c.name;
      EXPECT_EQ(run.installComplete, c.installed) << c.name;
      EXPECT_EQ(run.ending.endPageLine.empty(), !c.installed) << c.name;
      EXPECT_EQ(run.ending.leftLine.empty(), c.code != codes::kStepFailed || !c.installed) << c.name;
      // Each road installed into a folder of its own: the end page names it.
      if (c.installed) {
        EXPECT_EQ(run.ending.endPageLine, "Velmora Same Steps was successfuly installed on: " + run.installPath);
      }
    }
  }
}

}  // namespace
}  // namespace installer
