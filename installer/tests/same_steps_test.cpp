// The pages and the quiet road start the same list of install steps: over the same stand-in
// machine, a package installed through the wizard's buttons and the same package installed with
// /quiet record the same steps, with the same outcomes, in the same order.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/formats/folder_on_disk.h"
#include "core/formats/integrity_list_file.h"
#include "core/services/run_report.h"
#include "core/services/windows_file_system.h"
#include "installer/engine_machine.h"
#include "installer/main.h"
#include "installer/tests/fake_engine.h"
#include "installer/tests/fake_installer.h"
#include "installer/wizard_engine.h"
#include "tests/support/project_fixture.h"
#include "tests/support/test_session.h"
#include "tests/support/whole_files.h"

namespace installer {
namespace {

namespace fs = std::filesystem;

// The machine both roads install on: the real disk of a fixture folder, and stand-ins for the
// registry, processes, fonts and shortcuts, so that nothing outside the folder changes.
struct StandInMachine {
  core::WindowsFileSystem disk;
  WindowsEngineFiles engineFiles{disk};
  test::RecordingProcesses processes;
  test::MemoryRegistry registry;
  test::RecordingFonts fonts;
  test::RecordingShortcuts shortcuts;
  test::FakeMachine machine;

  EngineMachine ports() {
    return [this](EngineWindow& window, TaskbarMaker taskbar) {
      return EnginePorts{.window = window,
                         .files = disk,
                         .engineFiles = engineFiles,
                         .processes = processes,
                         .registry = registry,
                         .fonts = fonts,
                         .shortcuts = shortcuts,
                         .folders = machine,
                         .systemFolder = core::Path::from("C:\\Windows\\System32"),
                         .makeTaskbar = std::move(taskbar),
                         .windowsVersionName = [] { return std::string("Windows 7"); },
                         .environment = [](const char*) { return std::string("C:\\Temp"); },
                         .userName = [] { return std::string("tester"); },
                         .randomInteger = [](int min, int) { return min; },
                         .milliseconds = [] { return std::uint64_t{0}; }};
    };
  }
};

// Removes the install's folder when the run ends, also after a failed assertion.
class InstallRootCleanup {
 public:
  explicit InstallRootCleanup(std::string folder) : folder_(std::move(folder)) {}
  InstallRootCleanup(const InstallRootCleanup&) = delete;
  InstallRootCleanup& operator=(const InstallRootCleanup&) = delete;
  ~InstallRootCleanup() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

 private:
  std::string folder_;
};

// A package with files, a folder, a start menu shortcut and the run at startup ticked by default,
// installed into a folder of its own by the road `drive` takes; the steps it recorded.
std::vector<core::StepOutcome> installedSteps(const std::string& name, const std::function<void(main&)>& drive) {
  forms::TestSession session;
  velmora::test::ProjectFixture fixture = velmora::test::makeProjectFixture(name);
  const std::string& root = fixture.folder;
  core::FolderOnDisk folder(velmora::test::realDisk(), *core::Path::from(root));
  core::InstallerSettings s = fixture.settings;
  s.appName = "Velmora Same Steps";
  // The default location moves to the system drive: the user's temporary folder keeps the install
  // out of the folders that other test executables watch there.
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string installRoot =
      std::string(temp) + "VelmoraSameSteps" + std::to_string(GetCurrentProcessId()) + "-" + name;
  const InstallRootCleanup cleanup(installRoot);
  s.defaultInstallLocation = installRoot + "\\Apps\\Same";
  s.app32bit = " 1 ";
  s.instantInstall = " 0 ";
  s.useRollEffect = " 0 ";
  s.appSize = "1";
  s.offerStartMenuShortcut = s.startMenuShortcutDefault = " 1 ";
  s.offerRunAtStartup = s.runAtStartupDefault = " 1 ";
  velmora::test::writeWholeFile(folder.path("mainsettings.cfg")->text(), core::formatSettingsFile(s));
  velmora::test::writeWholeFile(folder.path("files.cfg")->text(), "app.exe\r\ndata\\notes.txt\r\n");
  velmora::test::writeWholeFile(folder.path("folders.cfg")->text(), "data\r\n");
  fs::create_directories(folder.path("files\\data")->text());
  velmora::test::writeWholeFile(folder.path("files\\data\\notes.txt")->text(), "notes");
  DeleteFileA(folder.path("slicense.txt")->text().c_str());
  velmora::test::writeWholeFile(folder.path("uninstall.exe")->text(), "MZ shared uninstaller");
  core::writeIntegrityList(velmora::test::realDisk(), *core::Path::from(root), fixture.sources);

  StandInMachine standIn;
  standIn.machine.folders = {{core::FolderRole::commonAppData, root + "\\common\\"},
                             {core::FolderRole::systemX86, "C:\\windows\\syswow64\\"}};
  standIn.machine.freeBytes = {{"C", "50000000000"}};
  CreateDirectoryA((root + "\\common").c_str(), nullptr);
  main form(*core::Path::from(root),
            Machine{standIn.machine, standIn.disk, standIn.machine, standIn.machine, standIn.machine});
  form.shellOpen = [](const std::string&, const std::string&, const std::optional<core::Path>&) {};
  form.setEngine(makeInstallEngine(form, standIn.ports()));
  drive(form);
  EXPECT_TRUE(form.installComplete) << name;
  EXPECT_TRUE(fs::exists(form.choices().installPath + "\\data\\notes.txt")) << form.choices().installPath;
  EXPECT_TRUE(form.choices().installPath.starts_with(installRoot + "\\")) << form.choices().installPath;
  return form.stepOutcomes();
}

TEST(SameSteps, ThePagesAndTheQuietRoadRecordTheSameStepsAndOutcomes) {
  const std::vector<core::StepOutcome> paged = installedSteps("same-steps-pages", [](main& form) {
    form.load();
    form.Command1_Click();  // Install
    ASSERT_EQ(form.Command1->Caption(), "Finish");
    form.Command1_Click();  // the end page with its options
    form.Command2_Click();  // Close: the closing steps
  });
  core::NoRunReport report;
  const std::vector<core::StepOutcome> quiet = installedSteps("same-steps-quiet", [&report](main& form) {
    InstallSwitches switches;
    switches.quiet = true;
    form.runQuietly(switches, report);
    form.loadWithoutWindows();
  });
  EXPECT_EQ(paged, quiet);

  // Both ran every step of the install and of the end page, and recorded no failure.
  std::vector<std::string> names;
  for (const core::StepOutcome& outcome : paged) {
    names.push_back(outcome.name);
    EXPECT_NE(outcome.state, core::StepState::failed) << outcome.name;
  }
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(names.front(), "restore point");
  const std::vector<std::string> closing(names.end() - 3, names.end());
  EXPECT_EQ(closing, (std::vector<std::string>{"run at startup", "settings sets", "update service"}));
  EXPECT_EQ(names[names.size() - 4], "end");
  EXPECT_EQ(paged[paged.size() - 3].state, core::StepState::done);  // the run at startup ticked by default
}

}  // namespace
}  // namespace installer
