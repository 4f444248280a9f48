// What a deployment to many machines meets first, with the real install.exe and uninstall.exe
// under Wine: a tenth minor version installed as an update of the ninth, an application whose name
// holds what cmd reads apart removed by its QuietUninstallString run through "cmd /c", and install
// folders whose names cmd's code page or its "%" would change holding every file, packs too, and
// leaving nothing once removed, and an install run as soon as a removal has ended keeping what it
// made from that removal's clean-up.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/formats/folder_on_disk.h"
#include "core/formats/packs_file.h"
#include "core/formats/setup_record_file.h"
#include "core/formats/shared_entries.h"
#include "core/services/registry.h"
#include "frontend/packaging/tests/uninstall_through_pages.h"
#include "installer/setup_record.h"
#include "installer/tests/installer_run.h"
#include "tests/support/cleanup_batches.h"
#include "tests/support/helper_programs.h"
#include "tests/support/key_cleanup.h"
#include "tests/support/process_start.h"
#include "tests/support/project_fixture.h"
#include "tests/support/special_folders.h"
#include "tests/support/whole_files.h"

namespace installer {
namespace {

using velmora::test::folderOf;

// Names in the ANSI code page, as the programs take them: "Zürich Ärger".
constexpr char kZurich[] = "Z\xFCrich \xC4rger";

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Every name below the folder, hidden ones too, relative to it; folders end in a backslash.
void collectTree(const std::string& folder, const std::string& relative, std::set<std::string>& names) {
  WIN32_FIND_DATAA found{};
  const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      names.insert(relative + name + "\\");
      collectTree(folder + "\\" + name, relative + name + "\\", names);
    } else {
      names.insert(relative + name);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

std::set<std::string> treeOf(const std::string& folder) {
  std::set<std::string> names;
  collectTree(folder, "", names);
  return names;
}

// The names directly in the folder.
std::set<std::string> namesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const std::string& name : treeOf(folder))
    if (name.find('\\') == std::string::npos || name.find('\\') == name.size() - 1) names.insert(name);
  return names;
}

void removeTree(const std::string& folder) {
  if (const auto path = core::Path::from(folder)) (void)velmora::test::realDisk().removeFolder(*path);
}

struct Places {
  explicit Places(const std::string& name) : appName(name + " " + id) {}
  ~Places() {
    removeTree(base);
    removeTree(record);
  }
  std::string id = std::to_string(GetCurrentProcessId());
  std::string base = "C:\\VelmoraDeploy" + id;
  std::string apps = base + "\\Apps";
  std::string appName;
  std::string shared = folderOf(CSIDL_COMMON_APPDATA) + "\\Velmora";
  std::string record = shared + "\\" + appName + ".s";
  std::string report = base + "\\report.txt";
  std::string entry = kUninstallRoot + appName;
  velmora::test::KeyCleanup entryCleanup{entry};
  velmora::test::KeyCleanup appPaths{std::string(kAppPathsRoot) + "app.exe"};
};

constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY;

// A payload entry and the attributes it is given; a folder's ends in a backslash.
struct Dressed {
  std::string relative;
  DWORD attributes = 0;
};

// What a real application's tree holds that a directory search passes over: hidden and system
// files, names starting with a dot (under Wine they read as hidden), a hidden folder; and a
// read-only file.
const std::vector<Dressed> kDressed = {{".eslintrc.js"},
                                       {"hidden.txt", FILE_ATTRIBUTE_HIDDEN},
                                       {"system.dll", FILE_ATTRIBUTE_SYSTEM},
                                       {"both.dat", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
                                       {"readonly.txt", FILE_ATTRIBUTE_READONLY},
                                       {"node_modules\\"},
                                       {"node_modules\\.package-lock.json"},
                                       {"Hidden Folder\\", FILE_ATTRIBUTE_HIDDEN},
                                       {"Hidden Folder\\inner.txt", FILE_ATTRIBUTE_HIDDEN}};

bool isFolderEntry(const std::string& relative) { return relative.ends_with('\\'); }

std::string withoutMark(const std::string& relative) {
  return isFolderEntry(relative) ? relative.substr(0, relative.size() - 1) : relative;
}

// A file's bytes name the version that placed it.
std::string dressedBytes(const std::string& version, const std::string& relative) { return version + " " + relative; }

// Writes each entry below the folder, parents first, and gives it its attributes.
void dress(const std::string& folder, const std::vector<Dressed>& entries, const std::string& version) {
  for (const Dressed& e : entries) {
    const std::string path = folder + "\\" + withoutMark(e.relative);
    const bool made = isFolderEntry(e.relative)
                          ? CreateDirectoryA(path.c_str(), nullptr) != 0
                          : velmora::test::writeWholeFile(path, dressedBytes(version, e.relative));
    EXPECT_TRUE(made) << path;
    EXPECT_TRUE(e.attributes == 0 || SetFileAttributesA(path.c_str(), e.attributes)) << path;
  }
}

// The hidden, system and read-only attributes of each entry below the folder as the disk reports
// them (INVALID_FILE_ATTRIBUTES for one that is missing).
std::map<std::string, DWORD> keptAttributes(const std::string& folder, const std::vector<Dressed>& entries) {
  std::map<std::string, DWORD> kept;
  for (const Dressed& e : entries) {
    const DWORD attributes = GetFileAttributesA((folder + "\\" + withoutMark(e.relative)).c_str());
    kept[e.relative] = attributes == INVALID_FILE_ATTRIBUTES ? attributes : attributes & kKeptAttributes;
  }
  return kept;
}

// An ordinary package of the version with a license and the packs given, each holding a file, a
// file in a subfolder and an empty folder; the dressed entries lie in the payload, which the lists
// name whole, and in every pack.
std::string writePackage(const Places& p, const std::string& version, const std::vector<core::PackRecord>& packs,
                         const std::vector<Dressed>& dressed = {}) {
  const std::string tag = p.id + "-" + version;
  velmora::test::ProjectFixture fixture = velmora::test::makeProjectFixture("deploy-" + tag + "\\package");
  const std::string folder = p.base + "\\package-" + version;
  std::filesystem::create_directories(p.base);
  std::filesystem::copy(fixture.folder, folder, std::filesystem::copy_options::recursive);
  core::FolderOnDisk package(velmora::test::realDisk(), *core::Path::from(folder));
  core::InstallerSettings settings = fixture.settings;
  settings.appName = p.appName;
  settings.appVersion = version;
  settings.defaultInstallLocation = p.apps + "\\Default";
  settings.instantInstall = " 0 ";
  settings.anyFileName = fixture.sources.anyFileName = "";
  velmora::test::writeWholeFile(package.path("mainsettings.cfg")->text(), core::formatSettingsFile(settings));
  velmora::test::writeWholeFile(package.path("packages.cfg")->text(), core::formatPacksFile(packs));
  for (const core::PackRecord& pack : packs) {
    const std::string packFolder = folder + "\\packages\\" + pack.packageName;
    for (const std::string& made : {folder + "\\packages", packFolder, packFolder + "\\sub", packFolder + "\\empty"})
      CreateDirectoryA(made.c_str(), nullptr);
    velmora::test::writeWholeFile(packFolder + "\\" + pack.packageName + ".txt", "pack " + pack.packageName);
    velmora::test::writeWholeFile(packFolder + "\\sub\\deep.txt", "deep");
    dress(packFolder, dressed, version);
  }
  if (!dressed.empty()) {
    dress(folder + "\\files", dressed, version);
    std::string files = "app.exe\r\n", folders;
    for (const Dressed& e : dressed) (isFolderEntry(e.relative) ? folders : files) += withoutMark(e.relative) + "\r\n";
    velmora::test::writeWholeFile(package.path("files.cfg")->text(), files);
    velmora::test::writeWholeFile(package.path("folders.cfg")->text(), folders);
  }
  test::sealPackage(folder, fixture.sources);
  return folder;
}

struct Ended {
  std::optional<DWORD> exitCode;
  std::string report;
};

std::optional<DWORD> waitForEnd(const std::optional<PROCESS_INFORMATION>& started) {
  if (!started) return std::nullopt;
  std::optional<DWORD> exitCode;
  DWORD code = 0;
  if (WaitForSingleObject(started->hProcess, 120000) == WAIT_OBJECT_0 && GetExitCodeProcess(started->hProcess, &code))
    exitCode = code;
  else
    TerminateProcess(started->hProcess, 1);
  CloseHandle(started->hThread);
  CloseHandle(started->hProcess);
  return exitCode;
}

Ended install(const Places& p, const std::string& package, const std::string& switches) {
  DeleteFileA(p.report.c_str());
  const std::optional<DWORD> code = waitForEnd(test::startInstaller(
      package, "/quiet /acceptlicense /options:none " + switches + " /report:\"" + p.report + "\""));
  return {code, velmora::test::readWholeFile(p.report).value_or("")};
}

// The command started without a window; none (and a test failure) when it does not start.
std::optional<PROCESS_INFORMATION> start(std::string commandLine) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!velmora::test::startProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                                   nullptr, &startup, &process)) {
    ADD_FAILURE() << commandLine << " did not start: error " << GetLastError();
    return std::nullopt;
  }
  return process;
}

std::optional<DWORD> run(const std::string& commandLine) { return waitForEnd(start(commandLine)); }

std::string systemCmd() {
  char system[MAX_PATH] = {};
  GetSystemDirectoryA(system, MAX_PATH);
  return std::string(system) + "\\cmd.exe";
}

// The entry's quiet removal, then its clean-up once uninstall.exe has ended.
void expectRemovedBy(const Places& p, const std::string& commandLine) {
  EXPECT_EQ(run(commandLine), std::optional<DWORD>(0)) << commandLine;
  EXPECT_FALSE(core::RegistryKeyExists(p.entry));
  EXPECT_TRUE(frontend::test::waitUntilGone(p.record, 20000)) << p.record;
  EXPECT_TRUE(velmora::test::cleanupBatchesGone(20000));
}

// The records directly in the shared data folder.
std::set<std::string> recordsIn(const std::string& shared) {
  std::set<std::string> records;
  for (const std::string& name : namesIn(shared))
    if (name.ends_with(".s\\")) records.insert(name);
  return records;
}

// The removal's quiet line through cmd and, as soon as it has ended, the install: the removal's
// clean-up, still to run once its uninstall.exe has ended, must leave what the install made.
void removeThenInstall(const Places& removed, const Places& installed, const std::string& package) {
  const std::string quiet = core::GetRegistryString(removed.entry, "QuietUninstallString", "");
  ASSERT_EQ(run(systemCmd() + " /c " + quiet), std::optional<DWORD>(0)) << quiet;
  const Ended next = install(installed, package, " /dir:\"" + installed.apps + "\\Next\"");
  ASSERT_EQ(next.exitCode, std::optional<DWORD>(0)) << next.report;
  EXPECT_TRUE(velmora::test::cleanupBatchesGone(20000));
  EXPECT_TRUE(exists(installed.record + "\\" + core::kSetupRecordName)) << installed.record;
  EXPECT_TRUE(exists(installed.shared + "\\uninstall.exe"));
  EXPECT_TRUE(core::RegistryKeyExists(installed.entry));
  EXPECT_TRUE(core::RegistryKeyExists(core::kSharedUninstallerKey));
  expectRemovedBy(installed, core::GetRegistryString(installed.entry, "QuietUninstallString", ""));
  EXPECT_FALSE(exists(installed.apps + "\\Next"));
}

// A deployment tool removes an application and at once installs one: the same application again
// beside another, or, after the last one, another application.
TEST(DeploymentUnderWine, AnInstallRightAfterARemovalKeepsWhatItMadeFromThatRemovalsCleanUp) {
  Places a("Velmora Again");
  Places b("Velmora Next");
  const std::string packageA = writePackage(a, "1.0", {});
  const std::string packageB = writePackage(b, "2.0", {});
  for (const auto& [p, package] : {std::pair{&b, packageB}, std::pair{&a, packageA}}) {
    const Ended installed = install(*p, package, " /dir:\"" + p->apps + "\\Notes " + p->appName + "\"");
    ASSERT_EQ(installed.exitCode, std::optional<DWORD>(0)) << installed.report;
  }
  {
    SCOPED_TRACE("the same application again, another one staying");
    removeThenInstall(a, a, packageA);
  }
  ASSERT_EQ(recordsIn(b.shared), std::set<std::string>{b.appName + ".s\\"}) << "the last application";
  SCOPED_TRACE("another application after the last one");
  removeThenInstall(b, a, packageA);
  EXPECT_FALSE(exists(a.shared)) << "the last application's clean-up takes the shared data folder along";
}

TEST(DeploymentUnderWine, TheTenthMinorVersionInstallsAsAnUpdateOfTheNinth) {
  Places p("Velmora Versions");
  const std::string dir = " /dir:\"" + p.apps + "\\Notes\"";
  const std::string v9 = writePackage(p, "1.9", {});
  const std::string v10 = writePackage(p, "1.10", {});
  const Ended first = install(p, v9, dir);
  ASSERT_EQ(first.exitCode, std::optional<DWORD>(0)) << first.report;
  const Ended update = install(p, v10, "");
  EXPECT_EQ(update.exitCode, std::optional<DWORD>(0)) << update.report;
  EXPECT_EQ(core::GetRegistryString(p.entry, "DisplayVersion", ""), "1.10");
  EXPECT_EQ(core::GetRegistryString(p.entry, "InstallLocation", ""), p.apps + "\\Notes");
  const Ended older = install(p, v9, "");
  EXPECT_EQ(older.exitCode, std::optional<DWORD>(4)) << older.report;
  EXPECT_NE(older.report.find("a newer version is installed"), std::string::npos) << older.report;
  EXPECT_EQ(core::GetRegistryString(p.entry, "DisplayVersion", ""), "1.10");
  expectRemovedBy(p, core::GetRegistryString(p.entry, "QuietUninstallString", ""));
  EXPECT_FALSE(exists(p.apps + "\\Notes"));
}

// A deployment tool runs the stored line through cmd, which would end the command at "&", take
// "^" as its escape and expand "%PATH%": the name reaches the uninstaller whole all the same.
TEST(DeploymentUnderWine, ANameCmdWouldReadApartIsRemovedByItsQuietUninstallStringThroughCmd) {
  Places p("Notes & Tasks (x^y) %PATH%");
  const std::string package = writePackage(p, "1.0", {});
  const Ended installed = install(p, package, " /dir:\"" + p.apps + "\\Notes\"");
  ASSERT_EQ(installed.exitCode, std::optional<DWORD>(0)) << installed.report;
  const std::string quiet = core::GetRegistryString(p.entry, "QuietUninstallString", "");
  EXPECT_EQ(quiet, p.shared + "\\uninstall.exe \"-Notes & Tasks (x^y) *25PATH*25 " + p.id + "\" /quiet");
  EXPECT_EQ(core::GetRegistryString(p.entry, "UninstallString", "") + " /quiet", quiet);
  expectRemovedBy(p, systemCmd() + " /c " + quiet);
  EXPECT_EQ(treeOf(p.apps), std::set<std::string>{});
}

// The packs, a required one among them, land in the folder named, and the removal leaves nothing
// there, nor the record, whose name holds the same letters.
TEST(DeploymentUnderWine, FoldersCmdWouldReadOtherwiseHoldEveryFileAndLeaveNothingOnceRemoved) {
  Places p(kZurich);
  const std::vector<core::PackRecord> packs = {{"Karten", "<>\\Karten", "Maps", "1", "1", "1", "1"},
                                               {"Extras", "<>\\Extras", "Extras", "1", "0", "1", "1"}};
  // A package gives its payload to the install: each round unpacks one of its own.
  const std::pair<std::string, std::string> rounds[] = {{std::string(kZurich) + " Notes", "1.0"},
                                                        {"%PATH% Notes", "2.0"}};
  for (const auto& [name, version] : rounds) {
    SCOPED_TRACE(name);
    const std::string package = writePackage(p, version, packs);
    const std::string folder = p.apps + "\\" + name;
    const Ended installed = install(p, package, " /dir:\"" + folder + "\"");
    ASSERT_EQ(installed.exitCode, std::optional<DWORD>(0)) << installed.report;
    const std::set<std::string> placed = treeOf(folder);
    for (const char* file : {"app.exe", "Karten\\Karten.txt", "Karten\\sub\\deep.txt", "Karten\\empty\\",
                             "Extras\\Extras.txt", "Extras\\sub\\deep.txt", "Extras\\empty\\"})
      EXPECT_EQ(placed.count(file), 1u) << file;
    EXPECT_EQ(namesIn(p.apps), (std::set<std::string>{name + "\\"})) << "nothing lands beside the folder named";
    EXPECT_TRUE(exists(p.record));
    expectRemovedBy(p, core::GetRegistryString(p.entry, "QuietUninstallString", ""));
    EXPECT_EQ(treeOf(p.apps), std::set<std::string>{});
  }
}

// Every payload file is placed with its hidden, system and read-only attributes, and every pack
// file with its hidden and system ones (a pack's copy drops read-only, as xcopy does): first in a
// new install folder, then by an update over what the first placed. The removal leaves nothing.
TEST(DeploymentUnderWine, HiddenSystemAndDotNamedFilesArePlacedWithTheirAttributesPacksToo) {
  Places p("Velmora Attributes");
  const std::vector<core::PackRecord> packs = {{"Extras", "<>\\Extras", "Extras", "1", "0", "1", "1"}};
  const std::string folder = p.apps + "\\Notes";
  for (const std::string version : {"1.0", "2.0"}) {
    SCOPED_TRACE(version);
    const std::string package = writePackage(p, version, packs, kDressed);
    const std::map<std::string, DWORD> payload = keptAttributes(package + "\\files", kDressed);
    std::map<std::string, DWORD> pack = keptAttributes(package + "\\packages\\Extras", kDressed);
    for (auto& [entry, attributes] : pack) attributes &= ~FILE_ATTRIBUTE_READONLY;
    const Ended installed = install(p, package, version == "1.0" ? " /dir:\"" + folder + "\"" : "");
    ASSERT_EQ(installed.exitCode, std::optional<DWORD>(0)) << installed.report;
    EXPECT_EQ(keptAttributes(folder, kDressed), payload);
    EXPECT_EQ(keptAttributes(folder + "\\Extras", kDressed), pack);
    for (const Dressed& e : kDressed) {
      if (isFolderEntry(e.relative)) continue;
      const std::optional<std::string> expected = dressedBytes(version, e.relative);
      EXPECT_EQ(velmora::test::readWholeFile(folder + "\\" + e.relative), expected);
      EXPECT_EQ(velmora::test::readWholeFile(folder + "\\Extras\\" + e.relative), expected);
    }
  }
  expectRemovedBy(p, core::GetRegistryString(p.entry, "QuietUninstallString", ""));
  EXPECT_EQ(treeOf(p.apps), std::set<std::string>{});
}

// A payload file that cannot be placed (a folder of its name stands where it goes) is a failure the
// exit code and the report tell, a hidden one as any other; the rest are placed, with their
// attributes, in the install folder that existed.
TEST(DeploymentUnderWine, AHiddenFileThatCannotBePlacedIsToldByTheExitCodeAndTheReport) {
  Places p("Velmora Unplaced");
  const std::string folder = p.apps + "\\Notes";
  const std::string package = writePackage(p, "1.0", {}, kDressed);
  ASSERT_TRUE(std::filesystem::create_directories(folder + "\\hidden.txt\\in the way"));
  std::map<std::string, DWORD> payload = keptAttributes(package + "\\files", kDressed);
  payload["hidden.txt"] = 0;  // the folder in the way
  const Ended installed = install(p, package, " /dir:\"" + folder + "\"");
  EXPECT_EQ(installed.exitCode, std::optional<DWORD>(7)) << installed.report;
  EXPECT_NE(installed.report.find("hidden.txt"), std::string::npos) << installed.report;
  EXPECT_EQ(keptAttributes(folder, kDressed), payload);
}

// The file opened without sharing by another process, until the holder is ended; none (and a test
// failure) when it could not be held.
std::optional<PROCESS_INFORMATION> holdFile(const std::string& file) {
  const std::optional<PROCESS_INFORMATION> holder =
      start("\"" + velmora::test::besideTestProgram("fileholder.exe") + "\" \"" + file + "\" 600000");
  if (!holder) return std::nullopt;
  // Held once this process can no longer open it for reading.
  for (int i = 0; i < 300 && WaitForSingleObject(holder->hProcess, 0) == WAIT_TIMEOUT; ++i, Sleep(50)) {
    const HANDLE probe = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    if (probe == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION) return holder;
    if (probe != INVALID_HANDLE_VALUE) CloseHandle(probe);
  }
  ADD_FAILURE() << file << " was not held";
  TerminateProcess(holder->hProcess, 1);
  waitForEnd(holder);
  return std::nullopt;
}

// An update that meets an installed file another program holds open without sharing ends 7 with
// the file's report line about as soon as the same update ends when nothing is held: a deployment
// tool waiting on it must not take it for a hang.
TEST(DeploymentUnderWine, AFileHeldByAnotherProgramEndsTheUpdateSevenAtOnce) {
  Places p("Velmora Held");
  const std::string folder = p.apps + "\\Notes";
  const Ended first = install(p, writePackage(p, "1.0", {}), " /dir:\"" + folder + "\"");
  ASSERT_EQ(first.exitCode, std::optional<DWORD>(0)) << first.report;
  const ULONGLONG controlStart = GetTickCount64();
  const Ended control = install(p, writePackage(p, "2.0", {}), "");
  const ULONGLONG controlMilliseconds = GetTickCount64() - controlStart;
  ASSERT_EQ(control.exitCode, std::optional<DWORD>(0)) << control.report;
  const std::string package = writePackage(p, "3.0", {});
  const std::optional<PROCESS_INFORMATION> holder = holdFile(folder + "\\app.exe");
  ASSERT_TRUE(holder);
  const ULONGLONG heldStart = GetTickCount64();
  const Ended held = install(p, package, "");
  const ULONGLONG heldMilliseconds = GetTickCount64() - heldStart;
  TerminateProcess(holder->hProcess, 0);
  waitForEnd(holder);
  EXPECT_EQ(held.exitCode, std::optional<DWORD>(7)) << held.report;
  EXPECT_NE(held.report.find("failed: file app.exe: not copied"), std::string::npos) << held.report;
  EXPECT_LE(heldMilliseconds, 2 * controlMilliseconds + 10000)
      << "the update without a held file took " << controlMilliseconds << " ms";
}

}  // namespace
}  // namespace installer
