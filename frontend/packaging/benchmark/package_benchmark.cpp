// Run by hand under Wine: what an author waits for after "Package it!". The real
// package build (save, staging, the two batch files with the distribution's 7z.exe,
// the join) of a project made in the main window, against "7z.exe a -t7z" of the
// same project's files folder with the same switches, in alternating rounds. Two
// projects: 5,000 small files in 50 folders, and 300 MB in 10 files. Then the console
// build, brindlec.exe, of the 5,000 files' project against the same "7z.exe a": its own
// part (all it does beside that archiver run) must stay within a tenth of it. Each
// side's result is checked and removed outside the clock.
//   package_benchmark.exe <distribution folder> <empty work folder>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/benchmark/payload.h"
#include "tests/benchmark/front_end_package.h"
#include "tests/support/benchmark_rounds.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 5;

// The other side: "7z.exe a" of the project's files folder with packager.bat's line for it (no
// closing quote, as the build writes it).
struct SevenZipOfFiles {
  std::string command;
  std::string archive;
  bool run() const { return velmora::bench::runAndWait(command) == 0; }
  bool check() const {
    std::error_code ignored;
    const bool ok = fs::file_size(archive, ignored) > 1000;
    fs::remove(archive, ignored);
    return ok;
  }
};

SevenZipOfFiles sevenZipOfFiles(const std::string& dist, const std::string& work, const std::string& folder) {
  const std::string archive = work + "\\files.7z";
  return {"\"" + dist + "\\7z\\7z.exe\" a -t7z \"" + archive + "\" \"" + folder + "\\files", archive};
}

// Our side's package is there, more than the module alone; removed for the next round.
bool packageMade(const std::optional<std::string>& package, std::uintmax_t module, const char* what, const char* who) {
  std::error_code ignored;
  const bool ok = package && fs::file_size(*package, ignored) > module + 1000;
  if (!ok) std::fprintf(stderr, "%s: %s made no package\n", what, who);
  if (package) fs::remove(*package, ignored);
  return ok;
}

bool comparePackaging(const char* what, const std::string& dist, const std::string& work, int files, int folders,
                      std::size_t size) {
  const velmora::bench::FrontEndProject project{.distFolder = dist,
                                                .workspace = work + "\\workspace",
                                                .appName = std::string("Velmora Packaging ") + what,
                                                .version = "1.0",
                                                .mainExecutable = velmora::bench::kMainExecutable};
  const std::string folder = velmora::bench::projectFolder(project);
  std::error_code error;
  fs::remove_all(folder, error);
  velmora::bench::writePayload(folder + "\\files", files, folders, size);
  const std::uintmax_t module = fs::file_size(dist + "\\data\\package2", error);

  std::optional<std::string> package;
  auto ourRun = [&] { return (package = velmora::bench::packageWithFrontEnd(project)).has_value(); };
  auto ourCheck = [&] { return packageMade(package, module, what, "the front end"); };
  const SevenZipOfFiles sevenZip = sevenZipOfFiles(dist, work, folder);
  auto theirRun = [&] { return sevenZip.run(); };
  auto theirCheck = [&] { return sevenZip.check(); };
  std::printf("%-28s load before: %s\n", what, velmora::bench::machineLoad().c_str());
  const bool ok = velmora::bench::compareChecked(what, "Package it!", "7z.exe a of the files folder", kRounds, ourRun,
                                                 ourCheck, theirRun, theirCheck);
  std::printf("%-28s load after: %s\n", what, velmora::bench::machineLoad().c_str());
  fs::remove_all(folder, error);
  return ok;
}

// The console build of a project saved once through the main window.
bool compareConsoleBuild(const std::string& dist, const std::string& work) {
  const char* what = "brindlec, 5,000 files";
  const velmora::bench::FrontEndProject project{.distFolder = dist,
                                                .workspace = work + "\\workspace",
                                                .appName = "Velmora Console Build",
                                                .version = "1.0",
                                                .mainExecutable = velmora::bench::kMainExecutable};
  const std::string folder = velmora::bench::projectFolder(project);
  std::error_code error;
  fs::remove_all(folder, error);
  velmora::bench::writePayload(folder + "\\files", 5000, 50, 4096);
  const std::optional<std::string> package = velmora::bench::packageWithFrontEnd(project);
  if (!package) {
    std::fprintf(stderr, "%s: the front end made no package to start from\n", what);
    return false;
  }
  const std::uintmax_t module = fs::file_size(dist + "\\data\\package2", error);
  auto ourRun = [&] { return velmora::bench::runAndWait("\"" + dist + "\\brindlec.exe\" \"" + folder + "\" /q") == 0; };
  auto ourCheck = [&] { return packageMade(package, module, what, "brindlec"); };
  const SevenZipOfFiles sevenZip = sevenZipOfFiles(dist, work, folder);
  auto theirRun = [&] { return sevenZip.run(); };
  auto theirCheck = [&] { return sevenZip.check(); };
  velmora::bench::Comparison times;
  const bool ok = velmora::bench::compareChecked(what, "brindlec.exe", "7z.exe a of the files folder", kRounds, ourRun,
                                                 ourCheck, theirRun, theirCheck, &times);
  fs::remove_all(folder, error);
  if (!ok) return false;
  const double ownPart = (times.ours.median - times.theirs.median) / times.theirs.median;
  std::printf("%-28s its own part: %.3f of the archiver's run (at most 0.1)\n", what, ownPart);
  return ownPart <= 0.1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: package_benchmark <distribution folder> <work folder>\n");
    return 2;
  }
  const std::string dist = argv[1], work = argv[2];
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  fs::create_directories(work);
  bool ok = comparePackaging("5,000 small files", dist, work, 5000, 50, 4096);
  ok = comparePackaging("300 MB in 10 files", dist, work, 10, 1, 30u << 20) && ok;
  ok = compareConsoleBuild(dist, work) && ok;
  return ok ? 0 : 1;
}
