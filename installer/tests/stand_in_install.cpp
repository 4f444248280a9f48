#include "installer/tests/stand_in_install.h"

#include <windows.h>

#include <filesystem>
#include <string>

#include "core/formats/folder_on_disk.h"
#include "core/formats/integrity_list_file.h"
#include "core/services/windows_file_system.h"
#include "installer/engine_machine.h"
#include "installer/tests/fake_engine.h"
#include "installer/tests/fake_installer.h"
#include "installer/wizard_engine.h"
#include "tests/support/project_fixture.h"
#include "tests/support/test_session.h"
#include "tests/support/whole_files.h"

namespace installer::test {
namespace {

namespace fs = std::filesystem;

// The machine both roads install on: the real disk of a fixture folder, and stand-ins for the
// registry, processes, fonts and shortcuts, so that nothing outside the folder changes.
struct StandInMachine {
  core::WindowsFileSystem disk;
  WindowsEngineFiles engineFiles{disk};
  RecordingProcesses processes;
  MemoryRegistry registry;
  RecordingFonts fonts;
  RecordingShortcuts shortcuts;
  FakeMachine machine;

  // The lambda captures this, so the StandInMachine must outlive the engine built from it. The
  // fixed answers keep runs repeatable: randomInteger always yields its lower bound, the clock
  // always reads zero and no path is a link.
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
                         .milliseconds = [] { return std::uint64_t{0}; },
                         .isLink = [](const core::Path&) { return false; }};
    };
  }
};

// Removes the install's folder when the run ends, also after a failed assertion.
class InstallRootCleanup {
 public:
  explicit InstallRootCleanup(std::string folder) : folder_(std::move(folder)) {}
  InstallRootCleanup(const InstallRootCleanup&) = delete;
  InstallRootCleanup& operator=(const InstallRootCleanup&) = delete;
  // With an error_code, remove_all does not throw, so a folder already gone or still in use leaves
  // only files behind.
  ~InstallRootCleanup() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

 private:
  std::string folder_;
};

}  // namespace

StandInRun runOnStandIn(const StandInPackage& package, const std::function<void(main&)>& drive) {
  const std::string& name = package.name;
  forms::TestSession session;
  velmora::test::ProjectFixture fixture = velmora::test::makeProjectFixture(name);
  const std::string& root = fixture.folder;
  core::FolderOnDisk folder(velmora::test::realDisk(), *core::Path::from(root));
  core::InstallerSettings s = fixture.settings;
  s.appName = "Velmora Same Steps";
  // The default location moves to the system drive: the user's temporary folder keeps the install
  // out of the folders that other test executables watch there.
  char temp[MAX_PATH] = {};
  // The process id and package name in the folder keep test executables and roads apart. With a
  // process id of 412, "same-steps-quiet" installs below
  // Temp\VelmoraSameSteps412-same-steps-quiet.
  GetTempPathA(MAX_PATH, temp);
  const std::string installRoot =
      std::string(temp) + "VelmoraSameSteps" + std::to_string(GetCurrentProcessId()) + "-" + name;
  // Declared before `held`, `standIn` and `form`, so it is destroyed after them: the held file is
  // closed and the form is gone before the folder is removed.
  const InstallRootCleanup cleanup(installRoot);
  s.defaultInstallLocation = installRoot + "\\Apps\\Same";
  s.app32bit = " 1 ";
  s.instantInstall = " 0 ";
  s.useRollEffect = " 0 ";
  s.appSize = "1";
  s.offerStartMenuShortcut = s.startMenuShortcutDefault = " 1 ";
  s.offerRunAtStartup = s.runAtStartupDefault = " 1 ";
  velmora::test::writeWholeFile(folder.path("files.cfg")->text(), "app.exe\r\ndata\\notes.txt\r\n");
  velmora::test::writeWholeFile(folder.path("folders.cfg")->text(), "data\r\n");
  fs::create_directories(folder.path("files\\data")->text());
  velmora::test::writeWholeFile(folder.path("files\\data\\notes.txt")->text(), "notes");
  // No license page by default; a `shape` such as addLicense writes the file back after this line.
  DeleteFileA(folder.path("slicense.txt")->text().c_str());
  velmora::test::writeWholeFile(folder.path("uninstall.exe")->text(), "MZ shared uninstaller");
  if (package.shape) package.shape(s, root);
  velmora::test::writeWholeFile(folder.path("mainsettings.cfg")->text(), core::formatSettingsFile(s));
  core::writeIntegrityList(velmora::test::realDisk(), *core::Path::from(root), fixture.sources);

  StandInMachine standIn;
  // Common app data points into the fixture folder, so the install's record folder lands under
  // root\common, created just below.
  standIn.machine.folders = {{core::FolderRole::commonAppData, root + "\\common\\"},
                             {core::FolderRole::systemX86, "C:\\windows\\syswow64\\"}};
  standIn.machine.freeBytes = {{"C", "50000000000"}};
  CreateDirectoryA((root + "\\common").c_str(), nullptr);
  // `arrange` works on the default location, since only that is known before `drive` chooses a
  // path.
  const std::shared_ptr<void> held =
      package.arrange ? package.arrange(standIn.machine, s.defaultInstallLocation) : nullptr;
  main form(*core::Path::from(root),
            Machine{standIn.machine, standIn.disk, standIn.machine, standIn.machine, standIn.machine});
  // Opening documents or programs does nothing, so an end page option cannot start anything.
  form.shellOpen = [](const std::string&, const std::string&, const std::optional<core::Path>&) {};
  form.setEngine(makeInstallEngine(form, standIn.ports()));
  drive(form);
  // Read after `drive`: this is the path the road actually used, which must lie below this run's
  // own install root.
  const std::string& installPath = form.choices().installPath;
  return {.steps = form.stepOutcomes(),
          .ending = form.ending(),
          .installComplete = form.session().facts().installComplete,
          .installPath = installPath,
          .insideInstallRoot = installPath.starts_with(installRoot + "\\"),
          .filesPlaced = fs::exists(installPath + "\\data\\notes.txt")};
}

}  // namespace installer::test
