/*
 * Runs the installation engine and its Windows parts against the real disk, registry and shell, as
 * found under Wine. InstantPackage lays out an unpacked package in a scratch folder and yields the
 * engine state read back from it. EngineOnThisMachine wires an installerCore to this machine, with
 * a recording window and taskbar. The tests cover a whole instant install, list entries that would
 * leave the install folder, failing moves and copies, an MSI package finished by its timer,
 * shortcut files and the font fallback. Registry keys a test writes are given to KeyCleanup
 * objects, and the desktop link and font value are removed by hand.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/formats/packs_file.h"
#include "core/formats/settings_file.h"
#include "core/formats/setup_record_file.h"
#include "core/formats/shared_entries.h"
#include "core/services/com_apartment.h"
#include "core/services/registry.h"
#include "core/services/shell_and_wait.h"
#include "core/services/windows_file_system.h"
#include "installer/engine_machine.h"
#include "installer/installer_start.h"
#include "installer/setup_record.h"
#include "installer/tests/fake_engine.h"
#include "installer/windows_machine.h"
#include "tests/support/folder_table.h"
#include "tests/support/helper_programs.h"
#include "tests/support/key_cleanup.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"
#include "tests/support/whole_files.h"

namespace installer {
namespace {

namespace fs = std::filesystem;
using velmora::test::joinPath;

// Creates the parent folders first. ASSERT_TRUE inside a void helper returns only from the helper,
// so the calling test goes on after a failed write, with the failure recorded.
void writeFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  ASSERT_TRUE(velmora::test::writeWholeFile(path, bytes)) << path;
}

// An unpacked instant-install package: two files, two folders, two packs (one of
// them with "%" in its name), no fonts, MSI packages or executables.
struct InstantPackage {
  // All three folders lie under the scratch folder. Only the shared data folder is created here,
  // so the engine itself must make the install folder and its Programs\Pub parents.
  std::string root, installFolder, sharedDataFolder;
  core::InstallerSettings settings;

  explicit InstantPackage(const std::string& scratch) {
    root = joinPath(scratch, "pkg");
    installFolder = joinPath(scratch, "Programs\\Pub\\App");
    sharedDataFolder = joinPath(scratch, "Velmora");
    fs::create_directories(sharedDataFolder);
    // The process id in the name keeps this run's uninstall entry and record folder apart from
    // those of other runs.
    settings.appName = "Velmora Engine Test " + std::to_string(GetCurrentProcessId());
    settings.mainExecutable = "app.exe";
    settings.shortcutTooltip = "Starts the test application";
    settings.instantInstall = "1";
    settings.publisherName = "Pub";
    // In the uninstall entry, "3.10" is read as major 3 and minor 10.
    settings.appVersion = "3.10";
    settings.supportLink = "http://pub.example/support";
    settings.appSize = "1048576";
    settings.showCopiedFileNames = "1";
    writeFile(root + "\\mainsettings.cfg", core::formatSettingsFile(settings));
    writeFile(root + "\\files\\app.exe", "program");
    writeFile(root + "\\files\\data\\readme.txt", "read me");
    writeFile(root + "\\files.cfg", "app.exe\r\ndata\\readme.txt\r\n");
    writeFile(root + "\\folders.cfg", "data\r\ndata\\empty\r\n");
    writeFile(root + "\\dependencies.cfg", "");
    writeFile(root + "\\fonts.cfg", "<>\r\n");
    writeFile(root + "\\msi.cfg", "");
    writeFile(root + "\\executables.cfg", "<>\r\n");
    writeFile(root + "\\uninstall.exe", "MZ shared uninstaller");
    writeFile(root + "\\install.exe.manifest", "<assembly/>");
    for (const char* name : {"registrylocations.cfg", "appdatalocations.cfg", "uninstallIntro.cfg", "uninstallEnd.cfg"})
      writeFile(root + "\\" + name, "<>\r\n");
    writeFile(root + "\\packages\\Extra\\sub\\x.txt", "extra");
    writeFile(root + "\\packages\\100%Pack\\y.txt", "percent");
    // Each record's second field places the pack, with "<>" standing for the install folder, and
    // its fourth field chooses it. Extra and 100%Pack carry 1 and are installed; Unchosen carries
    // 0 and is not.
    writeFile(root + "\\packages.cfg", core::formatPacksFile({{"Extra", "<>\\extras", "", "1", "0", "5", "0"},
                                                              {"100%Pack", "<>\\p 100%", "", "1", "0", "7", "0"},
                                                              {"Unchosen", "<>\\no", "", "0", "0", "1", "0"}}));
  }

  InstallerState state() const {
    // Reads the package the way the installer does at start. It then sets what the engine needs
    // later: the pack records, their count, the scratch shared data folder and the installed size.
    InstallerState s = initializeInstaller(*core::Path::from(root), core::WindowsFileSystem());
    s.packList = core::readPacksFile(*velmora::test::readWholeFile(root + "\\packages.cfg")).records;
    s.packCount = static_cast<int>(s.packList.size());
    s.sharedDataFolder = core::Path::from(sharedDataFolder);
    // 1048576 + 1536 is 1050112 bytes, or 1025.5 KiB, which the test checks as EstimatedSize 1026.
    s.installedSizeBytes = 1048576 + 1536;
    return s;
  }
};

// The engine on this machine's disk, registry and shell, telling a recording window and taskbar.
struct EngineOnThisMachine {
  // The taskbar maker captures this, so every taskbar the engine makes records into the member
  // list below.
  EngineOnThisMachine(InstallerState& state, test::RecordingWindow& window)
      : engine(state, windows.ports(window, [this] { return std::make_unique<test::RecordingTaskbar>(taskbar); })) {}

  std::vector<std::string> taskbar;
  // Members are built in declaration order. The COM apartment opens before the machine parts and
  // the engine and closes after them. engine comes last because its initializer calls
  // windows.ports.
  const core::ComApartmentScope com;
  WindowsMachine machine{""};
  core::WindowsFileSystem disk;
  WindowsEngineMachine windows{machine, disk};
  installerCore engine;
};

TEST(EngineUnderWine, AnInstantInstallPackageInstallsIntoAFreshFolder) {
  const std::string scratch = velmora::test::scratchFolder("engine_instant");
  InstantPackage package(scratch);
  InstallerState state = package.state();
  // The uninstall entry is named after the app, and the App Paths key after the main executable.
  const std::string entry = kUninstallRoot + state.installerSettings.appName;
  const std::string appPaths = std::string(kAppPathsRoot) + "app.exe";
  velmora::test::KeyCleanup entryCleanup(entry), appPathsCleanup(appPaths), sharedCleanup(core::kSharedUninstallerKey);
  ASSERT_EQ(state.installerSettings.appName, package.settings.appName);

  test::RecordingWindow window;
  window.folder = package.installFolder;
  window.ticked.insert(core::InstallerOption::desktopShortcut);
  window.ticked.insert(
      core::InstallerOption::quickLaunchShortcut);  // Windows 7 under Wine: pinned through a temporary shortcut
  EngineOnThisMachine run(state, window);
  run.engine.start_installation();

  // No problems, full progress at 22 of 22 and the end buttons shown mark a finished install.
  EXPECT_EQ(run.engine.problems(), std::vector<std::string>());
  EXPECT_EQ(window.stage, "Complete!");
  EXPECT_TRUE(window.endButtons);
  EXPECT_TRUE(window.itemShown);
  EXPECT_EQ(window.value, 22);
  EXPECT_EQ(window.max, 22);
  // These are the taskbar reports in order. The maximum rises from 21 to 22 after the third
  // report, and one report of 0 falls between 15 and 16.
  EXPECT_EQ(run.taskbar, (std::vector<std::string>{"taskbar 5/21", "taskbar 10/21", "taskbar 15/22", "taskbar 0/22",
                                                   "taskbar 16/22", "taskbar 17/22", "taskbar 22/22"}));

  const std::string& target = package.installFolder;
  EXPECT_EQ(velmora::test::readWholeFile(target + "\\app.exe"), "program");
  EXPECT_EQ(velmora::test::readWholeFile(target + "\\data\\readme.txt"), "read me");
  // The payload is moved out of the package, not copied.
  EXPECT_FALSE(fs::exists(package.root + "\\files\\app.exe"));
  EXPECT_TRUE(fs::is_directory(target + "\\data\\empty"));
  EXPECT_EQ(velmora::test::readWholeFile(target + "\\extras\\sub\\x.txt"), "extra");
  EXPECT_EQ(velmora::test::readWholeFile(target + "\\p 100%\\y.txt"), "percent");
  // The unchosen pack leaves no folder, and neither chosen pack leaves its batch file behind in
  // the package root.
  EXPECT_FALSE(fs::exists(target + "\\no"));
  EXPECT_FALSE(fs::exists(package.root + "\\Extra.bat"));
  EXPECT_FALSE(fs::exists(package.root + "\\100%Pack.bat"));

  const std::string desktopLink =
      run.windows.shortcuts.SpecialFolders("Desktop") + "\\" + state.installerSettings.appName + ".lnk";
  EXPECT_TRUE(fs::exists(desktopLink)) << desktopLink;
  // The shortcut made in the temporary folder for pinning is gone afterwards.
  EXPECT_FALSE(fs::exists(environmentValue("tmp") + "\\" + state.installerSettings.appName + ".lnk"));
  // This is the real desktop, so the link is removed here.
  fs::remove(desktopLink);

  // The uninstall entry, App Paths, the shared uninstaller and the record folder.
  EXPECT_EQ(core::GetRegistryString(entry, "InstallLocation", ""), target);
  // Both uninstall strings run the shared uninstaller with "-" and the app name as one quoted
  // argument; the quiet one adds /quiet.
  EXPECT_EQ(core::GetRegistryString(entry, "UninstallString", ""),
            package.sharedDataFolder + "\\uninstall.exe \"-" + state.installerSettings.appName + "\"");
  EXPECT_EQ(core::GetRegistryString(entry, "QuietUninstallString", ""),
            package.sharedDataFolder + "\\uninstall.exe \"-" + state.installerSettings.appName + "\" /quiet");
  EXPECT_EQ(core::GetRegistryString(entry, "DisplayIcon", ""), target + "\\app.exe");
  EXPECT_EQ(core::GetRegistryString(entry, "Publisher", ""), "Pub");
  EXPECT_EQ(core::GetRegistryString(entry, "URLInfoAbout", ""), "http://pub.example/support");
  EXPECT_EQ(core::GetRegistryDword(entry, "VersionMajor", -1), 3);
  EXPECT_EQ(core::GetRegistryDword(entry, "VersionMinor", -1), 10);
  EXPECT_EQ(core::GetRegistryDword(entry, "EstimatedSize", -1), 1026);  // 1025.5 to even
  EXPECT_FALSE(core::RegistryValueExists(entry, "EditionInstalled"));
  EXPECT_FALSE(core::RegistryValueExists(entry, "HelpLink"));
  // The App Paths default value is the main executable's full path, and Path is the install
  // folder.
  EXPECT_EQ(core::GetRegistryString(appPaths, "", ""), target + "\\app.exe");
  EXPECT_EQ(core::GetRegistryString(appPaths, "Path", ""), target);
  EXPECT_EQ(core::GetRegistryString(core::kSharedUninstallerKey, "DisplayName", ""), "Velmora Uninstaller");
  EXPECT_EQ(velmora::test::readWholeFile(package.sharedDataFolder + "\\uninstall.exe"), "MZ shared uninstaller");
  EXPECT_EQ(velmora::test::readWholeFile(package.sharedDataFolder + "\\uninstall.exe.manifest"), "<assembly/>");
  // The record folder is the app name with ".s" added, inside the shared data folder. It holds
  // copies of the package's lists for the uninstaller.
  const std::string record = package.sharedDataFolder + "\\" + state.installerSettings.appName + ".s";
  EXPECT_EQ(velmora::test::readWholeFile(record + "\\registrylocations.cfg"), "<>\r\n");
  EXPECT_EQ(velmora::test::readWholeFile(record + "\\files.cfg"), "app.exe\r\ndata\\readme.txt\r\n");
  // Only the two chosen packs are recorded.
  EXPECT_EQ(velmora::test::readWholeFile(record + "\\packages.cfg"),
            core::formatPacksFile({state.packList[0], state.packList[1]}));
  EXPECT_EQ(velmora::test::readWholeFile(record + "\\msi.cfg"), "");
  EXPECT_TRUE(window.ended);
  const std::optional<std::string> setup = velmora::test::readWholeFile(record + "\\setupsettings.cfg");
  ASSERT_TRUE(setup);
  // The setup record names the quick launch and desktop shortcuts the engine left, and the rest of
  // its fields come from this package's settings.
  EXPECT_EQ(*setup, core::formatSetupRecord(
                        {state.installerSettings.appName, "n",
                         core::Path::from(run.engine.optionLeft(core::InstallerOption::quickLaunchShortcut)),
                         core::Path::from(desktopLink), std::nullopt, "<>", "app.exe", "", "", "", "", "complete"}));
}

// A list changed on disk after the package was judged may name entries beside the install folder:
// they are told, and nothing there is placed, made or recorded for the uninstaller to take away.
TEST(EngineUnderWine, ListEntriesLeavingTheInstallFolderAreToldAndNeitherPlacedNorRecorded) {
  const std::string scratch = velmora::test::scratchFolder("engine_leaving");
  InstantPackage package(scratch);
  // The path ..\outside.txt leads to Programs\Pub\outside.txt, beside the install folder, where
  // the canary file is written.
  writeFile(package.root + "\\files.cfg", "app.exe\r\n..\\outside.txt\r\ndata\\readme.txt\r\n");
  writeFile(package.root + "\\folders.cfg", "data\r\n..\\Other\r\n");
  writeFile(package.root + "\\outside.txt", "the package's");
  const std::string canary = joinPath(scratch, "Programs\\Pub\\outside.txt");
  writeFile(canary, "the user's");
  InstallerState state = package.state();
  velmora::test::KeyCleanup entryCleanup(kUninstallRoot + state.installerSettings.appName),
      appPathsCleanup(std::string(kAppPathsRoot) + "app.exe"), sharedCleanup(core::kSharedUninstallerKey);

  test::RecordingWindow window;
  window.folder = package.installFolder;
  EngineOnThisMachine run(state, window);
  // One OK answer is queued for the single message box that lists the problems.
  velmora::test::scriptedPrompts().answer(core::kAnswerOk);  // the problems are shown once
  run.engine.start_installation();

  // The folder problem comes before the file problem, and each names its entry as the list gives
  // it.
  EXPECT_EQ(run.engine.problems(),
            (std::vector<std::string>{
                "folder ..\\Other: it is no folder inside the install folder and was not created",
                "file ..\\outside.txt: it is no file inside the install folder and was not installed"}));
  EXPECT_EQ(velmora::test::scriptedPrompts().messageBoxes().size(), 1u);
  EXPECT_EQ(velmora::test::readWholeFile(canary), "the user's");
  // The package's own outside.txt is neither moved nor changed.
  EXPECT_EQ(velmora::test::readWholeFile(package.root + "\\outside.txt"), "the package's");
  EXPECT_FALSE(fs::exists(joinPath(scratch, "Programs\\Pub\\Other")));
  EXPECT_EQ(velmora::test::readWholeFile(package.installFolder + "\\app.exe"), "program");
  const std::string record = package.sharedDataFolder + "\\" + state.installerSettings.appName + ".s";
  const std::optional<std::string> placed = velmora::test::readWholeFile(record + "\\placed.cfg");
  ASSERT_TRUE(placed);
  // The record of placed items names neither entry, so the uninstaller gets no path outside the
  // install folder.
  EXPECT_EQ(placed->find("outside.txt"), std::string::npos) << *placed;
  EXPECT_EQ(placed->find("Other"), std::string::npos) << *placed;
}

TEST(EngineUnderWine, AMoveReplacesAnExistingTargetAndAFailedOneKeepsItsSource) {
  const std::string scratch = velmora::test::scratchFolder("engine_move");
  writeFile(scratch + "\\from\\new.txt", "new");
  writeFile(scratch + "\\to\\new.txt", "old");
  writeFile(scratch + "\\from\\stuck.txt", "stuck");
  core::WindowsFileSystem files;
  const core::Path folder = *core::Path::from(scratch);
  // The target already holds "old". The move overwrites it, and the source is gone.
  EXPECT_TRUE(files.moveFile(folder / "from" / "new.txt", folder / "to" / "new.txt"));
  EXPECT_EQ(velmora::test::readWholeFile(scratch + "\\to\\new.txt"), "new");
  EXPECT_FALSE(fs::exists(scratch + "\\from\\new.txt"));

  // The target folder "missing" does not exist, so the move fails and the source keeps its bytes.
  EXPECT_FALSE(files.moveFile(folder / "from" / "stuck.txt", folder / "missing" / "stuck.txt"));
  EXPECT_EQ(velmora::test::readWholeFile(scratch + "\\from\\stuck.txt"), "stuck");
}

// Many moves at once, enough to run side by side: each outcome stands at its own move, and the
// one that fails keeps its source.
TEST(EngineUnderWine, MovesMadeSideBySideReportEachOutcomeInTheOrderOfTheMoves) {
  const std::string scratch = velmora::test::scratchFolder("engine_moves");
  constexpr int kMoves = 300;
  // Index 211 aims at a "missing" folder that is never made, so only that move fails.
  constexpr int kFailing = 211;
  std::vector<FileMove> moves;
  for (int i = 0; i < kMoves; ++i) {
    const std::string name = "f" + std::to_string(i) + ".txt";
    writeFile(scratch + "\\from\\" + name, name);
    moves.push_back({*core::Path::from(scratch + "\\from\\" + name),
                     *core::Path::from(scratch + (i == kFailing ? "\\missing\\" : "\\to\\") + name)});
  }
  // The target folder is made after the loop, because writeFile only created "from".
  fs::create_directories(scratch + "\\to");
  core::WindowsFileSystem disk;
  WindowsEngineFiles files(disk);
  // moveFiles returns one outcome per move, at that move's index.
  const std::vector<core::FileChange> outcomes = files.moveFiles(moves);
  ASSERT_EQ(outcomes.size(), static_cast<std::size_t>(kMoves));
  for (int i = 0; i < kMoves; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(outcomes[i].done, i != kFailing);
    // Each file's bytes are its own name, so reading them where the file should now be shows it
    // arrived whole.
    const std::string kept = (i == kFailing ? moves[i].from : moves[i].to).text();
    EXPECT_EQ(velmora::test::readWholeFile(kept), "f" + std::to_string(i) + ".txt");
  }
}

// Writes half of the file and fails, as a copy onto a full disk does.
class FullDiskFiles final : public core::WindowsFileSystem {
 protected:
  // Only the byte copy is overridden. copyFile, which the test calls, still wraps it and decides
  // what the target is left with after a failure.
  bool copyBytes(const std::string& from, const std::string& to) override {
    const std::optional<std::string> bytes = velmora::test::readWholeFile(from);
    if (bytes) velmora::test::writeWholeFile(to, bytes->substr(0, bytes->size() / 2));
    return false;
  }
};

// A copy stopped part-way leaves no cut file: a new target does not appear, and
// the file it was to replace keeps its bytes.
TEST(EngineUnderWine, ACopyThatFailsPartWayLeavesNoCutFileAndKeepsTheFileItWasToReplace) {
  const std::string scratch = velmora::test::scratchFolder("engine_cut_copy");
  const std::string source = scratch + "\\from\\big.bin";
  // The source is 1 MiB of 'n' bytes, so the failing copy writes 512 KiB before it reports
  // failure.
  writeFile(source, std::string(1 << 20, 'n'));
  writeFile(scratch + "\\to\\old.bin", "old");
  const core::Path from = *core::Path::from(source), to = *core::Path::from(scratch + "\\to");
  FullDiskFiles full;
  // Neither a new target nor a replaced one keeps the half copy. The listing shows that no
  // leftover file remains under any other name either.
  EXPECT_FALSE(full.copyFile(from, to / "new.bin"));
  EXPECT_FALSE(full.copyFile(from, to / "old.bin"));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(scratch + "\\to")) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"old.bin"});
  EXPECT_EQ(velmora::test::readWholeFile(scratch + "\\to\\old.bin"), "old");

  core::WindowsFileSystem files;
  // The plain file system replaces old.bin with the full 1 MiB, again leaving no other file in the
  // folder.
  EXPECT_TRUE(files.copyFile(from, to / "old.bin"));
  EXPECT_EQ(fs::file_size(scratch + "\\to\\old.bin"), 1u << 20);
  left.clear();
  for (const auto& entry : fs::directory_iterator(scratch + "\\to")) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"old.bin"});
}

TEST(EngineUnderWine, AnMsiPackageIsInstalledAndItsProductCodeReadFromTheLogWhenTheTimerFires) {
  const std::string scratch = velmora::test::scratchFolder("engine_msi");
  InstantPackage package(scratch);
  package.settings.noUninstaller = "1";
  // The package constructor already wrote mainsettings.cfg, so the changed settings are written
  // again before the state is read.
  writeFile(package.root + "\\mainsettings.cfg", core::formatSettingsFile(package.settings));
  const std::optional<std::string> msi =
      velmora::test::readWholeFile(velmora::test::besideTestProgram("engine_test.msi"));
  // The test MSI is read from beside the test program and copied into the package's msi folder.
  ASSERT_TRUE(msi) << "engine_test.msi is built beside the tests";
  writeFile(package.root + "\\msi\\tiny test.msi", *msi);
  // The MSI name contains a space, which the msiexec command line must quote.
  writeFile(package.root + "\\msi.cfg", "tiny test.msi\r\n");
  InstallerState state = package.state();

  test::RecordingWindow window;
  window.folder = package.installFolder;
  WindowsMachine machine("");
  core::WindowsFileSystem disk;
  WindowsEngineMachine windows(machine, disk);
  // No taskbar maker is passed here.
  installerCore engine(state, windows.ports(window, nullptr));
  engine.start_installation();
  // The install pauses at the MSI. The timer is set, the stage reads "Gathering settings...", and
  // no end buttons are shown yet. msiexec has already written its log beside the MSI.
  ASSERT_TRUE(window.msiTimer);
  EXPECT_EQ(window.stage, "Gathering settings...");
  EXPECT_FALSE(window.endButtons);
  EXPECT_TRUE(fs::exists(package.root + "\\msi\\tiny test.msi.log"));

  // One timer tick reads the product code from the log and finishes the install.
  engine.msitimer_Timer();
  // This must match the product code that engine_test.msi is built with.
  const std::string productCode = "{6F1C2D3E-4A5B-4C6D-8E9F-0A1B2C3D4E5F}";
  EXPECT_EQ(engine.productCodes(), std::vector<std::string>{productCode});
  EXPECT_EQ(window.stage, "Complete!");
  EXPECT_TRUE(window.endButtons);
  (void)core::ShellAndWait("msiexec /qn /x " + productCode, 0, 0);  // clean-up: what it leaves harms no other test
}

TEST(EngineUnderWine, ShortcutsCarryTheirPropertiesWhereTheScriptHostSavesThem) {
  const std::string scratch = velmora::test::scratchFolder("engine_shortcut");
  // The COM apartment stays open for the whole test while the shortcut is saved.
  core::ComApartmentScope com;
  ScriptShortcuts shortcuts;
  const core::Path folder = *core::Path::from(scratch);
  const Shortcut shortcut{.path = folder / "Made.lnk",
                          .targetPath = folder / "app.exe",
                          .description = "tip",
                          .arguments = "-x",
                          .workingDirectory = folder};
  // The target is written before the save, so the link points at a file that exists.
  writeFile(shortcut.targetPath.text(), "program");
  ASSERT_TRUE(shortcuts.save(shortcut));
  const std::optional<std::string> link = velmora::test::readWholeFile(shortcut.path.text());
  ASSERT_TRUE(link);
  EXPECT_EQ(link->substr(0, 4), std::string("\x4C\0\0\0", 4));  // a shell link's header size
  // Arguments and description are stored as UTF-16 text.
  EXPECT_NE(link->find(std::string("-\0x\0", 4)), std::string::npos);
  EXPECT_NE(link->find(std::string("t\0i\0p\0", 6)), std::string::npos);
  // The shortcut helper also resolves named special folders, and AllUsersPrograms must give some
  // path.
  EXPECT_FALSE(shortcuts.SpecialFolders("AllUsersPrograms").empty());
}

// Wine has no Folder.CopyHere: the fallback is tested through the shell call's seam.
class ShellCopyRefused final : public ShellFontFolder {
 public:
  using ShellFontFolder::ShellFontFolder;
  // Each font path the shell copy was asked for, in order.
  std::vector<std::string> asked;

 protected:
  // Always refuses, so CopyHere must take its own fallback.
  bool shellCopyHere(const core::Path& fontPath) override {
    asked.push_back(fontPath.text());
    return false;
  }
};

TEST(EngineUnderWine, AFontTheShellCannotCopyIsCopiedAndRegisteredThroughTheSeam) {
  const std::string scratch = velmora::test::scratchFolder("engine_fonts");
  // The process id keeps this font's registry value apart from those of other runs.
  const std::string fontName = "VelmoraEngineTest" + std::to_string(GetCurrentProcessId()) + ".ttf";
  writeFile(scratch + "\\pkg\\fonts\\" + fontName, "not really a font");
  fs::create_directories(scratch + "\\Fonts");
  velmora::test::FolderTable folders;
  // The fonts role points at a scratch Fonts folder, given with a trailing backslash.
  folders.folders[core::FolderRole::fonts] = scratch + "\\Fonts\\";
  core::WindowsFileSystem disk;
  ShellCopyRefused fonts(folders, disk);
  // After the refused shell copy, the fallback copies the file into the fonts folder and registers
  // it under kFontsKey, and CopyHere reports success.
  EXPECT_TRUE(fonts.CopyHere(*core::Path::from(scratch + "\\pkg\\fonts\\" + fontName)));
  EXPECT_EQ(fonts.asked, std::vector<std::string>{scratch + "\\pkg\\fonts\\" + fontName});
  EXPECT_EQ(velmora::test::readWholeFile(scratch + "\\Fonts\\" + fontName), "not really a font");
  const std::string valueName = fontValueName(fontName);
  EXPECT_EQ(core::GetRegistryString(kFontsKey, valueName, ""), fontName);
  HKEY key = nullptr;
  // The registry value is real, so it is deleted here through the Fonts key, opened for setting
  // values.
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", 0,
                          KEY_SET_VALUE, &key),
            ERROR_SUCCESS);
  RegDeleteValueA(key, valueName.c_str());
  RegCloseKey(key);
}

TEST(EngineUnderWine, FontValueNamesFollowTheFileKind) {
  // The extension is matched regardless of case. .ttf and .ttc give TrueType, .otf gives OpenType,
  // and any other kind, such as .fon, gives the bare name.
  EXPECT_EQ(fontValueName("Serif.TTF"), "Serif (TrueType)");
  EXPECT_EQ(fontValueName("Set.ttc"), "Set (TrueType)");
  EXPECT_EQ(fontValueName("Sans.otf"), "Sans (OpenType)");
  EXPECT_EQ(fontValueName("old.fon"), "old");
}

}  // namespace
}  // namespace installer
