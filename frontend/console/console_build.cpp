#include "frontend/console/console_build.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "core/services/full_path.h"
#include "core/services/path.h"
#include "core/services/registry.h"
#include "core/services/system_error.h"
#include "core/services/windows_file_system.h"
#include "frontend/console/project_overlay.h"
#include "frontend/packaging/disk_packaging_system.h"
#include "frontend/packaging/package_build.h"
#include "frontend/packaging/package_rules.h"
#include "frontend/packaging/build_settings.h"
#include "frontend/packaging/project_build_lock.h"
#include "frontend/project/command_starter.h"
#include "frontend/project/edition_folders.h"
#include "frontend/project/front_end.h"
#include "frontend/project/loaded_record.h"
#include "frontend/project/project_disk.h"
#include "frontend/project/project_loader.h"
#include "frontend/project/project_saver.h"
#include "frontend/project/startup.h"
#include "frontend/project/startup_system.h"
#include "frontend/common/machine_archivers.h"
#include "frontend/common/archiver_offer.h"
#include "frontend/common/package_it_record.h"

namespace frontend {
namespace {

constexpr int kHighestWinrarLevel = 5;

// The progress window's captions, each with the share of the build done.
class ConsoleView final : public PackagingView {
 public:
  explicit ConsoleView(ConsoleOutput& output) : output_(output) {}
  void show() override {}
  void setStatus(const std::string& caption) override {
    output_.step("[" + std::to_string(std::min(done_, 100)) + "%] " + caption);
  }
  void addProgress(int amount) override { done_ += amount; }
  // Nothing is opened on a build machine.
  bool openFolderWhenDone() override { return false; }
  bool startPackageWhenDone() override { return false; }
  void close() override {}

 private:
  ConsoleOutput& output_;
  int done_ = 0;
};

// The save of the checked record and the runs, without a window: no messages to
// run, no pause for a window to paint, and a failed save cancelled, not retried.
class ConsolePackagingSystem final : public DiskPackagingSystem {
 public:
  // files: the disk, or the project seen through what this build sets aside; startCommand: the
  // save's folder attributes, none where the project must stay as it is.
  ConsolePackagingSystem(core::FileSystem& files, const ProjectRecord& project, FrontEndValues& values,
                         ConsoleOutput& output, StoppableRuns& runs, CommandStarter startCommand)
      : DiskPackagingSystem(files),
        project_(project),
        values_(values),
        output_(output),
        runs_(runs),
        startCommand_(std::move(startCommand)) {}

  ProjectHold holdProject() override { return holdFolder(project_.projectFolder); }
  bool saveProject() override {
    saved_ = recordAsSaved(project_, files_);
    std::optional<std::uint32_t> failure = writeProject(files_, saved_, values_);
    if (!failure) failure = finishProject(files_, saved_, values_, startCommand_);
    if (!failure) return true;
    output_.problem("Something went wrong while saving. " + std::to_string(*failure) + core::SystemErrorText(*failure) +
                    " The save is not retried and nothing is built.");
    return false;
  }
  ProjectValues project() override {
    const auto fonts = saved_.lists.find(core::kFontsList.file);
    return {.projectFolder = saved_.projectFolder,
            .finalPackageName = values_.finalPackageName,
            .anyFileName = saved_.settings.anyFileName,
            .fullLicenseTarget = saved_.settings.fullLicenseTarget,
            .hasFonts = fonts != saved_.lists.end() && !fonts->second.empty()};
  }
  void hideOptionsDialog() override {}
  // The archiver's own console is hidden, whatever the preference.
  int verbosePreference() override { return 0; }
  void runPendingMessages() override {}
  void sleep(int) override {}
  BatchRun runBatch(const core::Path& path, int) override { return runs_.runBatch(path); }
  void shellOpen(const core::Path&) override {}
  void reportFailure(const std::string& message) override {
    output_.problem(runs_.stopped() ? "The build was stopped; no package was made." : message);
  }

 private:
  const ProjectRecord& project_;
  FrontEndValues& values_;
  ConsoleOutput& output_;
  StoppableRuns& runs_;
  CommandStarter startCommand_;
  ProjectRecord saved_;
};

// The folder of this build's batch files and staged programs, in the temporary folder.
std::optional<core::Path> makePrivateFolder(core::FileSystem& files) {
  char temp[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathA(sizeof temp, temp);
  if (length == 0 || length > MAX_PATH) return std::nullopt;
  const std::optional<core::Path> tempFolder = core::Path::from(std::string_view(temp, length));
  const std::optional<core::Path> folder = tempFolder
                                               ? tempFolder->join("brindlec-" + std::to_string(GetCurrentProcessId()) +
                                                                  "-" + std::to_string(GetTickCount64()))
                                               : std::nullopt;
  if (!folder || !files.createFolder(*folder)) return std::nullopt;
  return folder;
}

// The front end keeps each project in "myinstallers\<application name>" of a workspace, where its
// save writes the project file: the workspace this project lies in.
std::optional<core::Path> workspaceOf(const core::Path& project, const std::string& appName) {
  const std::optional<core::Path> parent = project.parent();
  const std::optional<core::Path> workspace = parent ? parent->parent() : std::nullopt;
  if (!workspace) return std::nullopt;
  const std::optional<core::Path> kept = editionsBaseFolder(*workspace, appName);
  if (!kept || !(*kept == project)) return std::nullopt;
  return workspace;
}

std::string refusalLine(const RecordCheck& check) {
  const PackageItStop& stop = *check.stop;
  const PackageItText text = stop.refused ? refusedEntryText(*stop.refused) : packageItText(stop.message, check.fields);
  std::string instruction = text.mainInstruction;
  while (!instruction.empty() && instruction.back() == '!') instruction.pop_back();
  return "Refused: " + instruction + ": " + text.content;
}

struct Archiver {
  std::string kind;
  std::string problem;  // why nothing can be built
};

// The route the packaging options would take: the author's stored choice, unless only the other
// archiver is on the machine.
Archiver archiverFor(const FrontEndValues& values, const core::FileSystem& files) {
  const ArchiverOffer offer = archiverOfferFor(machineArchivers(values, files));
  if (offer.none)
    return {{},
            "No archiver: neither 7-zip nor WinRAR is installed, and the 7z folder beside brindlec.exe is missing."};
  std::string kind = core::GetRegistryDword(values.settingsKey(), "compressor", 0) == 1 ? "winrar" : "7zip";
  if (offer.selection == ArchiverSelection::winrar) kind = "winrar";
  if (offer.selection == ArchiverSelection::sevenZip) kind = "7zip";
  const std::optional<core::Path> frontEnd = values.frontEndFolder;
  const bool winrarModule = frontEnd && files.fileExists(*frontEnd / "data" / "package");
  if (const auto refusal = packageBuildRefusal(kind, winrarModule, offer.sevenZipEnabled))
    return {{}, packageItText(*refusal, {}).messageBoxText};
  return {kind, {}};
}

int storedWinrarLevel(const FrontEndValues& values) {
  const int level = core::GetRegistryDword(values.settingsKey(), "Compression level", kHighestWinrarLevel);
  return level >= 0 && level <= kHighestWinrarLevel ? level : kHighestWinrarLevel;
}

// A folder, whatever its attributes, and not a file.
bool isFolder(const core::FileSystem& files, const core::Path& path) {
  return files.folderExists(path) && !files.anyFileExists(path);
}

// The project as the front end opens it: start-up (its required files, the archiver), then the
// folder a project file names, read as the loader reads it.
struct OpenedProject {
  std::optional<ProjectRecord> record;
  ConsoleExit failure = kCannotRead;  // when there is no record
  FrontEndValues values;
};

OpenedProject openProject(const std::string& named, core::FileSystem& files, ConsoleOutput& output) {
  OpenedProject opened;
  MachineStartupSystem system;
  // A name Windows cannot make full goes on as written: reading it tells the author.
  const std::optional<core::Path> full = core::fullPathOf(named);
  const std::string argument = full ? full->text() : named;
  const bool folderNamed = full && isFolder(files, *full);
  const StartupResult started =
      startUp(system, files, taskDialog(), programFolder(), folderNamed ? std::string() : argument);
  if (started.next == StartupNext::end) {
    opened.failure = kBuildFailed;
    return opened;
  }
  if (!folderNamed && started.next != StartupNext::openProject) return opened;
  const std::optional<core::Path> folder = folderNamed ? full : started.projectFolder;
  opened.values.productRegKey = started.values.productRegKey;
  opened.values.winrarFolder = started.values.winrarFolder;
  opened.values.sevenZipFolder = started.values.sevenZipFolder;
  opened.values.projectArgument = folderNamed ? std::string() : argument;
  StartScreenPort noStartScreen;
  const std::optional<LoadedProject> loaded =
      folder ? readProject(files, *folder, noStartScreen, opened.values.projectArgument) : std::nullopt;
  if (!loaded) {
    output.problem("The project in \"" + (folder ? folder->text() : argument) + "\" cannot be read.");
    return opened;
  }
  opened.record = recordOfLoaded(*loaded, *folder);
  return opened;
}

// What a command the build ran printed, a step line for each of its lines.
void printLines(ConsoleOutput& output, const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) output.step(line);
    at = end + 1;
  }
}

// The folder a command names: the folder itself, or the one holding the project file.
std::optional<core::Path> namedFolder(const std::string& named, const core::FileSystem& files) {
  const std::optional<core::Path> full = core::fullPathOf(named);
  if (!full) return std::nullopt;
  if (isFolder(files, *full)) return full;
  return full->parent();
}

}  // namespace

ConsoleExit runConsoleBuild(const ConsoleCommand& command, ConsoleOutput& output, StoppableRuns& runs) {
  core::WindowsFileSystem files;
  // Read against the current folder, as the project's name is.
  const std::optional<core::Path> outFolder = command.out ? core::fullPathOf(*command.out) : std::nullopt;
  if (command.out && !outFolder) {
    output.problem("The folder \"" + *command.out + "\" that /out names is no path.");
    return kCannotRead;
  }
  // Held before the project is read, so no build reads what another one's save is writing; the
  // build takes it again for itself.
  ProjectBuildLock lock;
  if (const std::optional<core::Path> folder = namedFolder(command.project, files);
      folder && lock.take(*folder) == ProjectHold::busy) {
    output.problem(buildFailureMessage({}, "another build of this project is running"));
    return kBuildFailed;
  }
  OpenedProject opened = openProject(command.project, files, output);
  if (!opened.record) return opened.failure;
  ProjectRecord& project = *opened.record;
  FrontEndValues& values = opened.values;
  if (command.version) project.settings.appVersion = *command.version;

  const RecordCheck check = checkRecordForPackaging(project, files);
  if (check.anyFileDropped)
    output.problem(packageItText(PackageItMessage::anyFileNotFound, check.fields).messageBoxText);
  if (check.stop) {
    output.problem(refusalLine(check));
    return kRefused;
  }

  const core::Path& folder = *project.projectFolder;  // an opened record has its folder
  const std::optional<core::Path> workspace = workspaceOf(folder, project.settings.appName);
  if (!workspace) {
    // not a path join: `"\" is not \"myinstallers\\" + project.settings.appName` words of a message
    output.problem("The project folder \"" + folder.text() + "\" is not \"myinstallers\\" + project.settings.appName +
                   "\" of a workspace, where the project is saved.");
    return kCannotRead;
  }
  values.workspaceFolder = workspace;
  const Archiver archiver = archiverFor(values, files);
  if (archiver.kind.empty()) {
    output.problem(archiver.problem);
    return kBuildFailed;
  }
  values.archiverKind = archiver.kind;
  const std::optional<core::Path> privateFolder = makePrivateFolder(files);
  if (!privateFolder) {
    output.problem("No folder for the build's batch files could be made in the temporary folder.");
    return kBuildFailed;
  }

  // WinRAR's levels end at 5; 7-Zip takes a level only when one is asked for, as Package it! gives it none.
  values.compressionLevel = static_cast<std::int16_t>(command.level ? std::min(*command.level, kHighestWinrarLevel)
                                                                    : storedWinrarLevel(values));
  BuildSettings settings = buildSettingsOf(values, "\\files");
  settings.sevenZipLevel = command.level;
  settings.privateFolder = privateFolder;
  settings.outFolder = outFolder;
  if (command.sign)
    settings.signing = Signing{.command = *command.sign,
                               .showOutput = [&output](const std::string& text) { printLines(output, text); }};
  // A version for this build only: the save and the staging go aside, and the project stays as it is.
  std::optional<ProjectOverlay> overlay;
  if (command.version) {
    const core::Path aside = *privateFolder / "project";
    if (!files.createFolder(aside)) {
      output.problem("No folder for the project's files of this version could be made in \"" + privateFolder->text() +
                     "\".");
      return kBuildFailed;
    }
    overlay.emplace(files, folder, aside);
    settings.setAside = [&overlay] {
      return std::optional<SetAside>(SetAside{.folder = overlay->asideFolder(),
                                              .entries = overlay->asideEntries(),
                                              .mergedFolders = overlay->mergedFolders()});
    };
  }
  core::FileSystem& seen = overlay ? static_cast<core::FileSystem&>(*overlay) : files;
  ConsolePackagingSystem packaging(seen, project, values, output, runs,
                                   overlay ? CommandStarter([](const std::string&) {}) : CommandStarter(startHidden));
  ConsoleView view(output);
  const BuildEnding ending = buildPackage(settings, packaging, seen, view);
  // Emptied by the build but for what it set aside; one left behind is in the temporary folder.
  (void)files.removeFolder(*privateFolder);
  if (!ending.built()) return kBuildFailed;
  // A build stands only under a name it checked to be one of its folder.
  const auto package = (outFolder ? *outFolder : folder / "compiled").join(values.finalPackageName);
  if (package) output.result(package->text());
  return kBuilt;
}

}  // namespace frontend
