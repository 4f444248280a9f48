// Whole builds under Wine from a saved fixture project: the real 7z.exe and
// our self-extractor make the package, which then unpacks and starts a
// test-only stand-in installer that runs the real installer's integrity check;
// the WinRAR route runs a recording stand-in rar.exe.
#include "frontend/packaging/packageexe.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <sstream>

#include "core/formats/folder_on_disk.h"
#include "core/services/registry.h"
#include "core/services/windows_file_system.h"
#include "frontend/mainwindow/main_window_package.h"
#include "frontend/mainwindow/main_window_project.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/packaging/package_batch.h"
#include "frontend/packaging/tests/setup_files.h"
#include "frontend/packaging/tests/seven_zip_front_end.h"
#include "frontend/project/front_end.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_session.h"
#include "tests/support/whole_files.h"
#include "tests/support/process_start.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;
using velmora::test::scriptedPrompts;

// The project folder under myinstallers takes this name, and Text1 is set to it.
constexpr const char* kAppName = "Fixture App";

// The folder of the running test program, where the helper programs copied below are looked for. A
// null module handle names this executable.
std::string testProgramFolder() {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  return fs::path(self).parent_path().string();
}

void writeFile(const std::string& path, const std::string& bytes) {
  // A fatal assertion in a void helper returns from the helper only; the calling test goes on.
  ASSERT_TRUE(velmora::test::writeWholeFile(path, bytes));
}
void copyFile(const std::string& from, const std::string& to) {
  // FALSE lets the copy overwrite a file already at the target.
  ASSERT_TRUE(CopyFileA(from.c_str(), to.c_str(), FALSE)) << from;
}

// The names directly inside a folder, hidden ones too.
std::set<std::string> namesIn(const std::string& folder) {
  // A set, so comparisons ignore the order the directory is listed in.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Each test gets a workspace and a project in its own scratch folder, front-end values pointing at
// 7z.exe, and a loaded main window filled with the project path, name, version and package name
// pattern.
class PackageExeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A "%" in every path shows the batch files carry it.
    workspace = velmora::test::scratchFolder(std::string("packageexe-") + info->name()) + "\\Velmora 100%";
    project = workspace + "\\myinstallers\\" + kAppName;
    frontEndDir = workspace + "\\front end";
    // Parents are listed before their children because CreateDirectoryA makes one level at a time.
    // Its result is ignored, so a folder that already exists is fine.
    for (const char* folder : {"", "\\backgrounds", "\\myinstallers", "\\front end", "\\front end\\i",
                               "\\front end\\data", "\\myinstallers\\Fixture App"}) {
      CreateDirectoryA((workspace + folder).c_str(), nullptr);
    }
    for (const char* folder : {"\\files", "\\files\\data", "\\fonts", "\\executables"}) {
      CreateDirectoryA((project + folder).c_str(), nullptr);
    }
    writeFile(workspace + "\\backgrounds\\default.jpg", "default background");
    writeFile(project + "\\files\\app.exe", "MZ app");
    writeFile(project + "\\files\\data\\readme.txt", "read me");
    writeFile(project + "\\fonts\\Arial.TTF", "font");
    writeFile(project + "\\logo.png", "logo");
    // notes.txt sits in the project root but is missing from the unpacked entries expected below.
    writeFile(project + "\\notes.txt", "the author's own notes, never packed");

    // VELMORA_DIST_DIR names the distribution folder; the real package2 module is copied from its
    // data folder.
    const std::string dist = velmora::test::environment("VELMORA_DIST_DIR");
    writeFile(frontEndDir + "\\i\\check.png", "check picture");
    writeFile(frontEndDir + "\\i\\ok.png", "ok picture");
    // The front end's "install" is the test installer program, so a built package starts that
    // program after it unpacks.
    copyFile(testProgramFolder() + "\\packaging_installer_standin.exe", frontEndDir + "\\data\\install");
    writeFile(frontEndDir + "\\data\\uninstall", "uninstaller");
    writeFile(frontEndDir + "\\data\\install.exe.manifest", "<assembly/>");
    copyFile(dist + "\\data\\package2", frontEndDir + "\\data\\package2");

    // A key per test name keeps tests apart. Deleting it first clears values left by an earlier
    // run that stopped before TearDown.
    key = std::string("Software\\VelmoraTest-packageexe-") + info->name();
    RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
    ASSERT_TRUE(test::useSevenZipFrontEnd(values, key, frontEndDir, workspace));

    // The callback records each folder the build asks to open, so tests can check whether the
    // compiled folder was shown.
    window = std::make_unique<mainfrm>(links, values, disk,
                                       [this](const std::string& file, const std::string&) { opened.push_back(file); });
    window->load();
    window->Text2->setText(project);
    window->Text1->setText(kAppName);
    window->Text16->setText("1.0");
    // "%version" becomes "1.0", giving the "Fixture Setup 1.0.exe" that the tests look for.
    window->Text8->setText("Fixture Setup %version.exe");
  }

  void TearDown() override {
    window.reset();
    RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
  }

  // Runs the package and returns its exit code; the stand-in installer
  // records the unpacked tree into `tree`.
  DWORD runPackage(const std::string& package, const std::string& tree) {
    // The variable is set only around process creation. The child copies the environment when it
    // starts, so clearing it right after still passes it on while leaving this process unchanged.
    SetEnvironmentVariableA("VELMORA_STANDIN_RECORD", tree.c_str());
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // Quoted because the path holds spaces, as in "Velmora 100%" and "Fixture Setup 1.0.exe".
    std::string line = "\"" + package + "\"";
    const BOOL started = velmora::test::startProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                                     &startup, &process);
    SetEnvironmentVariableA("VELMORA_STANDIN_RECORD", nullptr);
    // 0xFFFFFFFF marks a failed start, which differs from the exit code 42 the test expects.
    if (!started) return 0xFFFFFFFF;
    // The wait is capped at one minute. A package still running then reports STILL_ACTIVE (259),
    // so the expectation fails instead of hanging.
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
  }

  forms::TestSession session;
  FrontEndValues values;
  core::WindowsFileSystem disk;
  std::string workspace, project, frontEndDir, key;
  std::vector<std::string> opened;
  // The links callback ignores the string it is given.
  SaverLinks links{[](const std::string&) {}};
  // Declared last, so it is built after, and destroyed before, the members passed to its
  // constructor.
  std::unique_ptr<mainfrm> window;
};

TEST_F(PackageExeTest, SevenZipRouteMakesAPackageThatUnpacksTheWholeTreeAndStartsTheInstaller) {
  // An older package and a stale package.7z from an interrupted build sit in compiled. Afterwards
  // only the new package, which has the same name, may remain.
  CreateDirectoryA((project + "\\compiled").c_str(), nullptr);
  writeFile(project + "\\compiled\\Fixture Setup 1.0.exe", "an older package");
  writeFile(project + "\\compiled\\package.7z", "stale archive of an interrupted build");

  // "\\files" is the filesloc argument, the same value as BatchInputs::filesloc in the WinRAR
  // test.
  packageexe(*window, "\\files");

  EXPECT_TRUE(scriptedPrompts().messageBoxes().empty());
  EXPECT_EQ(namesIn(project + "\\compiled"), std::set<std::string>{"Fixture Setup 1.0.exe"});
  // The batch files and the failure marker are written in the workspace; a good build must leave
  // none of them.
  for (const char* gone : {"packager.bat", "packager2.bat", kFailureMarker}) {
    EXPECT_FALSE(fs::exists(workspace + "\\" + gone)) << gone;
  }
  EXPECT_FALSE(fs::exists(project + "\\install.exe"));
  EXPECT_FALSE(fs::exists(project + "\\uninstall.exe"));
  EXPECT_TRUE(fs::exists(project + "\\start.exe.manifest"));
  // No OpenCompiled choice is stored, so the compiled folder is opened exactly once.
  EXPECT_EQ(opened, std::vector<std::string>{project + "\\compiled"});
  // The main window is enabled again once the build ends.
  EXPECT_TRUE(window->Enabled());

  std::string hsh;
  // The integrity list's name is not fixed, so it is found by its ".hsh" ending. If there were
  // several, the last in set order would be taken.
  for (const std::string& name : namesIn(project)) {
    if (name.ends_with(".hsh")) hsh = name;
  }
  ASSERT_FALSE(hsh.empty());
  const std::string tree = workspace + "\\tree.txt";
  // 42: started from the unpacked package, which its integrity list accepts.
  EXPECT_EQ(runPackage(project + "\\compiled\\Fixture Setup 1.0.exe", tree), 42u);
  std::set<std::string> unpacked;
  // The record holds one entry per line, and folder entries end in a backslash.
  std::istringstream lines(velmora::test::readWholeFile(tree).value_or(""));
  for (std::string line; std::getline(lines, line);) unpacked.insert(line);
  std::set<std::string> expected(test::kProjectFilesInOrder.begin(), test::kProjectFilesInOrder.end());
  // Besides the root setting files: the integrity list, the front end's pictures and installer
  // files, the project's logo and fonts, generated .cfg lists and the trees under files, packages,
  // settingsset and fonts. The author's notes.txt is absent.
  expected.insert({hsh,
                   "ok.png",
                   "check.png",
                   "install.exe",
                   "install.exe.manifest",
                   "uninstall.exe",
                   "logo.png",
                   "1.jpg",
                   "executables.cfg",
                   "msi.cfg",
                   "fonts.cfg",
                   "files\\",
                   "files\\app.exe",
                   "files\\data\\",
                   "files\\data\\readme.txt",
                   "packages\\",
                   "settingsset\\",
                   "settingsset\\settings.cfg",
                   "fonts\\",
                   "fonts\\Arial.TTF"});
  // Comparing sets catches both missing and extra entries, whatever order the record lists them
  // in.
  EXPECT_EQ(unpacked, expected);
}

// The same fixture on the WinRAR route: a recording rar.exe in the workspace, a text "package"
// module and compression level 2.
class WinrarPackageExeTest : public PackageExeTest {
 protected:
  void SetUp() override {
    PackageExeTest::SetUp();
    winrar = workspace + "\\WinRAR";
    CreateDirectoryA(winrar.c_str(), nullptr);
    copyFile(testProgramFolder() + "\\packaging_rar_standin.exe", winrar + "\\rar.exe");
    // The module is plain text, so the built package starts with "RAR module" and the recorder's
    // appended names follow it.
    writeFile(frontEndDir + "\\data\\package", "RAR module");
    values.archiverKind = "winrar";
    values.winrarFolder = core::Path::from(winrar);
    values.compressionLevel = 2;
  }
  void TearDown() override {
    // Cleared so an exit code set by one test cannot reach later tests in the same process.
    SetEnvironmentVariableA("VELMORA_RAR_EXIT", nullptr);
    PackageExeTest::TearDown();
  }

  std::string winrar;
};

TEST_F(WinrarPackageExeTest, WinrarRouteRunsEveryArchiverLineOfBothBatchFiles) {
  // The same "readme.pdf" is given as anyFileName in the BatchInputs below.
  window->Text27->setText("readme.pdf");
  // OpenCompiled 0 turns off opening the folder, so opened must stay empty.
  ASSERT_TRUE(core::SetRegistryDword(values.settingsKey(), "OpenCompiled", 0));

  packageexe(*window, "\\files");

  EXPECT_TRUE(scriptedPrompts().messageBoxes().empty());
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(namesIn(project + "\\compiled"), std::set<std::string>{"Fixture Setup 1.0.exe"});
  const std::string package = velmora::test::readWholeFile(project + "\\compiled\\Fixture Setup 1.0.exe").value_or("");
  // Each "a" call appends "+" and the name it added. The package therefore reads as the module
  // text followed by the added paths in the order the batch files ran them.
  EXPECT_TRUE(package.starts_with("RAR module+" + project + "\\")) << package;
  EXPECT_NE(package.find("+" + project + "\\files+" + project + "\\packages+"), std::string::npos) << package;

  std::string hsh;
  for (const std::string& name : namesIn(project)) {
    if (name.ends_with(".hsh")) hsh = name;
  }
  // The inputs the build used, rebuilt so the batch texts can be made here and compared with what
  // rar.exe recorded. The integrity list's name is taken from the project because the build
  // chooses it.
  BatchInputs in{.route = ArchiverRoute::winrar,
                 .projectFolder = *core::Path::from(project),
                 .workspaceFolder = *core::Path::from(workspace),
                 .archiverFolder = *core::Path::from(winrar + "\\"),
                 .filesloc = "\\files",
                 .compressionLevel = 2,
                 .hasFonts = true,
                 .integrityListName = hsh,
                 .anyFileName = "readme.pdf",
                 .fullLicenseTarget = {}};
  // The archiver lines as the batch files carry them, "%%" read back as "%".
  std::string expected;
  // packager2.bat's lines come first, matching the order the log records the calls in.
  for (const std::string& text : {packager2Batch(in)->text, packagerBatch(in)->text}) {
    std::istringstream batch(text);
    for (std::string line; std::getline(batch, line);) {
      // Drops the carriage return that getline leaves on each CRLF line.
      line.pop_back();
      // Only lines starting with a quote, the quoted rar.exe path, are archiver calls.
      if (!line.starts_with("\"")) continue;
      // After each erase, ++at steps past the "%" that remains. So "a%%%%b" becomes "a%%b" rather
      // than "a%b".
      for (std::size_t at = 0; (at = line.find("%%", at)) != std::string::npos; ++at) line.erase(at, 1);
      expected += line + "\n";
    }
  }
  // rar.log holds each command line as rar.exe received it, one per line. A match shows that every
  // archiver line ran, in order, with its arguments as cmd passed them.
  EXPECT_EQ(velmora::test::readWholeFile(winrar + "\\rar.log").value_or(""), expected);
}

// WinRAR's 10 (no file to add) is a warning; 2 is a fatal error, which stops
// the build with a message and keeps the older package.
TEST_F(WinrarPackageExeTest, ArchiverFailureKeepsThePreviousPackageButAWarningDoesNot) {
  // One package path and two builds: exit code 10 lets the build replace it, while exit code 2
  // must leave it as it was.
  CreateDirectoryA((project + "\\compiled").c_str(), nullptr);
  const std::string package = project + "\\compiled\\Fixture Setup 1.0.exe";
  writeFile(package, "an older package");
  // rar.exe inherits the variable through the batch run and exits with that code.
  SetEnvironmentVariableA("VELMORA_RAR_EXIT", "10");
  packageexe(*window, "\\files");
  EXPECT_TRUE(scriptedPrompts().messageBoxes().empty());
  EXPECT_TRUE(velmora::test::readWholeFile(package).value_or("").starts_with("RAR module+"));

  writeFile(package, "an older package");
  SetEnvironmentVariableA("VELMORA_RAR_EXIT", "2");
  // The OK answer for the failure message is queued before the build that shows it.
  scriptedPrompts().answer(IDOK);
  packageexe(*window, "\\files");
  // Exactly one box in all, so the warning build showed none.
  ASSERT_EQ(scriptedPrompts().messageBoxes().size(), 1u);
  std::string hsh;
  for (const std::string& name : namesIn(project))
    if (name.ends_with(".hsh")) hsh = name;
  // The first line that failed, with what the archiver printed on it.
  EXPECT_EQ(scriptedPrompts().messageBoxes()[0].text,
            "The package could not be built at \"Packaging setup files\": rar.exe ended with exit code 2 on \"" +
                project + "\\" + hsh +
                "\"; its last lines: rar stand-in ends with 2.\r\n"
                "The previous package, if any, was left in place.");
  // After a fatal exit the older bytes are untouched, and no staging files are left beside them.
  EXPECT_EQ(velmora::test::readWholeFile(package), "an older package");
  EXPECT_EQ(namesIn(project + "\\compiled"), std::set<std::string>{"Fixture Setup 1.0.exe"});
  // The batch files and the marker are removed on the failure path too.
  for (const char* gone : {"packager.bat", "packager2.bat", kFailureMarker}) {
    EXPECT_FALSE(fs::exists(workspace + "\\" + gone)) << gone;
  }
  EXPECT_FALSE(fs::exists(project + "\\install.exe"));
  // The main window is enabled again after a failed build as well.
  EXPECT_TRUE(window->Enabled());
}

}  // namespace
}  // namespace frontend
