// Run by hand under Wine: what an author waits for after "Package it!" and what a build machine
// waits for in brindlec.exe, beside the archiver alone with its output sent to NUL.
//  - Package it!: the real package build (save, staging, the two batch files with the
//    distribution's 7z.exe, the join) of a project made in the main window, against
//    "7z.exe a -t7z" of the same project's files folder, in alternating rounds; and its way of
//    running a batch file of archiver lines against the same lines run by cmd into NUL.
//  - brindlec.exe on the same project, its steps' lines read as they come: the time between
//    them is each batch file's archiver runs, and its own work is the rest. Each batch file is
//    set beside the same 7z.exe lines into NUL, and its own work beside "7z.exe a" of the files.
// Projects of 5,000 and 20,000 small files, and 300 MB in 10 files for Package it!. Each side's
// result is checked and removed outside the clock.
//   package_benchmark.exe <distribution folder> <empty work folder> [number of small files, after b (brindlec) or p
//   (Package it!)]
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/benchmark/front_end_package.h"
#include "tests/benchmark/payload.h"
#include "tests/support/benchmark_rounds.h"
#include "tests/support/whole_files.h"

namespace {

namespace fs = std::filesystem;

constexpr double kOwnWorkBound = 0.1;   // of "7z a" of the files folder
constexpr double kArchiverBound = 1.1;  // of the same archiver lines into NUL

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

bool removeChecked(const std::string& file, std::uintmax_t atLeast) {
  std::error_code ignored;
  const bool ok = fs::file_size(file, ignored) > atLeast && !ignored;
  fs::remove(file, ignored);
  return ok;
}

// "7z.exe a" of the project's files folder with packager.bat's line for it (no closing quote, as
// the build writes it), its output to NUL.
struct SevenZipOfFiles {
  std::string command;
  std::string archive;
  bool run() const { return velmora::bench::runQuietly(command) == 0; }
  bool check() const { return removeChecked(archive, 1000); }
};

SevenZipOfFiles sevenZipOfFiles(const std::string& dist, const std::string& work, const std::string& folder) {
  const std::string archive = work + "\\files.7z";
  return {inQuotes(dist + "\\7z\\7z.exe") + " a -t7z " + inQuotes(archive) + " \"" + folder + "\\files", archive};
}

// The archiver lines of the build's two batch files, as the build writes them for the project
// (the staged programs taken from the distribution), into an archive of the work folder: the
// setup files' lines, then the folders' and the join. `intoNul` sends each line's output to NUL.
struct ArchiverBatches {
  std::string setup, folders, archive, joined;
};

ArchiverBatches archiverBatches(const std::string& dist, const std::string& work, const std::string& folder,
                                bool intoNul) {
  // Never "nul": Windows takes "nul.7z" in any folder for the NUL device, and the archive is lost there.
  const std::string name = intoNul ? "quiet" : "plain";
  ArchiverBatches batches{work + "\\" + name + "-setup.bat", work + "\\" + name + "-folders.bat",
                          work + "\\" + name + ".7z", work + "\\" + name + ".exe"};
  const std::string start = inQuotes(dist + "\\7z\\7z.exe") + " a -t7z " + inQuotes(batches.archive) + " ";
  const std::string toNul = intoNul ? " >NUL 2>NUL" : "";
  std::string hsh;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".hsh") hsh = entry.path().filename().string();
  std::string setup;
  for (const std::string& item : {hsh,
                                  std::string("files.cfg"),
                                  std::string("folders.cfg"),
                                  std::string("mainsettings.cfg"),
                                  std::string("dependencies.cfg"),
                                  std::string("appdatalocations.cfg"),
                                  std::string("registrylocations.cfg"),
                                  std::string("intro.cfg"),
                                  std::string("tips.cfg"),
                                  std::string("uninstallIntro.cfg"),
                                  std::string("packages.cfg"),
                                  std::string("uninstallEnd.cfg"),
                                  std::string("ok.png"),
                                  std::string("check.png"),
                                  std::string("install.exe"),
                                  std::string("install.exe.manifest"),
                                  std::string("uninstall.exe"),
                                  std::string("logo.png"),
                                  std::string("1.jpg"),
                                  std::string("preview.png"),
                                  std::string("slicense.txt"),
                                  std::string("prgbar.ocx"),
                                  std::string("executables.cfg"),
                                  std::string("msi.cfg"),
                                  std::string("fonts.cfg")}) {
    const bool program = item == "install.exe" || item == "uninstall.exe";
    setup += start + inQuotes(program ? work + "\\" + item : folder + "\\" + item) + toNul + "\r\n";
  }
  std::string folders;
  // The build leaves these lines' quote open; closed here, so a redirection stays outside it.
  for (const char* entry : {"\\files", "\\packages", "\\settingsset"})
    folders += start + inQuotes(folder + entry) + toNul + "\r\n";
  folders += "copy /b " + inQuotes(dist + "\\data\\package2") + " + " + inQuotes(batches.archive) + " " +
             inQuotes(batches.joined) + toNul + "\r\n";
  velmora::test::writeWholeFile(batches.setup, setup);
  velmora::test::writeWholeFile(batches.folders, folders);
  return batches;
}

// The staged programs the setup lines pack, as the build stages them.
void stagePrograms(const std::string& dist, const std::string& work) {
  std::error_code ignored;
  fs::copy_file(dist + "\\data\\install", work + "\\install.exe", fs::copy_options::overwrite_existing, ignored);
  fs::copy_file(dist + "\\data\\uninstall", work + "\\uninstall.exe", fs::copy_options::overwrite_existing, ignored);
}

std::string cmdRunning(const std::string& batch) { return "cmd.exe /d /c " + inQuotes(batch); }

// Our side's package is there, more than the module alone; removed for the next round.
bool packageMade(const std::optional<std::string>& package, std::uintmax_t module, const char* what, const char* who) {
  const bool ok = package && removeChecked(*package, module + 1000);
  if (!ok) std::fprintf(stderr, "%s: %s made no package\n", what, who);
  return ok;
}

velmora::bench::FrontEndProject projectFor(const std::string& dist, const std::string& work, const std::string& what) {
  return {.distFolder = dist,
          .workspace = work + "\\workspace",
          .appName = "Velmora Packaging " + what,
          .version = "1.0",
          .mainExecutable = velmora::bench::kMainExecutable};
}

void printLoad(const std::string& what, const char* when) {
  std::printf("%-30s load %s: %s\n", what.c_str(), when, velmora::bench::machineLoad().c_str());
}

bool comparePackaging(const std::string& what, const std::string& dist, const std::string& work, int files, int folders,
                      std::size_t size, int rounds) {
  const velmora::bench::FrontEndProject project = projectFor(dist, work, what);
  const std::string folder = velmora::bench::projectFolder(project);
  std::error_code error;
  fs::remove_all(folder, error);
  velmora::bench::writePayload(folder + "\\files", files, folders, size);
  const std::uintmax_t module = fs::file_size(dist + "\\data\\package2", error);

  std::optional<std::string> package;
  auto ourRun = [&] { return (package = velmora::bench::packageWithFrontEnd(project)).has_value(); };
  auto ourCheck = [&] { return packageMade(package, module, what.c_str(), "the front end"); };
  const SevenZipOfFiles sevenZip = sevenZipOfFiles(dist, work, folder);
  auto theirRun = [&] { return sevenZip.run(); };
  auto theirCheck = [&] { return sevenZip.check(); };
  printLoad(what, "before");
  bool ok = velmora::bench::compareChecked(what.c_str(), "Package it!", "7z.exe a of the files into NUL", rounds,
                                           ourRun, ourCheck, theirRun, theirCheck);

  // Package it!'s way of running a batch file, on the archiver lines of its two batch files.
  if (files >= 1000) {
    stagePrograms(dist, work);
    const ArchiverBatches plain = archiverBatches(dist, work, folder, false);
    const ArchiverBatches intoNul = archiverBatches(dist, work, folder, true);
    for (const bool setup : {true, false}) {
      const std::string label = what + (setup ? ", setup lines" : ", folder lines");
      // The folder lines add to the archive the setup lines made, as the build's second batch does.
      auto prepare = [&](const ArchiverBatches& b) {
        return setup || (velmora::bench::runQuietly(cmdRunning(b.setup)) != DWORD(-1) && fs::exists(b.archive));
      };
      auto ourBatch = [&] { return velmora::bench::runBatchAsPackageIt(setup ? plain.setup : plain.folders); };
      auto theirBatch = [&] {
        return velmora::bench::runQuietly(cmdRunning(setup ? intoNul.setup : intoNul.folders)) != DWORD(-1);
      };
      auto clear = [&](const ArchiverBatches& b) {
        const bool made = removeChecked(setup ? b.archive : b.joined, 1000);
        fs::remove(b.archive, error);
        return made && prepare(b);
      };
      ok = prepare(plain) && prepare(intoNul) &&
           velmora::bench::compareChecked(
               label.c_str(), "Package it!'s batch run", "cmd into NUL", rounds, ourBatch, [&] { return clear(plain); },
               theirBatch, [&] { return clear(intoNul); }) &&
           ok;
      fs::remove(plain.archive, error);
      fs::remove(intoNul.archive, error);
    }
  }
  printLoad(what, "after");
  fs::remove_all(folder, error);
  return ok;
}

// Min and median of each of brindlec's parts, and of the three sides it is set beside.
struct ConsoleRounds {
  std::vector<double> total, own, setup, folders, sevenZip, setupIntoNul, foldersIntoNul;
};

void printRatio(const std::string& what, const char* part, const std::vector<double>& ours,
                const std::vector<double>& theirs, const char* theirName, double bound) {
  const velmora::bench::Timing a = velmora::bench::summarize(ours), b = velmora::bench::summarize(theirs);
  std::printf(
      "%-30s %-26s min %8.3f s median %8.3f s | %-30s min %8.3f s median %8.3f s | ratio min %.3f median %.3f "
      "(at most %.1f)\n",
      what.c_str(), part, a.min, a.median, theirName, b.min, b.median, a.min / b.min, a.median / b.median, bound);
}

// The console build of a project saved once through the main window.
bool compareConsoleBuild(const std::string& what, const std::string& dist, const std::string& work, int files,
                         int rounds) {
  const velmora::bench::FrontEndProject project = projectFor(dist, work, what);
  const std::string folder = velmora::bench::projectFolder(project);
  std::error_code error;
  fs::remove_all(folder, error);
  velmora::bench::writePayload(folder + "\\files", files, 50, 4096);
  const std::optional<std::string> package = velmora::bench::packageWithFrontEnd(project);
  if (!package) {
    std::fprintf(stderr, "%s: the front end made no package to start from\n", what.c_str());
    return false;
  }
  const std::uintmax_t module = fs::file_size(dist + "\\data\\package2", error);
  stagePrograms(dist, work);
  const SevenZipOfFiles sevenZip = sevenZipOfFiles(dist, work, folder);
  const std::string brindlec = inQuotes(dist + "\\brindlec.exe") + " " + inQuotes(folder);

  printLoad(what, "before");
  ConsoleRounds r;
  bool ok = true;
  const auto timed = [](auto run) {
    const auto start = std::chrono::steady_clock::now();
    const bool done = run();
    return done ? std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() : -1.0;
  };
  for (int round = -1; round < rounds && ok; ++round) {  // round -1 warms up
    velmora::bench::TimedRun run;
    double setupStart = -1, foldersStart = -1, foldersEnd = -1;
    const auto console = [&] {
      run = velmora::bench::runReadingLines(brindlec);
      setupStart = run.at("Packaging setup files"), foldersStart = run.at("[60%]"), foldersEnd = run.at("[95%]");
      const bool made = run.exitCode == 0 && setupStart >= 0 && foldersStart >= setupStart &&
                        foldersEnd >= foldersStart && packageMade(*package, module, what.c_str(), "brindlec");
      if (!made)
        for (const velmora::bench::TimedLine& line : run.lines) std::fprintf(stderr, "  %s\n", line.text.c_str());
      return made;
    };
    double files7z = -1, setup = -1, folders = -1;
    const auto quiet = [&] {
      // Made from the project folder as the last build left it, whose integrity list each build names anew.
      const ArchiverBatches intoNul = archiverBatches(dist, work, folder, true);
      files7z = timed([&] { return sevenZip.run(); });
      // The batch's code is its last line's; what counts is the archive its lines made.
      setup = timed([&] {
        return velmora::bench::runQuietly(cmdRunning(intoNul.setup)) != DWORD(-1) && fs::exists(intoNul.archive);
      });
      folders = timed([&] { return velmora::bench::runQuietly(cmdRunning(intoNul.folders)) == 0; });
      const bool filesMade = sevenZip.check(), joinedMade = removeChecked(intoNul.joined, module + 1000);
      fs::remove(intoNul.archive, error);
      const bool made = files7z > 0 && setup > 0 && folders > 0 && filesMade && joinedMade;
      if (!made)
        std::fprintf(stderr,
                     "%s: 7z of the files %.1f s (made: %d), setup lines %.1f s, folder lines %.1f s (made: %d)\n",
                     what.c_str(), files7z, filesMade, setup, folders, joinedMade);
      return made;
    };
    // Who goes first takes turns: the side after the other finds the file cache the other left warm.
    ok = round % 2 == 0 ? console() && quiet() : quiet() && console();
    if (round < 0 || !ok) continue;
    r.total.push_back(run.seconds);
    r.setup.push_back(foldersStart - setupStart);
    r.folders.push_back(foldersEnd - foldersStart);
    r.own.push_back(run.seconds - r.setup.back() - r.folders.back());
    r.sevenZip.push_back(files7z);
    r.setupIntoNul.push_back(setup);
    r.foldersIntoNul.push_back(folders);
    // Each round as it ends, so a run the machine leaves no time to finish still tells what it measured.
    std::printf(
        "%-30s round %d: own %.2f s, 7z a %.2f s, setup %.2f s against %.2f s, folders %.2f s against %.2f s, "
        "load %s\n",
        what.c_str(), round + 1, r.own.back(), files7z, r.setup.back(), setup, r.folders.back(), folders,
        velmora::bench::machineLoad().c_str());
  }
  printLoad(what, "after");
  fs::remove_all(folder, error);
  if (!ok) {
    std::printf("%-30s FAILED: a result was wrong, no timing reported\n", what.c_str());
    return false;
  }
  printRatio(what, "brindlec.exe whole", r.total, r.sevenZip, "7z.exe a of the files into NUL", 0);
  printRatio(what, "its own work", r.own, r.sevenZip, "7z.exe a of the files into NUL", kOwnWorkBound);
  printRatio(what, "its setup files' runs", r.setup, r.setupIntoNul, "the same lines into NUL", kArchiverBound);
  printRatio(what, "its folders' runs", r.folders, r.foldersIntoNul, "the same lines into NUL", kArchiverBound);
  const double own = velmora::bench::summarize(r.own).median / velmora::bench::summarize(r.sevenZip).median;
  const double setup = velmora::bench::summarize(r.setup).median / velmora::bench::summarize(r.setupIntoNul).median;
  const double folders =
      velmora::bench::summarize(r.folders).median / velmora::bench::summarize(r.foldersIntoNul).median;
  return own <= kOwnWorkBound && setup <= kArchiverBound && folders <= kArchiverBound;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr,
                 "usage: package_benchmark <distribution folder> <work folder> [number of small files, after b "
                 "(brindlec) or p (Package it!)]\n");
    return 2;
  }
  const std::string dist = argv[1], work = argv[2];
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  fs::create_directories(work);
  bool ok = true;
  // One size alone, in three rounds, when the machine leaves no time for the whole run: "b5000"
  // times brindlec alone, "p5000" Package it! alone.
  const std::string one = argc == 4 ? argv[3] : "";
  const bool console = one.empty() || one[0] != 'p', window = one.empty() || one[0] != 'b';
  const std::vector<std::pair<int, int>> sizes =
      one.empty() ? std::vector{std::pair{5000, 5}, std::pair{20000, 3}}
                  : std::vector{std::pair{std::atoi(one.c_str() + (one[0] == 'b' || one[0] == 'p')), 3}};
  for (const auto& [files, rounds] : sizes) {
    const std::string label = std::to_string(files) + " small files";
    if (console) ok = compareConsoleBuild("brindlec, " + label, dist, work, files, rounds) && ok;
    if (window) ok = comparePackaging(label, dist, work, files, files / 100, 4096, rounds) && ok;
  }
  if (argc == 3) ok = comparePackaging("300 MB in 10 files", dist, work, 10, 1, 30u << 20, 3) && ok;
  return ok ? 0 : 1;
}
