#include "frontend/packaging/package_build.h"

#include <optional>
#include <string>

#include "core/services/path.h"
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

  bool run() {
    view_.show();
    // The window gives the main window back however the build ends.
    struct Closer {
      PackagingView& view;
      ~Closer() { view.close(); }
    } closer{view_};
    const Failure failure = build();
    if (!failure) return saved_;
    removeStaging();
    if (p_.projectFolder) removeStagedPrograms();
    sys_.reportFailure(buildFailureMessage(*failure));
    return false;
  }

 private:
  void step(const ProgressStep& step) {
    view_.addProgress(step.add);
    view_.setStatus(step.caption);
  }

  Failure copy(const core::Path& from, const core::Path& to) {
    if (!files_.copyFile(from, to)) return "\"" + from.text() + "\" could not be copied to \"" + to.text() + "\"";
    return std::nullopt;
  }

  Failure remove(const core::Path& path) {
    if (!files_.deleteFile(path)) return "\"" + path.text() + "\" could not be deleted";
    return std::nullopt;
  }

  // The folders below are there once checkFolders has passed; the clean-up after a failure asks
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

  // saved_ turns false when the save ended unfinished: nothing is built from a project the folder
  // does not hold.
  Failure build() {
    step(kSaving);
    if (!sys_.saveProject()) {
      saved_ = false;
      return std::nullopt;
    }
    sys_.runPendingMessages();
    p_ = sys_.project();
    if (Failure failure = checkFolders()) return failure;
    if (Failure failure = checkNames()) return failure;

    step(kCopyingRootFiles);
    if (Failure failure = stageRootFiles()) return failure;

    step(kApplicationRuntime);
    BatchInputs batch{.route = s_.route,
                      .projectFolder = project(),
                      .workspaceFolder = *batchFolder(),
                      .programsFolder = s_.privateFolder,
                      .archiverFolder = *s_.archiverFolder,
                      .filesloc = s_.filesloc,
                      .compressionLevel = s_.compressionLevel,
                      .sevenZipLevel = s_.sevenZipLevel,
                      .hasFonts = p_.hasFonts,
                      .integrityListName = {},
                      .anyFileName = p_.anyFileName,
                      .fullLicenseTarget = p_.fullLicenseTarget};
    if (Failure failure = writeBatch("packager.bat", packagerBatch(batch))) return failure;

    step(kSetupRuntime);
    // Without the list the first line would pack the whole project folder.
    const auto list = integrityListIn(sys_.folderEntries(project()));
    if (!list) return "the project folder holds no integrity list; save the project and try again";
    batch.integrityListName = *list;
    if (Failure failure = writeBatch("packager2.bat", packager2Batch(batch))) return failure;

    sys_.hideOptionsDialog();
    view_.setStatus(kPackagingSetup.caption);
    sys_.runPendingMessages();
    sys_.sleep(1500);
    if (Failure failure = runBatch("packager2.bat", 0)) return failure;
    if (winrar()) {
      if (!files_.moveFile(compiled("package.exe"), compiled("package.rar"))) return "the archiver made no package";
    } else if (!files_.fileExists(compiled("package.7z"))) {
      return "the archiver made no archive of the setup files";
    }
    sys_.runPendingMessages();

    step(kPackagingFolders);
    sys_.runPendingMessages();
    if (Failure failure = runBatch("packager.bat", packagerWindowStyle(sys_.verbosePreference()))) return failure;

    view_.addProgress(kRenaming.add);
    sys_.runPendingMessages();
    view_.setStatus(kRenaming.caption);
    const core::Path made = winrar() ? compiled("package.rar") : compiled("package.exe");
    if (Failure failure = checkJoined(made)) return failure;
    // The previous package goes only now that the new one stands ready.
    const std::optional<core::Path> package = compiledAs(p_.finalPackageName);
    if (!package || !files_.moveFile(made, *package)) {
      return "the package could not be named \"" + p_.finalPackageName + "\"";
    }
    removeStaging();

    if (view_.openFolderWhenDone()) sys_.shellOpen(compiledFolder());
    if (view_.startPackageWhenDone()) sys_.shellOpen(*package);

    step(kCleaning);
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
    if (const core::Path folder = compiledFolder(); !files_.folderExists(folder) && !files_.createFolder(folder)) {
      return "the folder \"" + folder.text() + "\" could not be created";
    }
    // Left-overs of an interrupted build would end up in the new package.
    for (const std::string& name : stagingFiles())
      if (const std::optional<core::Path> file = compiledAs(name))
        if (Failure failure = remove(*file)) return failure;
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
  Failure writeBatch(core::FixedName name, const std::optional<std::string>& text) {
    if (!text) return "a file the package takes lies outside the project folder";
    if (!sys_.writeBatchFile(batchFile(name), *text)) return "\"" + batchFile(name).text() + "\" could not be written";
    return std::nullopt;
  }

  Failure runBatch(core::FixedName name, int windowStyle) {
    if (!sys_.runBatch(batchFile(name), windowStyle)) return "\"" + batchFile(name).text() + "\" could not be started";
    if (files_.fileExists(batchFile(kFailureMarker))) return "the archiver reported an error";
    return std::nullopt;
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

  // The staging files of "compiled" and the batch files.
  void removeStaging() {
    if (p_.projectFolder) {
      for (const std::string& name : stagingFiles())
        if (const std::optional<core::Path> file = compiledAs(name)) (void)files_.deleteFile(*file);  // as above
    }
    if (batchFolder())
      for (core::FixedName name : kBatchFiles) (void)files_.deleteFile(batchFile(name));
  }

  const BuildSettings& s_;
  PackagingSystem& sys_;
  core::FileSystem& files_;
  PackagingView& view_;
  ProjectValues p_;
  bool saved_ = true;
};

}  // namespace

bool buildPackage(const BuildSettings& settings, PackagingSystem& system, core::FileSystem& files,
                  PackagingView& view) {
  return Build(settings, system, files, view).run();
}

}  // namespace frontend
