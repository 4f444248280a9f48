// Run by hand under Wine: what an author waits for after "Package it!". The real
// package build (save, staging, the two batch files with the distribution's 7z.exe,
// the join) of a project made in the main window, against "7z.exe a -t7z" of the
// same project's files folder with the same switches, in alternating rounds. Two
// projects: 5,000 small files in 50 folders, and 300 MB in 10 files. Each side's
// result is checked and removed outside the clock.
//   package_benchmark.exe <distribution folder> <empty work folder>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/benchmark/payload.h"
#include "tests/benchmark/front_end_package.h"
#include "tests/support/benchmark_rounds.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 5;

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
  const std::string archive = work + "\\files.7z";
  const std::uintmax_t module = fs::file_size(dist + "\\data\\package2", error);

  std::optional<std::string> package;
  auto ourRun = [&] { return (package = velmora::bench::packageWithFrontEnd(project)).has_value(); };
  auto ourCheck = [&] {
    std::error_code ignored;
    const bool ok = package && fs::file_size(*package, ignored) > module + 1000;
    if (!ok) std::fprintf(stderr, "%s: the front end made no package\n", what);
    if (package) fs::remove(*package, ignored);
    return ok;
  };
  // packager.bat's line for the files folder: no closing quote, as the build writes it.
  const std::string sevenZip = "\"" + dist + "\\7z\\7z.exe\" a -t7z \"" + archive + "\" \"" + folder + "\\files";
  auto theirRun = [&] { return velmora::bench::runAndWait(sevenZip) == 0; };
  auto theirCheck = [&] {
    std::error_code ignored;
    const bool ok = fs::file_size(archive, ignored) > 1000;
    fs::remove(archive, ignored);
    return ok;
  };
  std::printf("%-28s load before: %s\n", what, velmora::bench::machineLoad().c_str());
  const bool ok = velmora::bench::compareChecked(what, "Package it!", "7z.exe a of the files folder", kRounds, ourRun,
                                                 ourCheck, theirRun, theirCheck);
  std::printf("%-28s load after: %s\n", what, velmora::bench::machineLoad().c_str());
  fs::remove_all(folder, error);
  return ok;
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
  return ok ? 0 : 1;
}
