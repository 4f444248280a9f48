// The real install.exe on a package whose root holds programs named after the
// system tools it starts: the installation takes every route that starts a tool,
// and none of the planted ones runs.
//
// No planted library here: under Wine the imports of a system library that another
// one delay-loads (gdiplus, then windowscodecs, then propsys) are looked for in the
// program's folder whatever the program set with SetDefaultDllDirectories, which
// Windows honours there. The restriction itself is tested with core's library probe.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include "core/formats/folder_on_disk.h"
#include "core/formats/integrity_list_file.h"
#include "core/formats/packs_file.h"
#include "core/formats/shared_entries.h"
#include "core/services/handles.h"
#include "core/services/registry.h"
#include "core/services/shell_and_wait.h"
#include "core/services/special_folder.h"
#include "core/services/system_folder.h"
#include "core/services/system_tool.h"
#include "installer/tests/installer_run.h"
#include "installer/update_service.h"
#include "tests/support/helper_programs.h"
#include "tests/support/key_cleanup.h"
#include "tests/support/project_fixture.h"
#include "tests/support/whole_files.h"

namespace installer {
namespace {

namespace fs = std::filesystem;

// Every program the installer starts from the system, cmd for its batch files, and attrib,
// which none of its steps may run.
constexpr const char* kPlantedTools[] = {"regsvr32.exe", "msiexec.exe", "attrib.exe", "regedit.exe",
                                         "schtasks.exe", "xcopy.exe",   "cmd.exe"};
constexpr const char* kMsiProductCode = "{6F1C2D3E-4A5B-4C6D-8E9F-0A1B2C3D4E5F}";

void waitForSystemTool(core::FixedName program, const std::string& arguments) {
  // Clean-up between cases: what a tool leaves is checked by the case that needs it.
  (void)core::ShellAndWait(core::systemTool(*core::systemFolder(), program) + " " + arguments, 0, 0);
}

TEST(SystemToolsFromTheSystem, ToolsPlantedInThePackageNeverRunUnderWine) {
  velmora::test::ProjectFixture fixture = velmora::test::makeProjectFixture("system-tools\\package");
  const std::string package = fixture.folder;
  core::FolderOnDisk folder(velmora::test::realDisk(), *core::Path::from(package));
  ASSERT_TRUE(CopyFileA(velmora::test::besideTestProgram("install.exe").c_str(),
                        folder.path("install.exe")->text().c_str(), FALSE));
  for (const char* tool : kPlantedTools)
    ASSERT_TRUE(
        CopyFileA(velmora::test::besideTestProgram("leavemark.exe").c_str(), folder.path(tool)->text().c_str(), FALSE));

  const std::string id = std::to_string(GetCurrentProcessId());
  const std::string installFolder = "C:\\VelmoraSystemTools" + id + "\\App";
  const std::string settingsKey = "HKCU\\Software\\Velmora System Tools " + id;
  core::InstallerSettings s = fixture.settings;
  s.appName = "Velmora System Tools " + id;
  s.defaultInstallLocation = installFolder;
  s.noUninstaller = " 1 ";
  s.useRollEffect = " 0 ";
  s.appSize = "1";
  s.appIconOnRootFolder = " 1 ";  // the folder icon: its read-only attribute needs no attrib
  s.offerUpdateService = " 1 ";   // schtasks on Windows 7
  velmora::test::writeWholeFile(folder.path("mainsettings.cfg")->text(), core::formatSettingsFile(s));
  DeleteFileA(folder.path("slicense.txt")->text().c_str());  // straight to the Install button
  // A dependency registered in the install folder (regsvr32).
  velmora::test::writeWholeFile(folder.path("files.cfg")->text(), "app.exe\r\ndep.ocx\r\n");
  velmora::test::writeWholeFile(folder.path("files\\dep.ocx")->text(), "not a library");
  velmora::test::writeWholeFile(folder.path("dependencies.cfg")->text(), "dep.ocx\r\n0\r\n");
  // An MSI package (msiexec).
  const std::optional<std::string> msi =
      velmora::test::readWholeFile(velmora::test::besideTestProgram("engine_test.msi"));
  ASSERT_TRUE(msi) << "engine_test.msi is built beside the tests";
  fs::create_directories(folder.path("msi")->text());
  velmora::test::writeWholeFile(folder.path("msi\\tiny test.msi")->text(), *msi);
  velmora::test::writeWholeFile(folder.path("msi.cfg")->text(), "tiny test.msi\r\n");
  // A pack (cmd runs its batch file, which runs xcopy).
  fs::create_directories(folder.path("packages\\Extra")->text());
  velmora::test::writeWholeFile(folder.path("packages\\Extra\\x.txt")->text(), "extra");
  velmora::test::writeWholeFile(folder.path("packages.cfg")->text(),
                                core::formatPacksFile({{"Extra", "<>\\extras", "", "1", "0", "5", "0"}}));
  // A .reg file settings set (regedit).
  velmora::test::writeWholeFile(folder.path("settingsset\\settings.cfg")->text(),
                                "Import the defaults\r\nREGFILE\r\n 1 \r\n 1 \r\n");
  velmora::test::writeWholeFile(folder.path("settingsset\\0.cfg")->text(), "defaults.reg\r\n");
  velmora::test::writeWholeFile(
      folder.path("settingsset\\defaults.reg")->text(),
      "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER" + settingsKey.substr(4) + "]\r\n\"Imported\"=\"yes\"\r\n");
  // The update service's program.
  velmora::test::writeWholeFile(folder.path("zuvo.exe")->text(), "MZ update service");
  velmora::test::writeWholeFile(folder.path("zuvo.cfg")->text(), "server\r\nchannel\r\nkey\r\n");
  velmora::test::writeWholeFile(folder.path("install.exe.manifest")->text(), "<assembly/>");
  fixture.sources.settingsSetKinds = {"REGFILE", "", "", "", ""};
  ASSERT_TRUE(core::writeIntegrityList(velmora::test::realDisk(), *core::Path::from(package), fixture.sources));

  const std::string shared = core::GetSpecialFolder(core::FolderRole::commonAppData) + "Velmora";
  const bool sharedZuvoExisted = fs::exists(shared + "\\zuvo.exe");
  velmora::test::KeyCleanup settingsCleanup(settingsKey), updateService(core::kUpdateServiceKey);
  bool closed = false;
  const test::InstallerRun run = test::runInstaller(package, [&](frontend::test::WindowDriver& driver) {
    closed = test::installThroughTheEndPage(driver, s.appName + " Installation");
  });
  ASSERT_TRUE(closed) << run.dialogs;
  EXPECT_EQ(run.exitCode, std::optional<DWORD>(0));
  EXPECT_EQ(run.dialogs, "");

  // Each route ran through the system's own tool.
  EXPECT_EQ(velmora::test::readWholeFile(installFolder + "\\extras\\x.txt"), "extra");
  EXPECT_EQ(core::GetRegistryString(settingsKey, "Imported", ""), "yes");
  EXPECT_TRUE(fs::exists(package + "\\msi\\tiny test.msi.log"));
  // regsvr32 is started and not waited for: give it time to run.
  Sleep(2000);
  for (const char* tool : kPlantedTools) EXPECT_FALSE(fs::exists(folder.path(tool)->text() + ".ran")) << tool;

  waitForSystemTool("msiexec.exe", std::string("/qn /x ") + kMsiProductCode);
  waitForSystemTool("schtasks.exe", "/delete /tn \"" + std::string(core::kUpdateServiceTaskName) + "\" /f");
  std::error_code error;
  fs::remove_all(shared + "\\" + s.appName + ".s", error);
  if (!sharedZuvoExisted) {
    fs::remove(shared + "\\zuvo.exe", error);
    fs::remove(shared + "\\zuvo.exe.manifest", error);
  }
  fs::remove_all(fs::path(installFolder).parent_path(), error);
}

constexpr const char* kShippedPrograms[] = {"install.exe", "uninstall.exe", "brindle.exe", "brindlec.exe",
                                            "Pellworth.exe"};

// The libraries a program's import table names, in lower case: those loaded before any of its
// code runs. (The ones bound at first use have no table the loader reads.)
std::set<std::string> importedLibraries(const char* program) {
  const core::UniqueModule image(
      LoadLibraryExA(velmora::test::besideTestProgram(program).c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES));
  EXPECT_TRUE(image) << program;
  if (!image) return {};
  const auto* base = reinterpret_cast<const BYTE*>(image.get());
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  std::set<std::string> names;
  if (imports.VirtualAddress == 0) return names;
  for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name != 0;
       ++entry) {
    std::string name = reinterpret_cast<const char*>(base + entry->Name);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    names.insert(name);
  }
  return names;
}

// The libraries a program imports load before any of its code runs, so none may be one the
// loader would look for beside the program: each is a known system library of Windows, or
// comctl32, which the manifest takes from the side-by-side store.
TEST(SystemLibrariesOnly, TheProgramsImportNoLibraryALoaderWouldSeekBesideThem) {
  const std::set<std::string> known = {"advapi32.dll", "clbcatq.dll",  "comdlg32.dll", "gdi32.dll",   "imagehlp.dll",
                                       "imm32.dll",    "kernel32.dll", "msctf.dll",    "msvcrt.dll",  "normaliz.dll",
                                       "nsi.dll",      "ole32.dll",    "oleaut32.dll", "psapi.dll",   "rpcrt4.dll",
                                       "sechost.dll",  "setupapi.dll", "shell32.dll",  "shlwapi.dll", "user32.dll",
                                       "usp10.dll",    "wldap32.dll",  "ws2_32.dll",   "comctl32.dll"};
  for (const char* program : kShippedPrograms) {
    SCOPED_TRACE(program);
    const std::set<std::string> atStart = importedLibraries(program);
    EXPECT_FALSE(atStart.empty());
    for (const std::string& name : atStart) EXPECT_TRUE(known.count(name)) << name;
  }
}

// A first window under Wine costs less than loading the shell, COM and common-control
// libraries, so every program binds them at first use, after its window can show.
TEST(SystemLibrariesOnly, TheShellComAndCommonControlsLoadAtFirstUse) {
  for (const char* program : kShippedPrograms) {
    SCOPED_TRACE(program);
    const std::set<std::string> atStart = importedLibraries(program);
    for (const char* late : {"comctl32.dll", "comdlg32.dll", "ole32.dll", "oleaut32.dll", "shell32.dll"})
      EXPECT_EQ(atStart.count(late), 0u) << late;
  }
}

}  // namespace
}  // namespace installer
