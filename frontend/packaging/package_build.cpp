#include "frontend/packaging/package_build.h"

#include <stdexcept>

#include "core/services/path.h"
#include "frontend/packaging/package_rules.h"

namespace frontend {
namespace {

// A step that cannot go on; its text completes the failure message.
struct BuildFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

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
    try {
      return build();
    } catch (const BuildFailure& failure) {
      removeStaging();
      if (!p_.projectFolder.empty()) removeStagedPrograms();
      sys_.reportFailure(buildFailureMessage(failure.what()));
      return false;
    }
  }

 private:
  void step(const ProgressStep& step) {
    view_.addProgress(step.add);
    view_.setStatus(step.caption);
  }

  void copy(const std::string& from, const std::string& to) {
    if (!files_.copyFile(from, to)) throw BuildFailure("\"" + from + "\" could not be copied to \"" + to + "\"");
  }

  void remove(const std::string& path) {
    if (!files_.deleteFile(path)) throw BuildFailure("\"" + path + "\" could not be deleted");
  }

  std::string project(const std::string& entry) const { return core::joinedPathText(p_.projectFolder, entry); }
  std::string compiled(const std::string& name) const { return project("compiled\\" + name); }
  std::string frontEnd(const std::string& entry) const { return core::joinedPathText(s_.frontEndFolder, entry); }
  std::string workspace(const std::string& entry) const { return core::joinedPathText(s_.workspaceFolder, entry); }
  std::string batchFolder() const { return s_.privateFolder.empty() ? s_.workspaceFolder : s_.privateFolder; }
  std::string batchFile(const std::string& name) const { return core::joinedPathText(batchFolder(), name); }
  std::string staged(const std::string& program) const {
    return s_.privateFolder.empty() ? project(program) : core::joinedPathText(s_.privateFolder, program);
  }
  bool winrar() const { return s_.route == ArchiverRoute::winrar; }

  // False when the save ended unfinished: nothing is built from a project the folder does not hold.
  bool build() {
    step(kSaving);
    if (!sys_.saveProject()) return false;
    sys_.runPendingMessages();
    p_ = sys_.project();
    checkNames();

    step(kCopyingRootFiles);
    stageRootFiles();

    step(kApplicationRuntime);
    BatchInputs batch{.route = s_.route,
                      .projectFolder = p_.projectFolder,
                      .workspaceFolder = batchFolder(),
                      .programsFolder = s_.privateFolder,
                      .archiverFolder = s_.archiverFolder,
                      .filesloc = s_.filesloc,
                      .compressionLevel = s_.compressionLevel,
                      .sevenZipLevel = s_.sevenZipLevel,
                      .hasFonts = p_.hasFonts,
                      .integrityListName = {},
                      .anyFileName = p_.anyFileName,
                      .fullLicenseTarget = p_.fullLicenseTarget};
    writeBatch("packager.bat", packagerBatch(batch));

    step(kSetupRuntime);
    // Without the list the first line would pack the whole project folder.
    const auto list = integrityListIn(sys_.folderEntries(p_.projectFolder));
    if (!list) throw BuildFailure("the project folder holds no integrity list; save the project and try again");
    batch.integrityListName = *list;
    writeBatch("packager2.bat", packager2Batch(batch));

    sys_.hideOptionsDialog();
    view_.setStatus(kPackagingSetup.caption);
    sys_.runPendingMessages();
    sys_.sleep(1500);
    runBatch("packager2.bat", 0);
    if (winrar()) {
      if (!files_.moveFile(compiled("package.exe"), compiled("package.rar"))) {
        throw BuildFailure("the archiver made no package");
      }
    } else if (!files_.fileExists(compiled("package.7z"))) {
      throw BuildFailure("the archiver made no archive of the setup files");
    }
    sys_.runPendingMessages();

    step(kPackagingFolders);
    sys_.runPendingMessages();
    runBatch("packager.bat", packagerWindowStyle(sys_.verbosePreference()));

    view_.addProgress(kRenaming.add);
    sys_.runPendingMessages();
    view_.setStatus(kRenaming.caption);
    const std::string made = compiled(winrar() ? "package.rar" : "package.exe");
    checkJoined(made);
    // The previous package goes only now that the new one stands ready.
    if (!files_.moveFile(made, compiled(p_.finalPackageName))) {
      throw BuildFailure("the package could not be named \"" + p_.finalPackageName + "\"");
    }
    removeStaging();

    if (view_.openFolderWhenDone()) sys_.shellOpen(project("compiled"));
    if (view_.startPackageWhenDone()) sys_.shellOpen(compiled(p_.finalPackageName));

    step(kCleaning);
    removeStagedPrograms();
    sys_.runPendingMessages();
    return true;
  }

  void checkNames() {
    if (p_.projectFolder.empty()) throw BuildFailure("no project is open");
    if (auto problem = packageNameProblem(p_.finalPackageName)) throw BuildFailure(*problem);
    for (const std::string* name : {&p_.anyFileName, &p_.fullLicenseTarget}) {
      if (name->empty()) continue;
      if (auto problem = projectFileNameProblem(*name)) throw BuildFailure(*problem);
    }
  }

  void stageRootFiles() {
    copy(frontEnd("i\\check.png"), project("check.png"));
    copy(frontEnd("i\\ok.png"), project("ok.png"));
    copy(frontEnd("data\\install"), staged("install.exe"));
    copy(frontEnd("data\\uninstall"), staged("uninstall.exe"));
    const std::string compiledFolder = project("compiled");
    if (!files_.folderExists(compiledFolder) && !files_.createFolder(compiledFolder)) {
      throw BuildFailure("the folder \"" + compiledFolder + "\" could not be created");
    }
    // Left-overs of an interrupted build would end up in the new package.
    for (const std::string& name : stagingFiles()) remove(compiled(name));
    for (const char* name : {"packager.bat", "packager2.bat", kFailureMarker}) remove(batchFile(name));
    if (winrar()) {
      copy(frontEnd("data\\package"), compiled("package.exe"));
    } else {
      copy(frontEnd("data\\package2"), compiled("package2.exe"));
    }
    const std::string defaultBackground = workspace("backgrounds\\default.jpg");
    if (!files_.fileExists(project("1.jpg")) && files_.fileExists(defaultBackground)) {
      copy(defaultBackground, project("1.jpg"));
    }
    copy(frontEnd("data\\install.exe.manifest"), project("install.exe.manifest"));
    copy(frontEnd("data\\install.exe.manifest"), project("start.exe.manifest"));
  }

  void writeBatch(const char* name, const std::string& text) {
    if (!sys_.writeBatchFile(batchFile(name), text))
      throw BuildFailure("\"" + batchFile(name) + "\" could not be written");
  }

  void runBatch(const char* name, int windowStyle) {
    if (!sys_.runBatch(batchFile(name), windowStyle)) {
      throw BuildFailure("\"" + batchFile(name) + "\" could not be started");
    }
    if (files_.fileExists(batchFile(kFailureMarker))) throw BuildFailure("the archiver reported an error");
  }

  // On the 7-Zip route the package is the module followed by the archive, byte for byte.
  void checkJoined(const std::string& made) {
    const auto size = sys_.fileSize(made);
    if (!size) throw BuildFailure("the archiver made no package");
    if (winrar()) return;
    const auto module = sys_.fileSize(compiled("package2.exe"));
    const auto archive = sys_.fileSize(compiled("package.7z"));
    if (!module || !archive || *size != *module + *archive) {
      throw BuildFailure("the self-extractor and the archive could not be joined");
    }
  }

  // Staged copies left behind are never packaged as they stand: the next build stages them anew.
  void removeStagedPrograms() {
    (void)files_.deleteFile(staged("install.exe"));
    (void)files_.deleteFile(staged("uninstall.exe"));
  }

  // The staging files of "compiled" and the batch files.
  void removeStaging() {
    if (!p_.projectFolder.empty()) {
      for (const std::string& name : stagingFiles()) (void)files_.deleteFile(compiled(name));  // as above
    }
    for (const char* name : {"packager.bat", "packager2.bat", kFailureMarker}) (void)files_.deleteFile(batchFile(name));
  }

  const BuildSettings& s_;
  PackagingSystem& sys_;
  core::FileSystem& files_;
  PackagingView& view_;
  ProjectValues p_;
};

}  // namespace

bool buildPackage(const BuildSettings& settings, PackagingSystem& system, core::FileSystem& files,
                  PackagingView& view) {
  return Build(settings, system, files, view).run();
}

}  // namespace frontend
