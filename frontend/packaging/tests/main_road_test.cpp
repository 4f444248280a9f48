// The main road in one test: a project made in the main window is saved,
// packaged with the real 7z.exe and our self-extractor, and the package is run
// under Wine: the real installer installs it at once, registers its uninstall
// entry and leaves the record folder for the shared uninstaller. The uninstall
// entry's command then runs the shared uninstaller, driven through its pages,
// and the machine must be as it was before the install. An administrator's road
// runs an ordinary package with switches and removes it by the entry's quiet
// command, and no window may show on it.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/services/registry.h"
#include "core/services/windows_file_system.h"
#include "frontend/mainwindow/main_window_package.h"
#include "frontend/mainwindow/main_window_project.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/mainwindow/settings_controls.h"
#include "frontend/packaging/tests/machine_snapshot.h"
#include "frontend/packaging/tests/seven_zip_front_end.h"
#include "frontend/packaging/tests/uninstall_through_pages.h"
#include "frontend/project/front_end.h"
#include "tests/support/cleanup_batches.h"
#include "tests/support/key_cleanup.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/special_folders.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_session.h"
#include "tests/support/whole_files.h"
#include "tests/support/window_watch.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;
using velmora::test::folderOf;

constexpr const char* kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr const char* kAppPathsKey = "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS\\";

std::string commonAppData() { return folderOf(CSIDL_COMMON_APPDATA); }

// Runs the package as a user would and waits for it (the self-extractor waits
// for the installer).
std::optional<DWORD> runAndWait(const std::string& program) {
  test::Started package;
  if (!package.start("\"" + program + "\"")) return std::nullopt;
  return package.wait(120000);
}

// Files and folders the run may leave, removed when the test ends, also after a
// failed assertion.
class PathCleanup {
 public:
  PathCleanup() = default;
  PathCleanup(const PathCleanup&) = delete;
  PathCleanup& operator=(const PathCleanup&) = delete;
  ~PathCleanup() {
    std::error_code ignored;
    for (const std::string& path : paths_) fs::remove_all(path, ignored);
  }
  void add(const std::string& path) { paths_.push_back(path); }

 private:
  std::vector<std::string> paths_;
};

// The package and the uninstaller they start get a temporary folder of the
// test's own, so that what they leave there shows apart from the files of the
// other test executables running meanwhile.
class OwnTemporaryFolder {
 public:
  explicit OwnTemporaryFolder(const std::string& folder) : tmp_(variable("TMP")), temp_(variable("TEMP")) {
    SetEnvironmentVariableA("TMP", folder.c_str());
    SetEnvironmentVariableA("TEMP", folder.c_str());
  }
  ~OwnTemporaryFolder() {
    SetEnvironmentVariableA("TMP", tmp_ ? tmp_->c_str() : nullptr);
    SetEnvironmentVariableA("TEMP", temp_ ? temp_->c_str() : nullptr);
  }

 private:
  static std::optional<std::string> variable(const char* name) {
    char value[MAX_PATH] = {};
    const DWORD size = GetEnvironmentVariableA(name, value, MAX_PATH);
    if (size == 0 || size >= MAX_PATH) return std::nullopt;
    return value;
  }
  std::optional<std::string> tmp_, temp_;
};

// What an install can leave on this machine: the top of drive C, the program
// folders, the common application data (the shared data folder among it), the
// profiles with their desktops, start menus and application data, the
// temporary folder the programs were given, and the registry's software keys
// (uninstall entries, App Paths, Run, the vendors' keys). The user's usual
// temporary folder is left out: the other test executables fill it meanwhile.
test::MachineSnapshot machineSnapshot(const std::string& userTemporaryFolder, const std::string& ownTemporaryFolder) {
  test::MachineSnapshot snapshot;
  test::addFolderEntries(snapshot, "C:\\");
  for (int csidl : {CSIDL_PROGRAM_FILES, CSIDL_PROGRAM_FILESX86, CSIDL_COMMON_APPDATA})
    test::addFolderTree(snapshot, folderOf(csidl));
  test::addFolderTree(snapshot, "C:\\users", {userTemporaryFolder});
  test::addFolderTree(snapshot, ownTemporaryFolder);
  test::addRegistryTree(snapshot, HKEY_LOCAL_MACHINE, "HKLM", "Software");
  test::addRegistryTree(snapshot, HKEY_CURRENT_USER, "HKCU", "Software");
  return snapshot;
}

bool holdsApplicationRecord(const std::string& sharedDataFolder) {
  std::error_code error;
  for (fs::directory_iterator it(sharedDataFolder, error); !error && it != fs::directory_iterator();
       it.increment(error))
    if (it->path().filename().string().ends_with(".s")) return true;
  return false;
}

bool startsWithFolded(const std::string& text, const std::string& start) {
  return text.size() >= start.size() && _strnicmp(text.c_str(), start.c_str(), start.size()) == 0;
}

// The shared data folder with the shared uninstaller in it, and the shared
// uninstaller's entry: the uninstall of the last application takes them, also
// when they were there before its install.
bool isSharedUninstallerPart(const std::string& entry, const std::string& sharedDataFolder) {
  const std::string sharedEntry = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZUUninstaller";
  return startsWithFolded(entry, "file " + sharedDataFolder + "\\") ||
         startsWithFolded(entry, "folder " + sharedDataFolder) || startsWithFolded(entry, "key " + sharedEntry) ||
         startsWithFolded(entry, "value " + sharedEntry + "!");
}

// Keys that other test executables write while this one runs: the front end's
// preferences, the services' test keys and the packaging tests' settings keys,
// the installed copies the preview's tests register, and Wine's own settings.
bool isOtherTestsKey(const std::string& entry) {
  for (const char* kind : {"key ", "value "}) {
    if (startsWithFolded(
            entry, kind + std::string("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\PreviewTool-")))
      return true;
    for (const char* key : {"HKCU\\Software\\Velmora", "HKCU\\Software\\Wine"}) {
      const std::string start = kind + std::string(key);
      if (startsWithFolded(entry, start) &&
          (entry.size() == start.size() || entry[start.size()] == '\\' || entry[start.size()] == '!'))
        return true;
    }
    if (startsWithFolded(entry, kind + std::string("HKCU\\Software\\VelmoraTest"))) return true;
  }
  return false;
}

// The shortcut paths the record keeps: quick launch, desktop and start menu.
std::vector<std::string> recordedShortcuts(const std::string& setupSettings) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = setupSettings.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(setupSettings.substr(start, end - start));
  std::vector<std::string> shortcuts;
  for (std::size_t line = 2; line < 5 && line < lines.size(); ++line)
    if (lines[line] != "<>") shortcuts.push_back(lines[line]);
  return shortcuts;
}

// A run without a person: its windows, and those of every process it starts, watched from before
// its first instruction until the clean-up it hands over has ended.
struct QuietRun {
  std::optional<DWORD> exitCode;
  std::vector<std::string> windows;
};

QuietRun runQuietly(const std::string& commandLine, const std::string& leftUntilDone) {
  test::Started run;
  if (!run.startSuspended(commandLine)) return {};
  velmora::test::WindowWatch watch(run.process.dwProcessId);
  run.resume();
  QuietRun ran{run.wait(180000), {}};
  if (!leftUntilDone.empty()) {
    EXPECT_TRUE(test::waitUntilGone(leftUntilDone, 20000)) << leftUntilDone;
  }
  ran.windows = watch.stop();
  return ran;
}

bool archiverFailed() {
  const auto& boxes = velmora::test::scriptedPrompts().messageBoxes();
  return boxes.size() == 1 && boxes.front().text.find("7z.exe ended with exit code") != std::string::npos;
}

bool isDesktopShortcut(const std::string& path) {
  return startsWithFolded(path, folderOf(CSIDL_DESKTOPDIRECTORY) + "\\") ||
         startsWithFolded(path, folderOf(CSIDL_COMMON_DESKTOPDIRECTORY) + "\\");
}

std::string lines(const std::vector<std::string>& entries) {
  std::string text;
  for (const std::string& entry : entries) text += entry + "\n";
  return text;
}

// How the project is set: cleanItAll 1 removes the install folder whole, 0 file by file from the
// lists the installer left. The folder icon's desktop.ini and the folders above it go in both.
// Without a publisher the application goes to a full path of its own; with one, to the program
// files folder below a folder named after the publisher.
struct Road {
  int cleanItAll;
  std::string publisherFolder = {};
  bool byConsoleBuild = false;  // the package made again by the distribution's brindlec.exe, which is installed
  // An ordinary package installed with /quiet into a folder of the administrator's choice with a
  // desktop shortcut alone, and removed by the entry's QuietUninstallString.
  bool quiet = false;
};

void makePackageInstallAndUninstall(const Road& road) {
  const int cleanItAll = road.cleanItAll;
  forms::TestSession session;
  // Wine hands out the same process ids on every run: the clock keeps the
  // names apart from what an earlier, failed run may have left.
  const std::string id = std::to_string(GetTickCount64() % 1000000) + "-" + std::to_string(cleanItAll);
  const std::string appName = "Velmora Main Road " + id;
  const std::string program = "mainroad" + id + ".exe";
  const std::string workspace = velmora::test::scratchFolder("main-road") + "\\Velmora";
  const std::string project = workspace + "\\myinstallers\\" + appName;
  const std::string frontEndDir = workspace + "\\front end";
  const std::string dist = velmora::test::environment("VELMORA_DIST_DIR");
  // Windows drops a name's trailing dots and blanks when it makes a folder of it.
  const std::string publisherFolder = road.publisherFolder.substr(0, road.publisherFolder.find_last_not_of(". ") + 1);
  const std::string defaultFolder = road.publisherFolder.empty()
                                        ? "C:\\VelmoraMainRoad" + id + "\\" + appName
                                        : folderOf(CSIDL_PROGRAM_FILESX86) + "\\" + publisherFolder + "\\" + appName;
  const std::string installFolder = road.quiet ? "C:\\VelmoraMainRoad" + id + " chosen\\" + appName : defaultFolder;
  // Folders beside the publisher's, named alike, that the uninstaller must leave whole.
  const std::string canary =
      fs::path(installFolder).parent_path().parent_path().string() + "\\" +
      (road.publisherFolder.empty() ? "VelmoraMainRoad" + id + " canary" : publisherFolder + " " + id);
  fs::create_directories(canary);
  velmora::test::writeWholeFile(canary + "\\keep.txt", "the user's");
  for (const std::string& folder :
       {workspace, workspace + "\\myinstallers", project, project + "\\files", project + "\\files\\docs", frontEndDir,
        frontEndDir + "\\data", frontEndDir + "\\i"})
    fs::create_directories(folder);
  velmora::test::writeWholeFile(project + "\\files\\" + program, "MZ the application");
  velmora::test::writeWholeFile(project + "\\files\\docs\\readme.txt", "read me");
  for (const char* shipped : {"install", "uninstall", "install.exe.manifest", "package2"})
    ASSERT_TRUE(CopyFileA((dist + "\\data\\" + shipped).c_str(), (frontEndDir + "\\data\\" + shipped).c_str(), FALSE))
        << shipped;
  velmora::test::writeWholeFile(frontEndDir + "\\i\\check.png", "box");
  velmora::test::writeWholeFile(frontEndDir + "\\i\\ok.png", "tick");

  const std::string settingsKey = "Software\\VelmoraTest-main-road-" + id;
  const velmora::test::KeyCleanup settingsCleanup("HKCU\\" + settingsKey);
  FrontEndValues values;
  core::WindowsFileSystem disk;
  ASSERT_TRUE(test::useSevenZipFrontEnd(values, settingsKey, frontEndDir, workspace));

  // The project, made in the main window as the author would.
  SaverLinks links([](const std::string&) {});
  auto window = std::make_unique<mainfrm>(links, values, disk, [](const std::string&, const std::string&) {});
  window->load();
  window->Text2->setText(project);
  window->Text1->setText(appName);
  window->Text16->setText("1.2");
  window->Text8->setText("Main Road Setup %version.exe");
  core::ProjectSettings settings = settingsFromControls(*window);
  settings.publisherName = road.publisherFolder.empty() ? "Velmora Tests" : road.publisherFolder;
  settings.createPublisherFolder = road.publisherFolder.empty() ? 0 : 1;
  settings.mainExecutable = program;
  settings.defaultInstallLocation = road.publisherFolder.empty() ? defaultFolder : "<>";
  settings.instantInstall = road.quiet ? 0 : 1;
  settings.runAppWhenFinished = 0;
  settings.app32bit = 1;
  settings.cleanItAll = cleanItAll;
  settings.appIconOnRootFolder = 1;
  settingsToControls(*window, settings);
  EXPECT_EQ(window->Label26->Caption(), defaultFolder);  // what the author reads is where it goes

  packageexe(*window, "\\files");
  // 7-Zip under Wine now and then cannot replace the archive it updates (a sharing violation on
  // the old one), and the build tells the author so: building again is the author's remedy, and
  // the road's.
  if (archiverFailed()) {
    velmora::test::scriptedPrompts().reset();
    packageexe(*window, "\\files");
  }
  EXPECT_TRUE(velmora::test::scriptedPrompts().messageBoxes().empty());
  const std::string package = project + "\\compiled\\Main Road Setup 1.2.exe";
  ASSERT_TRUE(fs::exists(package));
  if (road.byConsoleBuild) {
    ASSERT_TRUE(fs::remove(package));
    const auto consoleBuild = [&] {
      test::Started build;
      return build.start("\"" + dist + "\\brindlec.exe\" \"" + project + "\" /q") ? build.wait(300000) : std::nullopt;
    };
    // A build 7-Zip failed under Wine ends with 3, as above: building again is the remedy, and a
    // fault of the build fails the second time too.
    std::optional<DWORD> built = consoleBuild();
    if (built == 3u) built = consoleBuild();
    EXPECT_EQ(built, std::optional<DWORD>(0));
    ASSERT_TRUE(fs::exists(package));
  }

  const std::string entry = std::string(kUninstallKey) + appName;
  const std::string shared = commonAppData() + "\\Velmora";
  const std::string record = shared + "\\" + appName + ".s";
  const velmora::test::KeyCleanup entryCleanup("HKLM\\" + entry);
  const velmora::test::KeyCleanup appPathsCleanup("HKLM\\" + std::string(kAppPathsKey) + program);
  const velmora::test::KeyCleanup sharedEntryCleanup("HKLM\\" + std::string(kUninstallKey) + "ZUUninstaller");
  PathCleanup leftovers;
  leftovers.add(canary);
  leftovers.add(record);
  leftovers.add(fs::path(installFolder).parent_path().string());
  leftovers.add(fs::path(defaultFolder).parent_path().string());
  const bool otherApplications = holdsApplicationRecord(shared);
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string userTemp = fs::path(temp).parent_path().string();
  const std::string ownTemp = velmora::test::scratchFolder("main-road-temp");
  OwnTemporaryFolder temporary(ownTemp);
  const std::string report = velmora::test::scratchFolder("main-road-report") + "\\install " + id + ".txt";
  const test::MachineSnapshot before = machineSnapshot(userTemp, ownTemp);
  if (road.quiet) {
    const QuietRun installed = runQuietly("\"" + package + "\" /quiet /dir:\"" + installFolder +
                                              "\" /options:desktop /acceptlicense /report:\"" + report + "\"",
                                          "");
    EXPECT_EQ(installed.exitCode, std::optional<DWORD>(0)) << velmora::test::readWholeFile(report).value_or("");
    EXPECT_EQ(lines(installed.windows), "");
    EXPECT_TRUE(velmora::test::readWholeFile(report).value_or("").ends_with("ended: 0 installed\r\n"))
        << velmora::test::readWholeFile(report).value_or("");
    fs::remove(report);
    EXPECT_FALSE(fs::exists(defaultFolder));
  } else {
    EXPECT_EQ(runAndWait(package), std::optional<DWORD>(0));
  }

  EXPECT_EQ(velmora::test::readWholeFile(installFolder + "\\" + program), "MZ the application");
  EXPECT_EQ(velmora::test::readWholeFile(installFolder + "\\docs\\readme.txt"), "read me");
  EXPECT_TRUE(fs::exists(installFolder + "\\desktop.ini"));
  EXPECT_EQ(core::GetRegistryString("HKLM\\" + entry, "InstallLocation", ""), installFolder);
  EXPECT_EQ(core::GetRegistryString("HKLM\\" + entry, "DisplayVersion", ""), "1.2");
  EXPECT_EQ(core::GetRegistryString("HKLM\\" + entry, "UninstallString", ""),
            shared + "\\uninstall.exe \"-" + appName + "\"");
  EXPECT_TRUE(fs::exists(shared + "\\uninstall.exe"));
  const std::optional<std::string> setup = velmora::test::readWholeFile(record + "\\setupsettings.cfg");
  ASSERT_TRUE(setup);
  EXPECT_EQ(setup->substr(0, appName.size() + 5), appName + "\r\nn\r\n");
  for (const char* name : {"registrylocations.cfg", "appdatalocations.cfg", "uninstallIntro.cfg", "uninstallEnd.cfg",
                           "packages.cfg", "msi.cfg", "placed.cfg"})
    EXPECT_TRUE(fs::exists(record + "\\" + name)) << name;
  const std::vector<std::string> shortcuts = recordedShortcuts(*setup);
  for (const std::string& shortcut : shortcuts) leftovers.add(shortcut);
  EXPECT_FALSE(shortcuts.empty());
  for (const std::string& shortcut : shortcuts) EXPECT_TRUE(fs::exists(shortcut)) << shortcut;
  if (road.quiet) {
    EXPECT_TRUE(shortcuts.size() == 1 && isDesktopShortcut(shortcuts.front())) << lines(shortcuts);
  }
  const std::string quietUninstall = core::GetRegistryString("HKLM\\" + entry, "QuietUninstallString", "");
  EXPECT_EQ(quietUninstall, shared + "\\uninstall.exe \"-" + appName + "\" /quiet");
  const test::MachineSnapshot installed = machineSnapshot(userTemp, ownTemp);

  if (road.quiet) {
    const QuietRun removed = runQuietly(quietUninstall, record);
    EXPECT_EQ(removed.exitCode, std::optional<DWORD>(0));
    EXPECT_EQ(lines(removed.windows), "");
    EXPECT_TRUE(velmora::test::cleanupBatchesGone(20000, ownTemp));
  } else {
    test::uninstallThroughPages(appName, core::GetRegistryString("HKLM\\" + entry, "UninstallString", ""), record);
  }
  const test::MachineSnapshot after = machineSnapshot(userTemp, ownTemp);
  for (const std::string& shortcut : shortcuts) EXPECT_FALSE(fs::exists(shortcut)) << shortcut;
  EXPECT_FALSE(fs::exists(installFolder));
  // The folder above that the install path made held only the application: it goes too.
  EXPECT_FALSE(fs::exists(fs::path(installFolder).parent_path()));
  std::vector<std::string> left = test::missingFrom(before, after);
  std::erase_if(left, isOtherTestsKey);
  EXPECT_EQ(lines(left), "") << "installed:\n" << lines(test::missingFrom(before, installed));
  std::vector<std::string> gone = test::missingFrom(after, before);
  std::erase_if(gone, isOtherTestsKey);
  if (!otherApplications)
    std::erase_if(gone, [&](const std::string& part) { return isSharedUninstallerPart(part, shared); });
  EXPECT_EQ(lines(gone), "");
  EXPECT_EQ(velmora::test::readWholeFile(canary + "\\keep.txt"), "the user's");

  window.reset();
}

TEST(MainRoad, AProjectMadeInCodeIsSavedPackagedInstalledByItsPackageAndUninstalledWholeWithoutTrace) {
  makePackageInstallAndUninstall({.cleanItAll = 1});
}

TEST(MainRoad, AProjectMadeInCodeIsSavedPackagedInstalledByItsPackageAndUninstalledFileByFileWithoutTrace) {
  makePackageInstallAndUninstall({.cleanItAll = 0});
}

TEST(MainRoad, APackageOfTheConsoleBuildIsInstalledAndUninstalledWholeWithoutTrace) {
  makePackageInstallAndUninstall({.cleanItAll = 1, .byConsoleBuild = true});
}

TEST(MainRoad, AnOrdinaryPackageIsInstalledQuietlyWhereTheSwitchesSayAndRemovedByItsQuietCommandWithoutAWindow) {
  makePackageInstallAndUninstall({.cleanItAll = 1, .quiet = true});
}

// A publisher whose name ends in a dot: the folder Windows makes of it is the one recorded, and
// the uninstaller takes it along.
TEST(MainRoad, APublisherFolderWithATrailingDotIsInstalledAndUninstalledWholeWithoutTrace) {
  makePackageInstallAndUninstall({.cleanItAll = 1, .publisherFolder = "Acme, Inc."});
}

TEST(MainRoad, APublisherFolderWithATrailingDotIsInstalledAndUninstalledFileByFileWithoutTrace) {
  makePackageInstallAndUninstall({.cleanItAll = 0, .publisherFolder = "Ltd."});
}

}  // namespace
}  // namespace frontend
