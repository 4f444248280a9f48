// Run by hand under Wine: what an end user waits for when a package installs.
// Both sides start from the same 7z archive of an instant-install package
// folder, in alternating rounds: a package (module plus archive) unpacks,
// starts install.exe, which moves each payload file into the install folder and
// ends by itself (no window waits for a click), and the module removes its
// folder; the other side runs "7z.exe x" of the same archive into the same
// folder. Four roads: a fresh install with the windows shown and with "/quiet",
// an install into an install folder that exists (empty), and an update of
// version 1.0 to 1.1 (7-Zip overwriting its extraction of 1.0). Only the runs
// are timed: the check of the installed tree, its removal (with the install's
// record and registry entries) and the ground of the next run (the empty folder,
// version 1.0 installed) are made outside the clock. The install
// folder is the default one in the program files folder, which the installer
// keeps on every machine, so the work folder (the package and the archive) may
// lie on any drive. Two payloads: 5,000 small files in 50 folders, and 300 MB
// in 10 files. install.exe needs a display: under Wine, a prefix with one or
// with the null graphics driver. The payloads are made and checked on the disk
// directly, outside the clock, as a test's fixture is.
//   install_benchmark.exe <7z.exe> <module> <install.exe> <empty work folder>
#include <windows.h>

#include <shlobj.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/services/handles.h"
#include "installer/benchmark/bench_package.h"
#include "tests/support/benchmark_rounds.h"
#include "tests/support/peak_memory.h"
#include "tests/support/whole_files.h"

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
  velmora::test::writeWholeFile(root + "\\files\\" + kMainExecutable, "MZ benchmark program");
  for (int f = 0; f < folders; ++f) {
    const std::string folder = "part" + std::to_string(f);
    fs::create_directories(root + "\\files\\" + folder);
    folderList += folder + "\r\n";
  }
  for (int n = 0; n < files; ++n) {
    const std::string name = "part" + std::to_string(n % folders) + "\\file" + std::to_string(n) + ".dat";
    velmora::test::writeWholeFile(root + "\\files\\" + name, someBytes(x, size + (x % 1024) * (size < (1u << 20))));
    fileList += name + "\r\n";
  }
  velmora::test::writeWholeFile(root + "\\files.cfg", fileList);
  velmora::test::writeWholeFile(root + "\\folders.cfg", folderList);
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
  const std::optional<std::string> bytes = velmora::test::readWholeFile(archive);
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
    if (contents && velmora::test::readWholeFile(entry.path().string()) != velmora::test::readWholeFile(other.string()))
      return false;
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

// Where a road starts from before each timed run, outside the clock.
enum class Ground {
  nothing,         // no install folder: a fresh install
  emptyFolder,     // the install folder exists, empty: every file is placed one by one
  installedBefore  // version 1.0 installed (7-Zip: its extraction there): an update replaces every file
};

struct Road {
  const char* name;
  const char* switches;
  Ground ground;
};

// One payload, packaged as version 1.0 and 1.1, compared on each road against 7-Zip
// extracting the same archive into the same folder from the same ground.
class InstallComparison {
 public:
  InstallComparison(const char* what, std::string sevenZip, const std::string& module, const std::string& installer,
                    const std::string& work, const std::string& name)
      : what_(what),
        sevenZip_(std::move(sevenZip)),
        root_(work + "\\" + name),
        appName_("Velmora Install Benchmark " + name + " " + std::to_string(GetCurrentProcessId())),
        // Where "<>" puts a 32-bit package.
        installFolder_(specialFolder(CSIDL_PROGRAM_FILESX86) + "\\" + appName_),
        module_(module),
        installer_(installer) {}

  bool make(int files, int folders, std::size_t size) {
    std::error_code error;
    fs::remove_all(root_, error);
    writePayload(root_, files, folders, size);
    return package("1.0") && package("1.1");
  }

  bool compare(const Road& road) {
    DWORD code = 0;
    // The warm-up run of each side also compares every byte; the rounds after it compare names and sizes.
    bool ourFirst = true, theirFirst = true;
    velmora::bench::PeakMemory ourMemory;
    auto ourRun = [&] {
      code = runAndWait("\"" + packagePath("1.1") + "\"" + road.switches, &ourMemory);
      return true;
    };
    auto ourCheck = [&] {
      bool ok = code != DWORD(-1);
      for (DWORD failure : kPackageFailures) ok = ok && code != failure;
      ok = ok && sameTree(root_ + "\\files", installFolder_, ourFirst);
      if (!ok) std::fprintf(stderr, "%s: the package's install is wrong (exit code %lu)\n", what_, code);
      ourFirst = false;
      return ok;
    };
    auto theirRun = [&] { return extract("1.1", &theirMemory_); };
    auto theirCheck = [&] {
      const bool ok = sameTree(root_ + "\\files", installFolder_ + "\\files", theirFirst);
      if (!ok) std::fprintf(stderr, "%s: 7-Zip's extraction is wrong\n", what_);
      theirFirst = false;
      return ok;
    };
    const bool prepared = prepare(road.ground, true);
    // Each check prepares the other side's ground: rounds alternate ours, theirs.
    auto ourCheckThenTheirGround = [&] { return ourCheck() && prepare(road.ground, false); };
    auto theirCheckThenOurGround = [&] { return theirCheck() && prepare(road.ground, true); };
    const bool ok =
        prepared && velmora::bench::compareChecked(what_, road.name, "7z.exe x into the install folder", kRounds,
                                                   ourRun, ourCheckThenTheirGround, theirRun, theirCheckThenOurGround);
    clean();
    if (ok) ourMemory.print(what_, "the package (module) process");
    return ok;
  }

  void printTheirMemory() const { theirMemory_.print(what_, "7z.exe"); }

 private:
  std::string packagePath(const std::string& version) const { return root_ + "-" + version + ".exe"; }
  std::string archivePath(const std::string& version) const { return root_ + "-" + version + ".7z"; }

  bool package(const std::string& version) {
    const std::string archive = archivePath(version);
    std::error_code error;
    fs::remove(archive, error);
    velmora::bench::writePackageFolder(root_, installer_, {appName_, version, kMainExecutable, true});
    if (runAndWait("\"" + sevenZip_ + "\" a -t7z -bso0 -bsp0 \"" + archive + "\" \"" + root_ + "\\*\"") == 0 &&
        joinPackage(module_, archive, packagePath(version)))
      return true;
    std::fprintf(stderr, "%s: the package could not be made\n", what_);
    return false;
  }

  bool extract(const std::string& version, velmora::bench::PeakMemory* memory) const {
    return runAndWait(
               "\"" + sevenZip_ + "\" x -y -bso0 -bsp0 \"-o" + installFolder_ + "\" \"" + archivePath(version) + "\"",
               memory) == 0;
  }

  void clean() const {
    std::error_code error;
    fs::remove_all(installFolder_, error);
    forgetInstall(appName_);
  }

  // The ground a side's next run starts from.
  bool prepare(Ground ground, bool ours) const {
    clean();
    switch (ground) {
      case Ground::nothing:
        return true;
      case Ground::emptyFolder:
        return fs::create_directories(installFolder_);
      case Ground::installedBefore:
        if (!ours) return extract("1.0", nullptr);
        return runAndWait("\"" + packagePath("1.0") + "\" /quiet") == 0 && fs::exists(installFolder_);
    }
    return false;
  }

  const char* what_;
  std::string sevenZip_, root_, appName_, installFolder_, module_, installer_;
  velmora::bench::PeakMemory theirMemory_;
};

bool compareOn(const char* what, const std::string& sevenZip, const std::string& module, const std::string& installer,
               const std::string& work, const std::string& name, int files, int folders, std::size_t size,
               std::initializer_list<Road> roads) {
  InstallComparison comparison(what, sevenZip, module, installer, work, name);
  if (!comparison.make(files, folders, size)) return false;
  bool ok = true;
  for (const Road& road : roads) ok = comparison.compare(road) && ok;
  comparison.printTheirMemory();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: install_benchmark <7z.exe> <module> <install.exe> <work folder>\n");
    return 2;
  }
  const std::string sevenZip = argv[1], module = argv[2], installer = argv[3], work = argv[4];
  // Each road's line as soon as it is measured: a whole run takes long.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  fs::create_directories(work);
  std::printf("After each timed run, outside the clock, the tree is checked and removed with the install's record.\n");
  const Road fresh{"package, windows shown (unpack, install.exe moves files, remove)", "", Ground::nothing};
  const Road quiet{"package /quiet", " /quiet", Ground::nothing};
  const Road existing{"package into an existing empty folder", "", Ground::emptyFolder};
  const Road update{"package 1.1 over 1.0 (7-Zip: overwriting)", "", Ground::installedBefore};
  bool ok = compareOn("5,000 small files", sevenZip, module, installer, work, "small", 5000, 50, 4096,
                      {existing, update, fresh, quiet});
  ok = compareOn("300 MB in 10 files", sevenZip, module, installer, work, "large", 10, 1, 30u << 20,
                 {existing, update, fresh, quiet}) &&
       ok;
  return ok ? 0 : 1;
}
