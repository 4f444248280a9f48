// The build's sequence over recording stand-ins of the files, the batch runs
// and the progress window: what it stages, runs and shows, and what a failure
// leaves behind.
#include "frontend/packaging/package_build.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/recording_file_system.h"

namespace frontend {
namespace {

// The front end's folder, which supplies the images under \i and the programs and modules under
// \data.
const std::string A = "C:\\Velmora";
const std::string W = "C:\\Work";
const std::string P = "C:\\Work\\myinstallers\\App";
// The compiled folder ends in a backslash, so file names are appended to it directly.
const std::string C = P + "\\compiled\\";

// Records show and close, and records each status prefixed with the progress total at that moment.
// addProgress only accumulates, so a status that shows the same number as the previous one means
// no progress was added between them.
class RecordingView final : public PackagingView {
 public:
  void show() override { events.push_back("show"); }
  void setStatus(const std::string& caption) override { events.push_back(std::to_string(value) + " " + caption); }
  void addProgress(int amount) override { value += amount; }
  // The two choices decide what the build opens at the end: the compiled or out folder, or the
  // package itself.
  bool openFolderWhenDone() override { return openFolder; }
  bool startPackageWhenDone() override { return startPackage; }
  void close() override { events.push_back("close"); }

  int value = 0;
  bool openFolder = true;
  bool startPackage = false;
  std::vector<std::string> events;
};

// Beside the file system's own log, the steps that are not file operations.
class RecordingSystem final : public velmora::test::RecordingFileSystem, public PackagingSystem {
 public:
  // Front-end files hold their own source path in angle brackets, so a staged or joined file shows
  // where its bytes came from. The workspace has a default background, and the project has the
  // files a saved project leaves.
  RecordingSystem() {
    for (const char* file : {"\\i\\check.png", "\\i\\ok.png", "\\data\\install", "\\data\\uninstall",
                             "\\data\\install.exe.manifest", "\\data\\package", "\\data\\package2"}) {
      files[A + file] = std::string("<") + file + ">";
    }
    files[W + "\\backgrounds\\default.jpg"] = "jpg";
    for (const char* file : {"mainsettings.cfg", "files.cfg", "@!#.hsh"}) files[P + "\\" + file] = file;
  }

  // buildPackage starts from this answer; tests set busy or failed to stop the build before
  // anything else.
  ProjectHold holdProject() override { return hold; }
  // The save is logged whether or not it succeeds; saved decides the result.
  bool saveProject() override {
    steps.push_back("save");
    return saved;
  }
  ProjectValues project() override { return values; }
  void hideOptionsDialog() override { steps.push_back("hide options"); }
  int verbosePreference() override { return verbose; }
  void runPendingMessages() override {}
  void sleep(int milliseconds) override { steps.push_back("sleep " + std::to_string(milliseconds)); }
  // Batch files are stored as ordinary files, so runBatch can find them and a hook can read their
  // text before they are deleted.
  bool writeBatchFile(const core::Path& path, const std::string& bytes) override {
    files[path.text()] = bytes;
    return true;
  }
  // The folder is returned unchanged, so batch paths in the steps are the plain folder paths.
  core::Path batchReadable(const core::Path& folder) override { return folder; }
  // An absent file gives nullopt rather than 0, so the build can tell a missing file from an empty
  // one.
  std::optional<std::uint64_t> fileSize(const core::Path& path) override {
    if (!files.count(path.text())) return std::nullopt;
    return files[path.text()].size();
  }
  // Returns only the folder's direct children: the path must start with the folder plus a
  // backslash and have no further backslash after it. For the compiled folder, "setup.exe" is
  // listed but a file in a subfolder is not.
  std::vector<std::string> folderEntries(const core::Path& path) override {
    const std::string& folder = path.text();
    std::vector<std::string> names;
    for (const auto& [path, bytes] : files) {
      if (path.rfind(folder + "\\", 0) == 0 && path.find('\\', folder.size() + 1) == std::string::npos) {
        names.push_back(path.substr(folder.size() + 1));
      }
    }
    return names;
  }
  // Every run is logged with its window style. A batch file that was never written returns the
  // default BatchRun. Otherwise the hook runs first, the file is then erased as its own "del" line
  // would do, and the configured exit code and output are returned for every run alike.
  BatchRun runBatch(const core::Path& batch, int windowStyle) override {
    const std::string& path = batch.text();
    steps.push_back("run " + path + " " + std::to_string(windowStyle));
    if (!files.count(path)) return {};
    if (archiver) archiver(path);  // the batch file still there to read
    files.erase(path);
    return {.started = true, .exitCode = exitCode, .output = output};
  }
  void shellOpen(const core::Path& file) override { steps.push_back("open " + file.text()); }
  void reportFailure(const std::string& message) override { failures.push_back(message); }

  // What the archivers of a sound 7-Zip run leave.
  void archiveLikeSevenZip(const std::string& batch) {
    if (batch.ends_with("\\packager2.bat")) files[C + "package.7z"] = "7z setup";
    if (batch.ends_with("\\packager.bat")) {
      files[C + "package.7z"] += " folders";
      files[C + "package.exe"] = files[C + "package2.exe"] + files[C + "package.7z"];
    }
  }

  // A project in P named to produce setup.exe, with no any-file, no full license and no fonts.
  ProjectValues values{.projectFolder = core::Path::from(P),
                       .finalPackageName = "setup.exe",
                       .anyFileName = {},
                       .fullLicenseTarget = {},
                       .hasFonts = false};
  int verbose = 0;
  ProjectHold hold = ProjectHold::held;
  bool saved = true;   // the save wrote the project whole
  std::string output;  // what each batch run prints
  unsigned long exitCode = 0;
  // The hook captures this, so it always acts on the object it was built in; tests replace it to
  // watch or spoil single runs.
  std::function<void(const std::string&)> archiver = [this](const std::string& batch) { archiveLikeSevenZip(batch); };
  std::vector<std::string> steps;
  std::vector<std::string> failures;
};

// Every folder is known and the level is 5. There is no private folder, signing or out folder, so
// batch files and staged programs default to W and P.
BuildSettings settings(ArchiverRoute route) {
  return {.route = route,
          .frontEndFolder = core::Path::from(A),
          .workspaceFolder = core::Path::from(W),
          .archiverFolder = core::Path::from("C:\\7z\\"),
          .filesloc = "\\files",
          .compressionLevel = 5};
}

TEST(PackageBuild, SevenZipRouteStagesRunsAndNamesThePackage) {
  RecordingSystem system;
  RecordingView view;
  // An earlier package under the final name must end up replaced by the new one.
  system.files[C + "setup.exe"] = "older package";
  ASSERT_TRUE(buildPackage(settings(ArchiverRoute::sevenZip), system, system, view).built());

  // The progress totals climb 20, 25, 30 and 35. Staging the setup runtime adds nothing, so
  // packing the setup files also shows 35, and the last two steps show 95 and 100.
  EXPECT_EQ(view.events,
            (std::vector<std::string>{
                "show", "20 Saving project...", "25 Copying root files...",
                "30 Creating application files package runtime...", "35 Creating setup package runtime...",
                "35 Packaging setup files...", "60 Packaging application files, fonts and executables...",
                "95 Renaming the package to the one selected...", "100 Cleaning temporary files...", "close"}));
  // The save precedes hiding the options dialog. A 1500 ms sleep comes before the first batch run,
  // packager2.bat runs before packager.bat, and window style 0 follows verbose 0. The folder opens
  // last because openFolder is true.
  EXPECT_EQ(system.steps,
            (std::vector<std::string>{"save", "hide options", "sleep 1500", "run " + W + "\\packager2.bat 0",
                                      "run " + W + "\\packager.bat 0", "open " + P + "\\compiled"}));
  EXPECT_TRUE(system.failures.empty());
  // The final package is the module followed by the setup archive and then the folders, which
  // proves the join order and the rename.
  EXPECT_EQ(system.files[C + "setup.exe"], "<\\data\\package2>7z setup folders");
  // Every staging name is cleared from the compiled folder once the package has its final name.
  for (const char* gone : {"package.7z", "package.exe", "package2.exe", "package.rar"}) {
    EXPECT_FALSE(system.files.count(C + gone)) << gone;
  }
  // The staged programs are removed from the project after packing.
  EXPECT_FALSE(system.files.count(P + "\\install.exe"));
  EXPECT_FALSE(system.files.count(P + "\\uninstall.exe"));
  // The root files are staged into the project. The manifest is stored as start.exe.manifest, and
  // the workspace's default background becomes 1.jpg because the project had none.
  EXPECT_EQ(system.files[P + "\\check.png"], "<\\i\\check.png>");
  EXPECT_EQ(system.files[P + "\\start.exe.manifest"], "<\\data\\install.exe.manifest>");
  EXPECT_EQ(system.files[P + "\\1.jpg"], "jpg");
  EXPECT_TRUE(system.folders.count(P + "\\compiled"));
}

// A build with a folder of its own (the console build's) stages the installer and uninstaller and
// writes the batch files there, so nothing of them stands in the project or the workspace.
TEST(PackageBuild, AFolderOfItsOwnTakesTheBatchFilesAndTheStagedPrograms) {
  const std::string own = "C:\\Temp\\brindlec-1";
  RecordingSystem system;
  RecordingView view;
  bool stagedApart = false;
  // The hook looks at the moment packager2.bat runs: both programs must then be staged in the own
  // folder with the front end's bytes, and neither may be in the project.
  system.archiver = [&](const std::string& batch) {
    if (batch == own + "\\packager2.bat")
      stagedApart = system.files[own + "\\install.exe"] == "<\\data\\install>" &&
                    system.files[own + "\\uninstall.exe"] == "<\\data\\uninstall>" &&
                    !system.files.count(P + "\\install.exe") && !system.files.count(P + "\\uninstall.exe");
    system.archiveLikeSevenZip(batch);
  };
  BuildSettings apart = settings(ArchiverRoute::sevenZip);
  apart.privateFolder = core::Path::from(own);
  ASSERT_TRUE(buildPackage(apart, system, system, view).built());
  EXPECT_TRUE(stagedApart);
  EXPECT_EQ(system.steps,
            (std::vector<std::string>{"save", "hide options", "sleep 1500", "run " + own + "\\packager2.bat 0",
                                      "run " + own + "\\packager.bat 0", "open " + P + "\\compiled"}));
  EXPECT_EQ(system.files[C + "setup.exe"], "<\\data\\package2>7z setup folders");
  // Afterwards the staged programs are gone from the own folder, and no batch file was ever left
  // in W.
  for (const std::string& gone : {own + "\\install.exe", own + "\\uninstall.exe", W + "\\packager.bat"})
    EXPECT_FALSE(system.files.count(gone)) << gone;
}

// The save told the author and was cancelled: the folder does not hold the project, so nothing is
// staged or packed, the previous package stays, and no second message follows the save's.
TEST(PackageBuild, AnUnfinishedSaveEndsTheBuild) {
  RecordingSystem system;
  RecordingView view;
  system.saved = false;
  system.files[C + "setup.exe"] = "older package";
  EXPECT_FALSE(buildPackage(settings(ArchiverRoute::sevenZip), system, system, view).built());
  // Only the saving status is shown before close, and no progress follows it.
  EXPECT_EQ(view.events, (std::vector<std::string>{"show", "20 Saving project...", "close"}));
  // The options dialog is not hidden and no batch file runs after a failed save.
  EXPECT_EQ(system.steps, std::vector<std::string>{"save"});
  // No second message is reported, because the save has already told the author.
  EXPECT_TRUE(system.failures.empty());
  // The base file system's log is empty, so no file was created, copied or deleted.
  EXPECT_TRUE(system.log.empty());
  EXPECT_EQ(system.files[C + "setup.exe"], "older package");
}

TEST(PackageBuild, VerboseShowsPackagerAndTheChoicesDecideWhatOpens) {
  RecordingSystem system;
  RecordingView view;
  system.verbose = 1;
  // The project's own background must not be overwritten by the workspace default.
  system.files[P + "\\1.jpg"] = "own background";
  view.openFolder = false;
  // With the folder choice off and the package choice on, the package itself is opened instead of
  // the folder.
  view.startPackage = true;
  ASSERT_TRUE(buildPackage(settings(ArchiverRoute::sevenZip), system, system, view).built());
  // The steps run save, hide, sleep, packager2, packager, so index 4 is packager.bat. Verbose 1
  // becomes window style 1.
  EXPECT_EQ(system.steps[4], "run " + W + "\\packager.bat 1");
  EXPECT_EQ(system.steps.back(), "open " + C + "setup.exe");
  EXPECT_EQ(system.files[P + "\\1.jpg"], "own background");
}

TEST(PackageBuild, WinrarRouteAddsToTheModuleCopyAndRenamesIt) {
  RecordingSystem system;
  RecordingView view;
  // On this route the setup files go straight into package.exe, which starts as a copy of
  // \data\package rather than package2.
  system.archiver = [&](const std::string& batch) {
    if (batch == W + "\\packager2.bat") system.files[C + "package.exe"] += " setup";
    if (batch == W + "\\packager.bat") system.files[C + "package.rar"] += " folders";
  };
  ASSERT_TRUE(buildPackage(settings(ArchiverRoute::winrar), system, system, view).built());
  // For setup.exe to read module, setup, folders in that order, package.rar must already hold
  // package.exe's content when packager.bat adds to it. The final name comes from package.rar,
  // which is gone afterwards.
  EXPECT_EQ(system.files[C + "setup.exe"], "<\\data\\package> setup folders");
  EXPECT_FALSE(system.files.count(C + "package.rar"));
}

TEST(PackageBuild, StaleStagingFilesAreGoneBeforeTheArchiverRuns) {
  RecordingSystem system;
  RecordingView view;
  // A killed build's staging files and the archiver's temporary ones beside them, in any letter case.
  for (const char* stale : {"package.7z", "package.exe", "package.rar", "package2.exe", "package.7z.tmp",
                            "Package.7z.tmp12", "package.rar.tmp3", "vlm3F.tmp"})
    system.files[C + stale] = "stale";
  // Files whose names only resemble staging names belong to the author and must survive the
  // clearing.
  system.files[C + "package.7z.txt"] = "the author's";
  system.files[C + "vlm notes.tmp"] = "the author's";
  // A failure marker from an older build must be gone too, or its records would be read as this
  // build's.
  system.files[W + "\\packager.failed"] = "from an older build";
  std::set<std::string> before;
  // On the first run only, any stale file or old marker still present is recorded. "checked"
  // proves this check ran, so an expected set of {"checked"} means it ran and found nothing.
  system.archiver = [&](const std::string& batch) {
    if (before.empty()) {
      for (const auto& [path, bytes] : system.files) {
        if (bytes == "stale" || path == W + "\\packager.failed") before.insert(path);
      }
      before.insert("checked");
    }
    system.archiveLikeSevenZip(batch);
  };
  ASSERT_TRUE(buildPackage(settings(ArchiverRoute::sevenZip), system, system, view).built());
  EXPECT_EQ(before, std::set<std::string>{"checked"});
  EXPECT_EQ(system.files[C + "setup.exe"], "<\\data\\package2>7z setup folders");
  EXPECT_EQ(system.files[C + "package.7z.txt"], "the author's");
  EXPECT_EQ(system.files[C + "vlm notes.tmp"], "the author's");
}

// The message the build reports. An empty step leaves out the "at" part, so failureAt("", "x")
// gives "The package could not be built: x." followed by the line about the previous package.
std::string failureAt(const std::string& step, const std::string& reason) {
  return "The package could not be built" + (step.empty() ? std::string() : " at \"" + step + "\"") + ": " + reason +
         ".\r\nThe previous package, if any, was left in place.";
}

// A failed build names its step and why, keeps the previous package and clears its staging.
TEST(PackageBuild, FailuresNameTheirStepAndCauseKeepThePreviousPackageAndClearTheStaging) {
  struct Case {
    const char* what;
    std::function<void(RecordingSystem&)> arrange;
    const char* step;
    std::string reason;
  };
  // Each run prints 7-Zip-like output with blank and whitespace-only lines, then overwrites
  // packager.failed with the given marker.
  const auto failingArchiver = [](const char* marker) {
    return [marker](RecordingSystem& s) {
      s.output = "\r\n7-Zip 23.01\r\n\r\nScanning the drive:\r\n  \r\nERROR: cannot open the archive\r\n";
      s.archiver = [&s, marker](const std::string& batch) {
        s.archiveLikeSevenZip(batch);
        s.files[W + "\\packager.failed"] = marker;
      };
    };
  };
  // Blank and whitespace-only lines are dropped, and the rest are joined with " / ".
  const std::string lastLines = "; its last lines: 7-Zip 23.01 / Scanning the drive: / ERROR: cannot open the archive";
  // The step each case fails at is the status step it was in. Case-by-case, staging name and
  // any-file outside fail at the save, and the hold failure has no step.
  const Case cases[] = {
      {"no integrity list", [](RecordingSystem& s) { s.files.erase(P + "\\@!#.hsh"); },
       "Creating setup package runtime", "the project folder holds no integrity list; save the project and try again"},
      {"module missing", [](RecordingSystem& s) { s.files.erase(A + "\\data\\package2"); }, "Copying root files",
       "\"C:\\Velmora\\data\\package2\" could not be copied to "
       "\"C:\\Work\\myinstallers\\App\\compiled\\package2.exe\": The system cannot find the file specified."},
      {"archiver error", failingArchiver("3 2 \r\n1 8 \r\n"), "Packaging setup files",
       "7z.exe ended with exit code 2 on \"" + P + "\\mainsettings.cfg\"" + lastLines},
      {"unreadable marker", failingArchiver("failed\r\n"), "Packaging setup files",
       "7z.exe failed (\"C:\\Work\\packager.failed\": \"failed\")" + lastLines},
      {"no setup archive", [](RecordingSystem& s) { s.archiver = [](const std::string&) {}; }, "Packaging setup files",
       "the archiver made no archive of the setup files (\"" + C + "package.7z\")"},
      {"join cut short",
       [](RecordingSystem& s) {
         // packager.bat leaves package.exe one byte shorter than package2.exe and package.7z
         // together, so the join is found incomplete before the rename.
         s.archiver = [&s](const std::string& batch) {
           s.archiveLikeSevenZip(batch);
           if (batch == W + "\\packager.bat") s.files[C + "package.exe"].pop_back();
         };
       },
       "Renaming the package to the one selected", "the self-extractor and the archive could not be joined"},
      {"staging name", [](RecordingSystem& s) { s.values.finalPackageName = "Package2.exe"; }, "Saving project",
       "the final package name \"Package2.exe\" is used while packaging"},
      {"any-file outside", [](RecordingSystem& s) { s.values.anyFileName = "..\\secret.txt"; }, "Saving project",
       "the file name \"..\\secret.txt\" does not name a file of the project folder"},
      {"no lock", [](RecordingSystem& s) { s.hold = ProjectHold::failed; }, "",
       "the project could not be held for this build"},
  };
  for (const Case& c : cases) {
    RecordingSystem system;
    RecordingView view;
    // Every case must leave this earlier package exactly as it was.
    system.files[C + "setup.exe"] = "older package";
    c.arrange(system);
    EXPECT_FALSE(buildPackage(settings(ArchiverRoute::sevenZip), system, system, view).built()) << c.what;
    EXPECT_EQ(system.failures, std::vector<std::string>{failureAt(c.step, c.reason)}) << c.what;
    EXPECT_EQ(system.files[C + "setup.exe"], "older package") << c.what;
    EXPECT_EQ(view.events.back(), "close") << c.what;
    // Whatever the failing step, no staging file, staged program, batch file or marker is left.
    for (const std::string& gone :
         {C + "package.7z", C + "package.exe", C + "package2.exe", P + "\\install.exe", P + "\\uninstall.exe",
          W + "\\packager.bat", W + "\\packager2.bat", W + "\\packager.failed"}) {
      EXPECT_FALSE(system.files.count(gone)) << c.what << ": " << gone;
    }
  }
}

// Another build of the project holds it: this one ends at once, and what the other has staged
// stays for it.
TEST(PackageBuild, ABuildOfAProjectAnotherBuildHoldsEndsAtOnceAndTouchesNothing) {
  RecordingSystem system;
  RecordingView view;
  // Another build of this project holds it.
  system.hold = ProjectHold::busy;
  // The other build's staging in the compiled folder and its batch file in W must not be cleared.
  for (const char* staged : {"package.7z", "package2.exe", "package.7z.tmp1"}) system.files[C + staged] = "the other's";
  system.files[W + "\\packager.bat"] = "the other's";
  const std::map<std::string, std::string> before = system.files;
  EXPECT_FALSE(buildPackage(settings(ArchiverRoute::sevenZip), system, system, view).built());
  EXPECT_EQ(system.failures, std::vector<std::string>{failureAt("", "another build of this project is running")});
  EXPECT_TRUE(system.steps.empty());
  EXPECT_TRUE(system.log.empty());
  // The files are compared with the snapshot, so nothing was added, changed or removed.
  EXPECT_EQ(system.files, before);
  // Only show and close happen; no status is shown and no progress is made.
  EXPECT_EQ(view.events, (std::vector<std::string>{"show", "close"}));
}

// A folder the build has no path for (an archiver whose folder was never found, a workspace that is
// no path) is refused after the save, before anything is staged or run.
TEST(PackageBuild, AFolderThatIsNoPathIsRefusedBeforeAnythingIsStaged) {
  struct Case {
    const char* what;
    std::function<void(BuildSettings&, RecordingSystem&)> arrange;
    const char* reason;
  };
  const Case cases[] = {
      {"no project", [](BuildSettings&, RecordingSystem& s) { s.values.projectFolder.reset(); }, "no project is open"},
      {"no front end", [](BuildSettings& b, RecordingSystem&) { b.frontEndFolder.reset(); },
       "the front end's own folder is not known"},
      {"no workspace", [](BuildSettings& b, RecordingSystem&) { b.workspaceFolder.reset(); },
       "the workspace folder is not known"},
      {"no archiver", [](BuildSettings& b, RecordingSystem&) { b.archiverFolder.reset(); },
       "the archiver's folder is not known"},
  };
  for (const Case& c : cases) {
    RecordingSystem system;
    RecordingView view;
    BuildSettings build = settings(ArchiverRoute::sevenZip);
    c.arrange(build, system);
    EXPECT_FALSE(buildPackage(build, system, system, view).built()) << c.what;
    EXPECT_EQ(system.failures, std::vector<std::string>{failureAt("Saving project", c.reason)}) << c.what;
    EXPECT_EQ(system.steps, std::vector<std::string>{"save"}) << c.what;
    // Deleting is allowed here, which clears staging, but nothing may have been created, copied or
    // run.
    for (const std::string& change : system.log) EXPECT_TRUE(change.starts_with("delete ")) << c.what << ": " << change;
  }
}

// The author's sign command runs, through a batch file of the build's own, on the staged programs
// before packager2.bat packs them and on the joined package before it is named; the package then
// goes to the folder asked for, made with its parents.
TEST(PackageBuild, TheSignCommandRunsOnTheStagedProgramsAndThePackageWhichGoesToTheOutFolder) {
  const std::string own = "C:\\Temp\\brindlec-1";
  const std::string out = "C:\\Builds\\new\\out";
  RecordingSystem system;
  RecordingView view;
  // C:\Builds exists, so the build must create new and then new\out.
  system.folders.insert("C:\\Builds");
  system.output = "Signed.\r\n";
  std::vector<std::string> signedFiles, shown;
  system.archiver = [&](const std::string& batch) {
    // The file path is read from the sign batch file between `tool "` (6 characters) and the next
    // quote, then the hook marks that file as signed.
    if (batch.ends_with("\\sign.bat")) {
      const std::string text = system.files[batch];
      const std::size_t from = text.find("tool \"") + 6;
      const std::string file = text.substr(from, text.find('"', from) - from);
      signedFiles.push_back(file);
      EXPECT_EQ(text,
                "@echo off\r\nsetlocal DisableDelayedExpansion\r\ntool \"" + file + "\" /v\r\nexit %errorlevel%\r\n");
      system.files[file] += " signed";
    }
    system.archiveLikeSevenZip(batch);
    // What packager2.bat packs is the signed installer.
    if (batch.ends_with("\\packager2.bat"))
      system.files[C + "package.7z"] +=
          " " + system.files[own + "\\install.exe"] + system.files[own + "\\uninstall.exe"];
  };
  BuildSettings build = settings(ArchiverRoute::sevenZip);
  build.privateFolder = core::Path::from(own);
  build.signing =
      Signing{.command = "tool {file} /v", .showOutput = [&](const std::string& text) { shown.push_back(text); }};
  build.outFolder = core::Path::from(out);
  ASSERT_TRUE(buildPackage(build, system, system, view).built());
  // The installer and the uninstaller are signed, in that order, then the joined package; no other
  // file is signed.
  EXPECT_EQ(signedFiles, (std::vector<std::string>{own + "\\install.exe", own + "\\uninstall.exe", C + "package.exe"}));
  EXPECT_EQ(shown, std::vector<std::string>(3, "Signed.\r\n"));
  // Both program signings run right after the save, before the dialog is hidden. The package
  // signing runs after packager.bat, and the out folder, not the compiled one, is opened.
  EXPECT_EQ(system.steps, (std::vector<std::string>{
                              "save", "run " + own + "\\sign.bat 0", "run " + own + "\\sign.bat 0", "hide options",
                              "sleep 1500", "run " + own + "\\packager2.bat 0", "run " + own + "\\packager.bat 0",
                              "run " + own + "\\sign.bat 0", "open " + out}));
  // The final package holds the signed programs inside the archive, and the whole package is
  // signed once more after the join.
  EXPECT_EQ(system.files[out + "\\setup.exe"],
            "<\\data\\package2>7z setup <\\data\\install> signed<\\data\\uninstall> signed folders signed");
  // The missing parent is made along with out.
  EXPECT_TRUE(system.folders.count("C:\\Builds\\new"));
  EXPECT_FALSE(system.files.count(C + "setup.exe"));
  // The build's own sign batch file is gone after the build.
  EXPECT_FALSE(system.files.count(own + "\\sign.bat"));
  // No progress comes between copying the root files and signing, so signing also shows 25.
  EXPECT_EQ(view.events[3], "25 Signing install.exe and uninstall.exe...");
  EXPECT_EQ(view.events[9], "95 Signing the package...");
}

// A sign command that fails on any file, or an out folder that cannot be made, fails the build at
// its step: the earlier package stays, nothing of the build is left, nor any folder it made.
TEST(PackageBuild, AFailingSignCommandOrOutFolderLeavesNothingBehind) {
  const std::string out = "C:\\Builds\\new\\out";
  struct Case {
    const char* what;
    std::string failsOn;  // the file the command fails on
    bool folderFails;
    const char* step;
    std::string reason;
  };
  const Case cases[] = {
      {"installer", P + "\\install.exe", false, "Signing install.exe and uninstall.exe",
       "the sign command ended with exit code 5 on \"" + P + "\\install.exe\"; its last lines: no key"},
      {"package", C + "package.exe", false, "Signing the package",
       "the sign command ended with exit code 5 on \"" + C + "package.exe\"; its last lines: no key"},
      {"out folder", "", true, "Renaming the package to the one selected",
       "the folder \"" + out + "\" could not be made: Access is denied."},
  };
  for (const Case& c : cases) {
    RecordingSystem system;
    RecordingView view;
    system.folders.insert("C:\\Builds");
    system.files[C + "setup.exe"] = "older package";
    if (c.folderFails) system.failFoldersAt.insert(out);
    system.archiver = [&](const std::string& batch) {
      system.output = "no key\r\n";
      // Only a sign run whose batch text names the case's file ends with 5; every other run,
      // archivers included, ends with 0. No private folder is set, so the programs are staged in P
      // and sign.bat is written in W.
      system.exitCode = batch.ends_with("\\sign.bat") && !c.failsOn.empty() &&
                                system.files[batch].find(c.failsOn) != std::string::npos
                            ? 5
                            : 0;
      system.archiveLikeSevenZip(batch);
    };
    BuildSettings build = settings(ArchiverRoute::sevenZip);
    build.signing = Signing{.command = "tool {file}", .showOutput = [](const std::string&) {}};
    build.outFolder = core::Path::from(out);
    EXPECT_FALSE(buildPackage(build, system, system, view).built()) << c.what;
    EXPECT_EQ(system.failures, std::vector<std::string>{failureAt(c.step, c.reason)}) << c.what;
    EXPECT_EQ(system.files[C + "setup.exe"], "older package") << c.what;
    // In the out-folder case the build made new before out failed, and it must remove it: only the
    // folders that existed before, plus compiled, remain.
    EXPECT_EQ(system.folders, std::set<std::string>({"C:\\Builds", P + "\\compiled"})) << c.what;
    for (const std::string& gone : {C + "package.7z", C + "package.exe", C + "package2.exe", P + "\\install.exe",
                                    P + "\\uninstall.exe", W + "\\sign.bat"})
      EXPECT_FALSE(system.files.count(gone)) << c.what << ": " << gone;
  }
}

// Each step records its outcome as it runs, and the ending the author hears and brindlec's exit
// code read comes from those outcomes: a failing step is the last one run.
TEST(PackageBuild, EachStepRecordsItsOutcomeAndTheEndingFollowsThem) {
  using core::StepState;
  // Each step becomes its name, with " skipped" or " failed" appended unless it is done.
  const auto statesOf = [](const BuildEnding& ending) {
    std::vector<std::string> states;
    for (const core::StepOutcome& step : ending.steps)
      states.push_back(step.name + (step.state == StepState::done      ? std::string()
                                    : step.state == StepState::skipped ? std::string(" skipped")
                                                                       : " failed"));
    return states;
  };
  {
    RecordingSystem system;
    RecordingView view;
    const BuildEnding ending = buildPackage(settings(ArchiverRoute::sevenZip), system, system, view);
    EXPECT_EQ(ending.end, BuildEnd::built);
    // Without signing both signing steps are skipped but still recorded, and every other step is
    // done, in this order.
    EXPECT_EQ(statesOf(ending),
              (std::vector<std::string>{
                  "project held", "project saved", "project checked", "root files staged", "programs signed skipped",
                  "packager.bat written", "packager2.bat written", "setup files packed", "application files packed",
                  "package joined", "package signed skipped", "package named", "package shown", "staging cleared"}));
  }
  {
    RecordingSystem system;
    RecordingView view;
    // With nothing packed, package.7z is missing after packager2.bat, so the setup-files step
    // fails and no later step is recorded.
    system.archiver = [](const std::string&) {};  // packs nothing
    const BuildEnding ending = buildPackage(settings(ArchiverRoute::sevenZip), system, system, view);
    EXPECT_EQ(ending.end, BuildEnd::failed);
    ASSERT_FALSE(ending.steps.empty());
    EXPECT_EQ(
        ending.steps.back(),
        (core::StepOutcome{.name = "setup files packed",
                           .state = StepState::failed,
                           .why = {"the archiver made no archive of the setup files (\"" + C + "package.7z\")"}}));
    // The single reported failure is exactly the ending's message.
    EXPECT_EQ(system.failures, std::vector<std::string>{ending.message});
  }
  {
    RecordingSystem system;
    RecordingView view;
    system.saved = false;
    const BuildEnding ending = buildPackage(settings(ArchiverRoute::sevenZip), system, system, view);
    EXPECT_EQ(ending.end, BuildEnd::unsaved);
    // A failed save gives the unsaved ending, and its two steps end with the save failed.
    EXPECT_EQ(statesOf(ending), (std::vector<std::string>{"project held", "project saved failed"}));
    EXPECT_TRUE(system.failures.empty());
  }
}

}  // namespace
}  // namespace frontend
