// Run by hand under Wine: what an end user waits for when a package installs.
// The packages are made as an author makes them: a project set in the main
// window and packaged by the real package build (the self-extractor module
// followed by the archive of many appended parts that also holds install.exe,
// the uninstaller and the pictures), as instant installs into the default
// folder of the program files folder. Each road runs the package, which unpacks,
// starts install.exe, which places the files and ends by itself, and the module
// removes its folder; the other side runs "7z.exe x" of the package's own
// archive into the same folder from the same ground, in alternating rounds. Only
// the runs are timed: the check of the installed tree, its removal (with the
// install's record and registry entries) and the ground of the next run are made
// outside the clock. Two payloads: 300 MB in 10 files, and 5,000 small files in
// 50 folders. install.exe needs a display: under Wine, a prefix with one or with
// the null graphics driver.
//   install_benchmark.exe <distribution folder> <empty work folder> [large|small [road number]]
// The optional words keep one payload, and one road of it (counted from 1).
#include <windows.h>

#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/benchmark/payload.h"
#include "tests/benchmark/front_end_package.h"
#include "tests/support/benchmark_rounds.h"
#include "tests/support/peak_memory.h"
#include "tests/support/whole_files.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 5;
// The module's own failures; anything else is install.exe's code.
constexpr DWORD kPackageFailures[] = {1, 2, 3};
constexpr int kUnrelatedFiles = 1000;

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
  return !error && count > 0;
}

std::string specialFolder(int csidl) {
  char path[MAX_PATH] = "";
  SHGetFolderPathA(nullptr, csidl, nullptr, 0, path);
  return path;
}

// What an install leaves besides its folder, so that the next round starts from its own ground.
void forgetInstall(const std::string& appName) {
  std::error_code error;
  fs::remove_all(specialFolder(CSIDL_COMMON_APPDATA) + "\\Velmora\\" + appName + ".s", error);
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, ("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + appName).c_str());
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, (std::string("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") +
                                      velmora::bench::kMainExecutable)
                                         .c_str());
}

// Where a road starts from before each timed run, outside the clock.
enum class Ground {
  nothing,          // no install folder: a fresh install
  emptyFolder,      // the install folder exists, empty
  unrelatedFiles,   // the install folder holds 1,000 files of no application
  installedBefore,  // version 1.0 installed (7-Zip: its extraction there): an update replaces every file
  sameVersion,      // version 1.1 installed: installed again
};

struct Road {
  const char* name;
  const char* switches;
  Ground ground;
};

// The archive of a package: what follows the module.
bool cutArchive(const std::string& package, std::uintmax_t moduleSize, const std::string& archive) {
  const std::optional<std::string> bytes = velmora::test::readWholeFile(package);
  return bytes && bytes->size() > moduleSize &&
         velmora::test::writeWholeFile(archive, std::string_view(*bytes).substr(moduleSize));
}

// One payload, packaged as version 1.0 and 1.1, compared on each road against 7-Zip
// extracting the same archive into the same folder from the same ground.
class InstallComparison {
 public:
  InstallComparison(const char* what, std::string dist, const std::string& work, const std::string& name)
      : what_(what),
        dist_(std::move(dist)),
        work_(work + "\\" + name),
        // Wine hands out the same small process numbers again: the clock keeps two runs apart.
        appName_("Velmora Install Benchmark " + name + " " + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(GetTickCount64() % 1000000)),
        // Where "<>" puts a 32-bit package.
        installFolder_(specialFolder(CSIDL_PROGRAM_FILESX86) + "\\" + appName_) {}

  bool make(int files, int folders, std::size_t size) {
    std::error_code error;
    removeWork();
    velmora::bench::FrontEndProject project{.distFolder = dist_,
                                            .workspace = work_ + "\\workspace",
                                            .appName = appName_,
                                            .version = "",
                                            .mainExecutable = velmora::bench::kMainExecutable};
    payload_ = velmora::bench::projectFolder(project) + "\\files";
    velmora::bench::writePayload(payload_, files, folders, size);
    const std::uintmax_t module = fs::file_size(dist_ + "\\data\\package2", error);
    for (const char* version : {"1.0", "1.1"}) {
      project.version = version;
      const std::optional<std::string> package = velmora::bench::packageWithFrontEnd(project);
      if (!package || !fs::copy_file(*package, packagePath(version), fs::copy_options::overwrite_existing, error) ||
          !cutArchive(*package, module, archivePath(version))) {
        std::fprintf(stderr, "%s: the front end made no package of version %s\n", what_, version);
        return false;
      }
    }
    return true;
  }

  bool compare(const Road& road) {
    DWORD code = 0;
    // The warm-up run of each side also compares every byte; the rounds after it compare names and sizes.
    bool ourFirst = true, theirFirst = true;
    velmora::bench::PeakMemory ourMemory;
    auto ourRun = [&] {
      code = velmora::bench::runAndWait("\"" + packagePath("1.1") + "\"" + road.switches, &ourMemory);
      return true;
    };
    auto ourCheck = [&] {
      bool ok = code != DWORD(-1);
      for (DWORD failure : kPackageFailures) ok = ok && code != failure;
      ok = ok && sameTree(payload_, installFolder_, ourFirst);
      if (!ok) std::fprintf(stderr, "%s: the package's install is wrong (exit code %lu)\n", what_, code);
      ourFirst = false;
      return ok;
    };
    auto theirRun = [&] { return extract("1.1", &theirMemory_); };
    auto theirCheck = [&] {
      const bool ok = sameTree(payload_, installFolder_ + "\\files", theirFirst);
      if (!ok) std::fprintf(stderr, "%s: 7-Zip's extraction is wrong\n", what_);
      theirFirst = false;
      return ok;
    };
    const bool prepared = prepare(road.ground, true);
    // Each check prepares the other side's ground: rounds alternate ours, theirs.
    auto ourCheckThenTheirGround = [&] { return ourCheck() && prepare(road.ground, false); };
    auto theirCheckThenOurGround = [&] { return theirCheck() && prepare(road.ground, true); };
    std::printf("%-28s load before: %s\n", what_, velmora::bench::machineLoad().c_str());
    const bool ok =
        prepared && velmora::bench::compareChecked(what_, road.name, "7z.exe x into the install folder", kRounds,
                                                   ourRun, ourCheckThenTheirGround, theirRun, theirCheckThenOurGround);
    clean();
    if (ok) ourMemory.print(what_, "the package (module) process");
    return ok;
  }

  void printTheirMemory() const { theirMemory_.print(what_, "7z.exe"); }

  ~InstallComparison() { removeWork(); }

 private:
  std::string packagePath(const std::string& version) const { return work_ + "-" + version + ".exe"; }
  std::string archivePath(const std::string& version) const { return work_ + "-" + version + ".7z"; }

  // Also what an interrupted run left: the runtime's copy refuses to overwrite a file here.
  void removeWork() const {
    std::error_code error;
    fs::remove_all(work_, error);
    for (const char* version : {"1.0", "1.1"}) {
      fs::remove(packagePath(version), error);
      fs::remove(archivePath(version), error);
    }
  }

  bool extract(const std::string& version, velmora::bench::PeakMemory* memory) const {
    return velmora::bench::runAndWait("\"" + dist_ + "\\7z\\7z.exe\" x -y -bso0 -bsp0 \"-o" + installFolder_ + "\" \"" +
                                          archivePath(version) + "\"",
                                      memory) == 0;
  }

  void clean() const {
    std::error_code error;
    fs::remove_all(installFolder_, error);
    forgetInstall(appName_);
  }

  bool installed(const std::string& version) const {
    return velmora::bench::runAndWait("\"" + packagePath(version) + "\" /quiet") == 0 && fs::exists(installFolder_);
  }

  // The ground a side's next run starts from.
  bool prepare(Ground ground, bool ours) const {
    clean();
    switch (ground) {
      case Ground::nothing:
        return true;
      case Ground::emptyFolder:
        return fs::create_directories(installFolder_);
      case Ground::unrelatedFiles:
        fs::create_directories(installFolder_ + "\\unrelated");
        for (int n = 0; n < kUnrelatedFiles; ++n)
          if (!velmora::test::writeWholeFile(installFolder_ + "\\unrelated\\note" + std::to_string(n) + ".txt", "kept"))
            return false;
        return true;
      case Ground::installedBefore:
        return ours ? installed("1.0") : extract("1.0", nullptr);
      case Ground::sameVersion:
        return ours ? installed("1.1") : extract("1.1", nullptr);
    }
    return false;
  }

  const char* what_;
  std::string dist_, work_, appName_, installFolder_, payload_;
  velmora::bench::PeakMemory theirMemory_;
};

bool compareOn(const char* what, const std::string& dist, const std::string& work, const std::string& name, int files,
               int folders, std::size_t size, std::initializer_list<Road> roads, int onlyRoad) {
  InstallComparison comparison(what, dist, work, name);
  if (!comparison.make(files, folders, size)) return false;
  bool ok = true;
  int number = 0;
  for (const Road& road : roads)
    if (++number == onlyRoad || onlyRoad == 0) ok = comparison.compare(road) && ok;
  comparison.printTheirMemory();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "usage: install_benchmark <distribution folder> <work folder> [large|small [road number]]\n");
    return 2;
  }
  const std::string dist = argv[1], work = argv[2], only = argc > 3 ? argv[3] : "";
  const int onlyRoad = argc > 4 ? std::atoi(argv[4]) : 0;
  // Each road's line as soon as it is measured: a whole run takes long.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  fs::create_directories(work);
  std::printf("After each timed run, outside the clock, the tree is checked and removed with the install's record.\n");
  const std::initializer_list<Road> roads = {
      {"package, windows shown", "", Ground::nothing},
      {"package /quiet", " /quiet", Ground::nothing},
      {"package into an existing empty folder", "", Ground::emptyFolder},
      {"package into a folder of 1,000 other files", "", Ground::unrelatedFiles},
      {"package 1.1 over 1.0 (7-Zip: overwriting)", "", Ground::installedBefore},
      {"package 1.1 over 1.1 (7-Zip: overwriting)", "", Ground::sameVersion},
  };
  bool ok = true;
  if (only.empty() || only == "large")
    ok = compareOn("300 MB in 10 files", dist, work, "large", 10, 1, 30u << 20, roads, onlyRoad);
  if (only.empty() || only == "small")
    ok = compareOn("5,000 small files", dist, work, "small", 5000, 50, 4096, roads, onlyRoad) && ok;
  return ok ? 0 : 1;
}
