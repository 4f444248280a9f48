// The package build: saves the project, stages the installer beside it, writes
// and runs the two batch files and gives the package its final name in
// "compiled". Portable: every effect goes through the ports below and the file system.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/services/file_system.h"
#include "core/services/path.h"
#include "frontend/packaging/build_steps.h"
#include "frontend/packaging/package_batch.h"
#include "frontend/project/command_starter.h"

namespace frontend {

// The progress window as the build drives it.
class PackagingView {
 public:
  virtual ~PackagingView() = default;
  virtual void show() = 0;
  virtual void setStatus(const std::string& caption) = 0;
  virtual void addProgress(int amount) = 0;
  virtual bool openFolderWhenDone() = 0;
  virtual bool startPackageWhenDone() = 0;
  virtual void close() = 0;
};

// The project as the main window holds it after the save.
struct ProjectValues {
  std::optional<core::Path> projectFolder;  // none: no project is open
  std::string finalPackageName;
  std::string anyFileName;
  std::string fullLicenseTarget;
  bool hasFonts = false;
};

// Whether this build may go on: one build of a project at a time.
enum class ProjectHold { held, busy, failed };

// Processes, listings and the front end around the build.
class PackagingSystem {
 public:
  virtual ~PackagingSystem() = default;
  // Holds the project for this build until the system ends, or says why not: another build of
  // the same project (from any program) would share its staging names in "compiled".
  virtual ProjectHold holdProject() = 0;
  // False when the save ended unfinished; it has told the author why.
  virtual bool saveProject() = 0;
  virtual ProjectValues project() = 0;
  virtual void hideOptionsDialog() = 0;
  virtual int verbosePreference() = 0;
  virtual void runPendingMessages() = 0;
  virtual void sleep(int milliseconds) = 0;
  // A batch file, in the code page the command interpreter reads it in.
  virtual bool writeBatchFile(const core::Path& path, const std::string& text) = 0;
  // The folder as a batch file can name it: itself, or its short form when a letter of it has no
  // place in that code page.
  virtual core::Path batchReadable(const core::Path& folder) = 0;
  virtual std::optional<std::uint64_t> fileSize(const core::Path& path) = 0;
  // The names of a folder's ordinary entries, in listing order; messages run once per entry.
  virtual std::vector<std::string> folderEntries(const core::Path& folder) = 0;
  // Runs a batch file and waits for it: whether it started, and the end of what it printed.
  virtual BatchRun runBatch(const core::Path& path, int windowStyle) = 0;
  virtual void shellOpen(const core::Path& file) = 0;
  virtual void reportFailure(const std::string& message) = 0;
};

// An author's sign command, with "{file}" for the file to sign (kSignedFile).
struct Signing {
  std::string command;
  std::function<void(const std::string& output)> showOutput;  // what each run of it printed
};

// What the build reads from the front end's shared values.
struct BuildSettings {
  ArchiverRoute route = ArchiverRoute::sevenZip;
  std::optional<core::Path> frontEndFolder;
  std::optional<core::Path> workspaceFolder;
  std::optional<core::Path> archiverFolder;  // none: the archiver is not on the machine
  std::string filesloc;
  int compressionLevel = 5;
  std::optional<int> sevenZipLevel{};  // none: 7-Zip's own level, as Package it! packs
  // A folder of this build's own for the batch files and the staged installer and
  // uninstaller, so builds side by side share no name and a stopped one leaves none
  // in the project; none: the workspace and the project folder, as Package it! stages.
  std::optional<core::Path> privateFolder{};
  // What the save and the staging set aside from the project, asked once both are done; none:
  // everything is in the project folder.
  std::function<std::optional<SetAside>()> setAside{};
  // Run on the staged install.exe and uninstall.exe before they are packed, and on the package
  // before it takes its name, so every record of them is of the signed files; none: nothing is signed.
  std::optional<Signing> signing{};
  // The folder the package goes to, made with its parents when the package is whole; none: "compiled".
  std::optional<core::Path> outFolder{};
};

// One whole build, each step recording its outcome; its ending, decided from those outcomes, has
// been reported to the system when the build failed.
BuildEnding buildPackage(const BuildSettings& settings, PackagingSystem& system, core::FileSystem& files,
                         PackagingView& view);

}  // namespace frontend
