#include "frontend/packaging/package_build.h"

#include <optional>
#include <string>
#include <vector>

#include "core/services/path.h"
#include "frontend/packaging/build_steps.h"
#include "frontend/packaging/package_rules.h"

namespace frontend {
namespace {

// Why a step cannot go on, completing the failure message; nothing when it went on. A failed
// archiver is an everyday end of a build: it comes back as a value, for the clean-up to act on.
using Failure = std::optional<std::string>;

// The build's batch files and the mark its archiver runs leave on failure.
constexpr core::FixedName kBatchFiles[] = {"packager.bat", "packager2.bat", kFailureMarker};

class Build {
 public:
  Build(const BuildSettings& settings, PackagingSystem& system, core::FileSystem& files, PackagingView& view)
      : s_(settings), sys_(system), files_(files), view_(view) {}

  BuildEnding run() {
    view_.show();
    // The window gives the main window back however the build ends.
    struct Closer {
      PackagingView& view;
      ~Closer() { view.close(); }
    } closer{view_};
    steps_.run();
    BuildEnding ending = buildEnding(steps_.outcomes());
    if (ending.end != BuildEnd::failed) return ending;
    // What another build of the project made is not this one's to clear.
    if (held_) {
      removeStaging();
      if (p_.projectFolder) removeStagedPrograms();
    }
    removeMadeFolders();
    sys_.reportFailure(ending.message);
    return ending;
  }

 private:
  void show(const ProgressStep& progress) {
    view_.addProgress(progress.add);
    view_.setStatus(progress.caption);
  }

  // A step that shows its progress line when it applies (always, without `applies`) and stops
  // the build at its failure.
  core::Step step(const BuildStep& row, Failure (Build::*work)(), bool (Build::*applies)() const = nullptr) {
    return {row.name, [this, &row, work, applies] {
              if (applies != nullptr && !(this->*applies)()) {
                steps_.skipped();
                return core::StepEnd::next;
              }
              if (row.progress != nullptr) show(*row.progress);
              const Failure failure = (this->*work)();
              if (!failure) return core::StepEnd::next;
              steps_.failed(*failure);
              return core::StepEnd::stop;
            }};
  }

  std::vector<core::Step> buildSteps() {
    return {
        step(kProjectHeld, &Build::holdProject),
        step(kProjectSaved, &Build::saveProject),
        step(kProjectChecked, &Build::checkProject),
        step(kRootFilesStaged, &Build::stageRootFiles),
        step(kProgramsSigned, &Build::signPrograms, &Build::signs),
        step(kPackagerWritten, &Build::writePackager),
        step(kPackager2Written, &Build::writePackager2),
        step(kSetupFilesPacked, &Build::packSetupFiles),
        step(kApplicationFilesPacked, &Build::packApplicationFiles),
        step(kPackageJoined, &Build::checkPackage),
        step(kPackageSigned, &Build::signPackage, &Build::signs),
        step(kPackageNamed, &Build::namePackage),
        step(kPackageShown, &Build::showPackage, &Build::opensWhenDone),
        step(kStagingCleared, &Build::clearStaging),
    };
  }

  static std::string because(const core::FileChange& change) {
    return change.errorText.empty() ? std::string() : ": " + change.errorText;
  }

  Failure copy(const core::Path& from, const core::Path& to) {
    const core::FileChange copied = files_.copyFile(from, to);
    if (!copied) return "\"" + from.text() + "\" could not be copied to \"" + to.text() + "\"" + because(copied);
    return std::nullopt;
  }

  Failure remove(const core::Path& path) {
    const core::FileChange removed = files_.deleteFile(path);
    if (!removed) return "\"" + path.text() + "\" could not be deleted" + because(removed);
    return std::nullopt;
  }

  // The folders below are there once the project is checked; the clean-up after a failure asks
  // for each one first.
  const core::Path& project() const { return *p_.projectFolder; }
  core::Path compiledFolder() const { return project() / "compiled"; }
  core::Path compiled(core::FixedName name) const { return compiledFolder() / name; }
  // A staging or package name, already checked to be one name of the folder.
  std::optional<core::Path> compiledAs(const std::string& name) const { return compiledFolder().join(name); }
  core::Path frontEnd(core::FixedName folder, core::FixedName name) const { return *s_.frontEndFolder / folder / name; }
  std::optional<core::Path> batchFolder() const { return s_.privateFolder ? s_.privateFolder : s_.workspaceFolder; }
  core::Path batchFile(core::FixedName name) const { return *batchFolder() / name; }
  core::Path staged(core::FixedName program) const {
    return (s_.privateFolder ? *s_.privateFolder : project()) / program;
  }
  bool winrar() const { return s_.route == ArchiverRoute::winrar; }
  bool signs() const { return s_.signing.has_value(); }
  bool opensWhenDone() const { return view_.openFolderWhenDone() || view_.startPackageWhenDone(); }
  core::Path madePackage() const { return winrar() ? compiled("package.rar") : compiled("package.exe"); }

  Failure holdProject() {
    switch (sys_.holdProject()) {
      case ProjectHold::held:
        held_ = true;
        return std::nullopt;
      case ProjectHold::busy:
        return "another build of this project is running";
      case ProjectHold::failed:
        break;
    }
    return "the project could not be held for this build";
  }

  // Nothing is built from a project the folder does not hold; the save has told the author why.
  Failure saveProject() {
    if (!sys_.saveProject()) return "the save ended unfinished";
    return std::nullopt;
  }

  Failure checkProject() {
    sys_.runPendingMessages();
    p_ = sys_.project();
    if (Failure failure = checkFolders()) return failure;
    return checkNames();
  }

  Failure signPrograms() {
    for (const core::Path& program : {staged("install.exe"), staged("uninstall.exe")})
      if (Failure failure = sign(program)) return failure;
    return std::nullopt;
  }

  Failure writePackager() {
    // The folders as cmd can read them in the batch file; the names below them stay as written.
    const auto readable = [this](const core::Path& folder) { return sys_.batchReadable(folder); };
    const std::optional<core::Path> programs =
        s_.privateFolder ? std::optional(readable(*s_.privateFolder)) : std::nullopt;
    std::optional<SetAside> setAside = s_.setAside ? s_.setAside() : std::nullopt;
    if (setAside) setAside->folder = readable(setAside->folder);
    batch_ = BatchInputs{.route = s_.route,
                         .projectFolder = readable(project()),
                         .workspaceFolder = readable(*batchFolder()),
                         .programsFolder = programs,
                         .archiverFolder = readable(*s_.archiverFolder),
                         .filesloc = s_.filesloc,
                         .compressionLevel = s_.compressionLevel,
                         .sevenZipLevel = s_.sevenZipLevel,
                         .hasFonts = p_.hasFonts,
                         .integrityListName = {},
                         .anyFileName = p_.anyFileName,
                         .fullLicenseTarget = p_.fullLicenseTarget,
                         .setAside = setAside};
    return writeBatch("packager.bat", packagerBatch(*batch_), packager_);
  }

  Failure writePackager2() {
    // Without the list the first line would pack the whole project folder.
    const auto list = integrityListIn(sys_.folderEntries(project()));
    if (!list) return "the project folder holds no integrity list; save the project and try again";
    batch_->integrityListName = *list;
    if (Failure failure = writeBatch("packager2.bat", packager2Batch(*batch_), packager2_)) return failure;
    // The options are out of the way before the first archiver runs.
    sys_.hideOptionsDialog();
    return std::nullopt;
  }

  Failure packSetupFiles() {
    sys_.runPendingMessages();
    sys_.sleep(1500);
    if (Failure failure = runBatch("packager2.bat", 0, packager2_)) return failure;
    if (winrar()) {
      const core::FileChange renamed = files_.moveFile(compiled("package.exe"), compiled("package.rar"));
      if (!renamed) return "the archiver made no package" + because(renamed);
    } else if (!files_.fileExists(compiled("package.7z"))) {
      return "the archiver made no archive of the setup files (\"" + compiled("package.7z").text() + "\")";
    }
    sys_.runPendingMessages();
    return std::nullopt;
  }

  Failure packApplicationFiles() {
    sys_.runPendingMessages();
    return runBatch("packager.bat", packagerWindowStyle(sys_.verbosePreference()), packager_);
  }

  // The package is whole and has a place to go.
  Failure checkPackage() {
    sys_.runPendingMessages();
    if (Failure failure = checkJoined(madePackage())) return failure;
    package_ = s_.outFolder ? s_.outFolder->join(p_.finalPackageName) : compiledAs(p_.finalPackageName);
    if (!package_) return "the package could not be named \"" + p_.finalPackageName + "\"";
    if (s_.outFolder) return makeFolders(*s_.outFolder);
    return std::nullopt;
  }

  Failure signPackage() { return sign(madePackage()); }

  // The previous package goes only now that the new one stands ready.
  Failure namePackage() {
    if (const core::FileChange named = files_.moveFile(madePackage(), *package_); !named)
      return "the package could not be named \"" + package_->text() + "\"" + because(named);
    removeStaging();
    return std::nullopt;
  }

  Failure showPackage() {
    if (view_.openFolderWhenDone()) sys_.shellOpen(s_.outFolder ? *s_.outFolder : compiledFolder());
    if (view_.startPackageWhenDone()) sys_.shellOpen(*package_);
    return std::nullopt;
  }

  Failure clearStaging() {
    removeStagedPrograms();
    sys_.runPendingMessages();
    return std::nullopt;
  }

  Failure checkFolders() const {
    if (!p_.projectFolder) return "no project is open";
    if (!s_.frontEndFolder) return "the front end's own folder is not known";
    if (!s_.workspaceFolder) return "the workspace folder is not known";
    if (!s_.archiverFolder) return "the archiver's folder is not known";
    return std::nullopt;
  }

  Failure checkNames() const {
    if (auto problem = packageNameProblem(p_.finalPackageName)) return problem;
    for (const std::string* name : {&p_.anyFileName, &p_.fullLicenseTarget}) {
      if (name->empty()) continue;
      if (auto problem = projectFileNameProblem(*name)) return problem;
    }
    return std::nullopt;
  }

  Failure stageRootFiles() {
    for (const auto& [from, to] : {std::pair{frontEnd("i", "check.png"), project() / "check.png"},
                                   std::pair{frontEnd("i", "ok.png"), project() / "ok.png"},
                                   std::pair{frontEnd("data", "install"), staged("install.exe")},
                                   std::pair{frontEnd("data", "uninstall"), staged("uninstall.exe")}})
      if (Failure failure = copy(from, to)) return failure;
    if (const core::Path folder = compiledFolder(); !files_.folderExists(folder)) {
      const core::FileChange made = files_.createFolder(folder);
      if (!made) return "the folder \"" + folder.text() + "\" could not be created" + because(made);
    }
    // Left-overs of an interrupted build would end up in the new package.
    for (const core::Path& file : leftovers())
      if (Failure failure = remove(file)) return failure;
    for (core::FixedName name : kBatchFiles)
      if (Failure failure = remove(batchFile(name))) return failure;
    const Failure module = winrar() ? copy(frontEnd("data", "package"), compiled("package.exe"))
                                    : copy(frontEnd("data", "package2"), compiled("package2.exe"));
    if (module) return module;
    const core::Path defaultBackground = *s_.workspaceFolder / "backgrounds" / "default.jpg";
    if (!files_.fileExists(project() / "1.jpg") && files_.fileExists(defaultBackground)) {
      if (Failure failure = copy(defaultBackground, project() / "1.jpg")) return failure;
    }
    if (Failure failure = copy(frontEnd("data", "install.exe.manifest"), project() / "install.exe.manifest"))
      return failure;
    return copy(frontEnd("data", "install.exe.manifest"), project() / "start.exe.manifest");
  }

  // A batch text is nothing when a name it packs would leave the project folder.
  Failure writeBatch(core::FixedName name, const std::optional<BatchFile>& batch, std::vector<std::string>& archived) {
    if (!batch) return "a file the package takes lies outside the project folder";
    if (!sys_.writeBatchFile(batchFile(name), batch->text))
      return "\"" + batchFile(name).text() + "\" could not be written in a code page the command interpreter reads";
    archived = batch->archived;
    return std::nullopt;
  }

  Failure runBatch(core::FixedName name, int windowStyle, const std::vector<std::string>& archived) {
    const BatchRun run = sys_.runBatch(batchFile(name), windowStyle);
    if (!run.started) return "\"" + batchFile(name).text() + "\" could not be started";
    const core::FileRead marker = files_.readFile(batchFile(kFailureMarker));
    if (!marker.bytes) return std::nullopt;
    const std::string program = winrar() ? "rar.exe" : "7z.exe";
    const std::optional<MarkedFailure> failed = firstMarkedFailure(*marker.bytes);
    std::string reason =
        failed && failed->line < archived.size()
            ? program + " ended with exit code " + failed->exitCode + " on \"" + archived[failed->line] + "\""
            : program + " failed (\"" + batchFile(kFailureMarker).text() + "\": \"" + lastLinesOf(*marker.bytes, 1) +
                  "\")";
    const std::string lines =
        failed ? archiverLinesOf(run.output, program, failed->line, 4) : lastLinesOf(run.output, 4);
    if (!lines.empty()) reason += "; its last lines: " + lines;
    return reason;
  }

  // The author's command on one file, through a batch file of the build's own as the archivers run:
  // its output to the author, and any exit code but 0 fails the build.
  Failure sign(const core::Path& file) {
    const core::Path batch = batchFile("sign.bat");
    const std::optional<core::Path> folder = file.parent();
    const std::optional<core::Path> readable = folder ? sys_.batchReadable(*folder).join(file.name()) : std::nullopt;
    if (!readable || !sys_.writeBatchFile(batch, signBatch(s_.signing->command, *readable)))
      return "\"" + batch.text() + "\" could not be written in a code page the command interpreter reads";
    const BatchRun run = sys_.runBatch(batch, 0);
    (void)files_.deleteFile(batch);  // the build's own, written anew for each file
    if (!run.started) return "\"" + batch.text() + "\" could not be started";
    if (!run.output.empty()) s_.signing->showOutput(run.output);
    if (run.exitCode == 0) return std::nullopt;
    const std::string lines = lastLinesOf(run.output, 4);
    return "the sign command ended with exit code " + std::to_string(run.exitCode) + " on \"" + file.text() + "\"" +
           (lines.empty() ? std::string() : "; its last lines: " + lines);
  }

  // The folder with every missing parent; what this build made goes again if the build fails.
  Failure makeFolders(const core::Path& folder) {
    std::vector<core::Path> missing;
    for (std::optional<core::Path> at = folder; at && !files_.folderExists(*at); at = at->parent())
      missing.push_back(*at);
    for (auto at = missing.rbegin(); at != missing.rend(); ++at) {
      const core::FileChange made = files_.createFolder(*at);
      if (!made) return "the folder \"" + at->text() + "\" could not be made" + because(made);
      madeFolders_.push_back(*at);
    }
    return std::nullopt;
  }

  void removeMadeFolders() {
    for (auto at = madeFolders_.rbegin(); at != madeFolders_.rend(); ++at) (void)files_.removeEmptyFolder(*at);
  }

  // On the 7-Zip route the package is the module followed by the archive, byte for byte.
  Failure checkJoined(const core::Path& made) {
    const auto size = sys_.fileSize(made);
    if (!size) return "the archiver made no package";
    if (winrar()) return std::nullopt;
    const auto module = sys_.fileSize(compiled("package2.exe"));
    const auto archive = sys_.fileSize(compiled("package.7z"));
    if (!module || !archive || *size != *module + *archive) {
      return "the self-extractor and the archive could not be joined";
    }
    return std::nullopt;
  }

  // Staged copies left behind are never packaged as they stand: the next build stages them anew.
  void removeStagedPrograms() {
    (void)files_.deleteFile(staged("install.exe"));
    (void)files_.deleteFile(staged("uninstall.exe"));
  }

  // The staging files in "compiled", with the temporary files an archiver makes beside them.
  std::vector<core::Path> leftovers() const {
    std::vector<core::Path> found;
    files_.listFolder(compiledFolder(), [&](const core::ListedEntry& entry) {
      if (!entry.isFolder && isStagingLeftover(entry.name))
        if (const std::optional<core::Path> file = compiledAs(entry.name)) found.push_back(*file);
      return true;
    });
    return found;
  }

  // The staging files of "compiled" and the batch files.
  void removeStaging() {
    if (p_.projectFolder) {
      for (const core::Path& file : leftovers()) (void)files_.deleteFile(file);  // as above
    }
    if (batchFolder())
      for (core::FixedName name : kBatchFiles) (void)files_.deleteFile(batchFile(name));
  }

  const BuildSettings& s_;
  PackagingSystem& sys_;
  core::FileSystem& files_;
  PackagingView& view_;
  ProjectValues p_;
  bool held_ = false;
  std::optional<BatchInputs> batch_;               // written by packager.bat's step, completed by packager2.bat's
  std::vector<std::string> packager_, packager2_;  // what each batch file's archiver lines pack
  std::optional<core::Path> package_;              // where the package takes its name
  std::vector<core::Path> madeFolders_;            // for the package, parents first
  core::StepList steps_{buildSteps()};
};

}  // namespace

BuildEnding buildPackage(const BuildSettings& settings, PackagingSystem& system, core::FileSystem& files,
                         PackagingView& view) {
  return Build(settings, system, files, view).run();
}

}  // namespace frontend
