// Run by hand under Wine: what an end user waits for when a package installs.
// Both sides start from the same 7z archive of an instant-install package
// folder, in alternating rounds: a package (module plus archive), run with its
// windows shown and then with "/quiet", unpacks, starts install.exe, which moves
// each payload file into the install folder and ends by itself (no window waits
// for a click), and the module removes its folder; the other side runs
// "7z.exe x" of the same archive into the same folder. Only the runs are timed:
// the check of the installed tree and the removal of the tree (and of the
// install's record and registry entries) run outside the clock. The install
// folder is the default one in the program files folder, which the installer
// keeps on every machine, so the work folder (the package and the archive) may
// lie on any drive. Two payloads: 5,000 small files in 50 folders, and 300 MB
// in 10 files. install.exe needs a display: under Wine, a prefix with one or
// with the null graphics driver.
//   install_benchmark.exe <7z.exe> <module> <install.exe> <empty work folder>
#include <windows.h>

#include <shlobj.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/formats/folder_on_disk.h"
#include "core/formats/integrity_list_file.h"
#include "core/formats/settings_file.h"
#include "core/services/handles.h"
#include "tests/support/benchmark_rounds.h"
#include "tests/support/peak_memory.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 5;
constexpr char kMainExecutable[] = "velmorabench.exe";
// The module's own failures; anything else is install.exe's code.
constexpr DWORD kPackageFailures[] = {1, 2, 3};

// Text-like bytes that compress as program files and documents do.
std::string someBytes(uint32_t& x, std::size_t size) {
  static const char* const kWords[] = {"install", "the ",  "value", "return", "window", "folder", "const ", "file",
                                       "struct",  "error", "{\r\n", "}\r\n",  "int ",   "for (",  "size",   "name"};
  std::string text;
  while (text.size() < size) {
    x = x * 1103515245u + 12345u;
    text += kWords[(x >> 16) % 16];
    if ((x >> 8) % 7 == 0) text += std::to_string(x % 100000);
  }
  text.resize(size);
  return text;
}

// The payload of a package: `files` files of `size` bytes in `folders` folders
// under root\files; files.cfg and folders.cfg list them as the front end does.
void writePayload(const std::string& root, int files, int folders, std::size_t size) {
  uint32_t x = 2024;
  std::string fileList = std::string(kMainExecutable) + "\r\n", folderList;
  fs::create_directories(root + "\\files");
  core::writeWholeFile(root + "\\files\\" + kMainExecutable, "MZ benchmark program");
  for (int f = 0; f < folders; ++f) {
    const std::string folder = "part" + std::to_string(f);
    fs::create_directories(root + "\\files\\" + folder);
    folderList += folder + "\r\n";
  }
  for (int n = 0; n < files; ++n) {
    const std::string name = "part" + std::to_string(n % folders) + "\\file" + std::to_string(n) + ".dat";
    core::writeWholeFile(root + "\\files\\" + name, someBytes(x, size + (x % 1024) * (size < (1u << 20))));
    fileList += name + "\r\n";
  }
  core::writeWholeFile(root + "\\files.cfg", fileList);
  core::writeWholeFile(root + "\\folders.cfg", folderList);
}

// An instant-install package folder with no shortcuts, application start,
// fonts, MSI packages or executables to run, installing into the default
// program files folder.
core::InstallerSettings writePackageFolder(const std::string& root, const std::string& installer,
                                           const std::string& appName) {
  core::InstallerSettings s;
  s.appName = appName;
  s.appVersion = "1.0";
  s.mainExecutable = kMainExecutable;
  s.anyFileName = "readme.txt";
  s.instantInstall = s.lockInstallPath = s.app32bit = " 1 ";
  s.runAppWhenFinished = s.offerDesktopShortcut = s.desktopShortcutDefault = s.useRollEffect = " 0 ";
  s.defaultInstallLocation = "<>";
  s.appSize = "1";
  fs::create_directories(root + "\\settingsset");
  fs::create_directories(root + "\\packages");
  const std::pair<const char*, std::string> files[] = {
      {"mainsettings.cfg", core::formatSettingsFile(s)},
      {"uninstallIntro.cfg", ""},
      {"uninstallEnd.cfg", ""},
      {"intro.cfg", ""},
      {"tips.cfg", ""},
      {"fonts.cfg", ""},
      {"appdatalocations.cfg", ""},
      {"executables.cfg", ""},
      {"registrylocations.cfg", ""},
      {"packages.cfg", ""},
      {"dependencies.cfg", ""},
      {"msi.cfg", ""},
      {"settingsset\\settings.cfg", ""},
      {"readme.txt", "Read me.\r\n"},
      {"uninstall.exe", "MZ shared uninstaller"},
  };
  for (const auto& [file, bytes] : files) core::writeWholeFile(root + "\\" + file, bytes);
  core::IntegrityListSources sources;
  sources.appVersion = s.appVersion;
  sources.mainExecutable = s.mainExecutable;
  sources.anyFileName = s.anyFileName;
  sources.mainExecutableGiven = true;
  core::writeIntegrityList(root, sources);
  CopyFileA(installer.c_str(), (root + "\\install.exe").c_str(), FALSE);
  return s;
}

// Starts `command` and waits; its exit code. Its peak memory goes to `memory`.
DWORD runAndWait(std::string command, velmora::bench::PeakMemory* memory = nullptr) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return DWORD(-1);
  const core::UniqueKernelHandle thread(process.hThread), owned(process.hProcess);
  if (memory)
    memory->waitFor(owned.get());
  else
    WaitForSingleObject(owned.get(), INFINITE);
  DWORD code = DWORD(-1);
  GetExitCodeProcess(owned.get(), &code);
  return code;
}

// The package as the package build makes it: the module, then the archive.
bool joinPackage(const std::string& module, const std::string& archive, const std::string& package) {
  std::error_code error;
  if (!fs::copy_file(module, package, fs::copy_options::overwrite_existing, error)) return false;
  const std::optional<std::string> bytes = core::readWholeFile(archive);
  const core::UniqueFile out(CreateFileA(package.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  DWORD written = 0;
  return bytes && out && WriteFile(out.get(), bytes->data(), DWORD(bytes->size()), &written, nullptr) &&
         written == bytes->size();
}

// True when `copy` holds the files of `source`, by relative name and size, and
// by content too when `contents`.
bool sameTree(const std::string& source, const std::string& copy, bool contents) {
  std::error_code error;
  std::size_t count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(source, error)) {
    if (!entry.is_regular_file()) continue;
    const fs::path other = fs::path(copy) / fs::relative(entry.path(), source);
    if (fs::file_size(other, error) != entry.file_size() || error) return false;
    if (contents && core::readWholeFile(entry.path().string()) != core::readWholeFile(other.string())) return false;
    ++count;
  }
  std::size_t copied = 0;
  for (const auto& entry : fs::recursive_directory_iterator(copy, error))
    if (entry.is_regular_file()) ++copied;
  return !error && count > 0 && copied >= count;
}

std::string specialFolder(int csidl) {
  char path[MAX_PATH] = "";
  SHGetFolderPathA(nullptr, csidl, nullptr, 0, path);
  return path;
}

// What an install leaves besides its folder, so that the next round is a fresh install.
void forgetInstall(const std::string& appName) {
  std::error_code error;
  fs::remove_all(specialFolder(CSIDL_COMMON_APPDATA) + "\\Velmora\\" + appName + ".s", error);
  for (int desktop : {CSIDL_DESKTOPDIRECTORY, CSIDL_COMMON_DESKTOPDIRECTORY})
    fs::remove(specialFolder(desktop) + "\\" + appName + ".lnk", error);
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, ("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + appName).c_str());
  RegDeleteTreeA(HKEY_LOCAL_MACHINE,
                 (std::string("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + kMainExecutable).c_str());
}

bool compareOn(const char* what, const std::string& sevenZip, const std::string& module, const std::string& installer,
               const std::string& work, const std::string& name, int files, int folders, std::size_t size) {
  const std::string root = work + "\\" + name, archive = root + ".7z", package = root + ".exe";
  const std::string appName = "Velmora Install Benchmark " + name + " " + std::to_string(GetCurrentProcessId());
  // Where "<>" puts a 32-bit package.
  const std::string installFolder = specialFolder(CSIDL_PROGRAM_FILESX86) + "\\" + appName;
  std::error_code error;
  fs::remove_all(root, error);
  fs::remove(archive, error);
  writePayload(root, files, folders, size);
  writePackageFolder(root, installer, appName);
  if (runAndWait("\"" + sevenZip + "\" a -t7z -bso0 -bsp0 \"" + archive + "\" \"" + root + "\\*\"") != 0 ||
      !joinPackage(module, archive, package)) {
    std::fprintf(stderr, "%s: the package could not be made\n", what);
    return false;
  }
  // The package unpacks into %TEMP%: kept on the system drive, beside the install folder, where 7-Zip writes too.
  const std::string source = root + "\\files";
  // The warm-up run of each side also compares every byte; the rounds after it compare names and sizes.
  bool ourFirst = true, theirFirst = true;
  auto clean = [&] {
    fs::remove_all(installFolder, error);
    forgetInstall(appName);
  };
  clean();
  DWORD code = 0;
  auto ourCheck = [&] {
    bool ok = code != DWORD(-1);
    for (DWORD failure : kPackageFailures) ok = ok && code != failure;
    ok = ok && sameTree(source, installFolder, ourFirst);
    if (!ok) std::fprintf(stderr, "%s: the package's install is wrong (exit code %lu)\n", what, code);
    ourFirst = false;
    clean();
    return ok;
  };
  velmora::bench::PeakMemory theirMemory;
  auto theirRun = [&] {
    return runAndWait("\"" + sevenZip + "\" x -y -bso0 -bsp0 \"-o" + installFolder + "\" \"" + archive + "\"",
                      &theirMemory) == 0;
  };
  auto theirCheck = [&] {
    const bool ok = sameTree(source, installFolder + "\\files", theirFirst);
    if (!ok) std::fprintf(stderr, "%s: 7-Zip's extraction is wrong\n", what);
    theirFirst = false;
    clean();
    return ok;
  };
  struct Way {
    const char* name;
    const char* switches;
  };
  for (const Way& way : {Way{"package, windows shown (unpack, install.exe moves files, remove)", ""},
                         Way{"package /quiet", " /quiet"}}) {
    velmora::bench::PeakMemory ourMemory;
    auto ourRun = [&] {
      code = runAndWait("\"" + package + "\"" + way.switches, &ourMemory);
      return true;
    };
    ourFirst = theirFirst = true;
    if (!velmora::bench::compareChecked(what, way.name, "7z.exe x into the install folder", kRounds, ourRun, ourCheck,
                                        theirRun, theirCheck))
      return false;
    ourMemory.print(what, "the package (module) process");
  }
  theirMemory.print(what, "7z.exe");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: install_benchmark <7z.exe> <module> <install.exe> <work folder>\n");
    return 2;
  }
  const std::string sevenZip = argv[1], module = argv[2], installer = argv[3], work = argv[4];
  fs::create_directories(work);
  std::printf("After each timed run, outside the clock, the tree is checked and removed with the install's record.\n");
  bool ok = compareOn("5,000 small files", sevenZip, module, installer, work, "small", 5000, 50, 4096);
  ok = compareOn("300 MB in 10 files", sevenZip, module, installer, work, "large", 10, 1, 30u << 20) && ok;
  return ok ? 0 : 1;
}
