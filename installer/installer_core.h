// The installation engine: from the Install button to "Complete!" it runs the install's
// list of steps in their fixed order (install_steps.cpp) and shows the progress; the end
// page's buttons then run its list of closing steps. Each step records its outcome as it
// runs, and what the end shows and the report says comes from those outcomes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/formats/installer_options.h"
#include "core/formats/package_lists.h"
#include "core/formats/placed_list.h"
#include "core/formats/setup_record_file.h"
#include "core/services/file_system.h"
#include "core/services/folder_roles.h"
#include "core/services/step_list.h"
#include "installer/engine_ports.h"
#include "installer/install_journal.h"
#include "installer/install_run.h"
#include "installer/installer_state.h"
#include "installer/settings_sets.h"

namespace installer {

struct EnginePorts {
  EngineWindow& window;
  core::FileSystem& files;
  EngineFiles& engineFiles;
  EngineProcesses& processes;
  EngineRegistry& registry;
  FontFolder& fonts;
  Shortcuts& shortcuts;
  const core::FolderLookup& folders;
  // The system folder: the system's tools start from there. Nothing when Windows named none, and
  // then no tool starts.
  std::optional<core::Path> systemFolder;
  std::function<std::unique_ptr<TaskbarButton>()> makeTaskbar;
  std::function<std::string()> windowsVersionName;
  std::function<std::string(const char* name)> environment;
  std::function<std::string()> userName;
  // A number from min to min + max - 1, drawn afresh each time.
  std::function<int(int min, int max)> randomInteger;
  // A steady clock in milliseconds: the file stage refreshes the window by it.
  std::function<std::uint64_t()> milliseconds;
  // Whether what lies at the path leads elsewhere; nothing where no link can be (the stand-ins).
  std::function<bool(const core::Path&)> isLink;
};

// The closing step that writes the Run value.
inline constexpr char kRunAtStartupStep[] = "run at startup";

class installerCore {
 public:
  installerCore(InstallerState& state, EnginePorts ports)
      : state_(state), ports_(std::move(ports)), journal_(ports_.files, ports_.engineFiles) {}

  // Starts the install's steps; they run to the end buttons, or wait for msitimer.
  void start_installation();
  // The MSI packages' logs are read when msitimer fires: the steps go on from there.
  void msitimer_Timer();
  // True when an entry registers the application: this run's, or an update's earlier one; a fresh
  // install whose entry cannot be written stops before placing anything.
  bool register_uninstaller();
  // The journal becomes the record as the install completes; a record that could not be completed
  // is one of the problems.
  void write_setup_settings();
  void show_settings_sets();
  void apply_settings_sets();
  void register_run_at_startup();
  void register_update_service();
  void create_update_task();
  // The end buttons' closing steps: run at startup (named in the record before it is written),
  // settings sets, update service; what failed is told in one message at their end. They run once
  // per installation: a later call, or one made while they run, does nothing.
  void runClosingSteps();

  bool installComplete() const { return run_.installComplete; }
  // The install stopped before placing anything: its record folder or uninstall entry could not
  // be made, and what it could not do was told.
  bool installStopped() const { return run_.installStopped; }
  // The journal in the record folder: what this install is about to place is written there first.
  const InstallJournal& journal() const { return journal_; }
  int lastListIndex() const { return run_.lastListIndex; }
  // One product code per MSI package, in list order; empty when its log named none.
  const std::vector<std::string>& productCodes() const { return run_.productCodes; }
  // Each step of the install, and of the closing steps, that has run, with its outcome, in order.
  const std::vector<core::StepOutcome>& installOutcomes() const { return install_.outcomes(); }
  const std::vector<core::StepOutcome>& closingOutcomes() const { return closing_.outcomes(); }
  // What could not be done, one line each, reported at the end instead of "Complete!": the install
  // steps' failures as they recorded them.
  std::vector<std::string> problems() const;
  // What the closing steps could not do, one line each, told when they end.
  std::vector<std::string> closingProblems() const;
  // What a chosen option left, as its record line names it (a shortcut's path, "y" for the Run
  // value); the option's line for "not chosen" when it left nothing.
  std::string optionLeft(core::InstallerOption option) const;
  // What this run placed: the files it wrote and the folders it created.
  const core::PlacedList& placed() const { return run_.placed; }
  // What it made beside them, for the run's report.
  const MadeBeside& madeBeside() const { return run_.madeBeside; }

 private:
  std::string readList(const std::string& name) const;
  std::string readList(const core::PackageList& list) const;
  void judgePayload();
  bool payloadIsWhatTheListsName() const;
  // A plain file the payload held when it was judged and still holds: nothing since moved it out.
  bool payloadHolds(const std::string& entry) const { return run_.payloadFiles.contains(entry); }
  void advanceProgress(int step);
  void reportTaskbar(int completed);
  int taskbarTotal() const { return 21 + run_.lastListIndex; }
  void registerDependency(const core::Path& path);
  std::vector<std::optional<FileMove>> entryPlacements(const std::vector<std::string>& entries,
                                                       const std::optional<core::Path>& installFolder) const;
  std::vector<std::optional<core::FileChange>> moveBatch(const std::vector<std::string>& entries,
                                                         const std::vector<std::optional<FileMove>>& placements,
                                                         const std::vector<bool>& arrived, std::size_t first);
  void placeFile(const FileMove& placement, const std::string& entry, const std::optional<core::FileChange>& move);
  void noteCut(const std::string& list, std::size_t cut, std::size_t limit);
  void noteCut(const core::PackageList& list, std::size_t cut);
  // A failure of the install step running now.
  void problem(std::string line);
  // Each noted once, in the order they were made.
  void madeFileBeside(const core::Path& file);
  void registeredKey(const std::string& key);
  void reportProblems();
  void reportClosingProblems();
  void unreadableMsiLog(const std::string& log, const core::FileRead& read);
  // Nothing without a shared data folder, or for a name that would not stay one folder in it.
  std::optional<core::Path> recordFolder() const;
  std::optional<core::Path> tempFolder() const;
  bool recordFolderUsable();
  // The record folder, the journal there and the uninstall entry, before the first placement;
  // false when the install stopped.
  bool openJournal();
  // Tells why nothing was installed, takes back what this run made for its record and ends.
  bool stopInstallation(const std::string& reason);
  // Writes what was noted ahead of placing it; false once the journal cannot be written, after
  // which nothing more is placed.
  bool journalAhead();
  // The journal's ritual, written once for every step that places anything: `ahead` notes what is
  // about to be placed, which the journal holds before `make` runs; what `make` returns as made
  // joins what this run placed. False, with nothing made, once the journal cannot be written.
  bool placeJournaled(const std::function<void(InstallJournal&)>& ahead, const std::function<core::PlacedList()>& make);
  // The record rewritten ahead of a placement it names; false, told for `what`, when it could not be.
  bool recordAhead(const std::string& what);
  // The record of this run's choices; while the install is incomplete an option this run has not
  // decided keeps what the earlier record named, so the earlier shortcut or Run value stays removable.
  core::SetupRecord currentRecord(bool complete) const;
  void notePayloadBelow(InstallJournal& journal, const core::Path& folder);
  std::vector<std::optional<core::Path>> listedFolders(const std::vector<std::string>& entries) const;
  std::vector<core::Path> foldersToCreate(const std::vector<std::optional<core::Path>>& folders,
                                          const std::vector<std::string>& entries);
  bool registerUninstallEntry();
  // The entry names the version and edition once the install completed whole.
  void nameInstalledVersion();
  void registerSharedUninstaller();
  void installFolderIcon();
  void fillRecordFolder();
  void copyIntoRecord(const std::string& name);
  void writeIntoRecord(const core::Path& path, const std::string& bytes);
  core::PlacedList packPlacement(const std::vector<std::string>& tree, const core::Path& target) const;
  void carryPayloadFolderAttributes(const std::string& entry, const core::Path& folder);
  void copyPack(const std::string& packName, const core::Path& packFolder, const core::Path& target,
                const std::vector<std::string>& tree);
  bool automaticFinish() const;
  // What could not be done, or nothing.
  // A file of the package copied over its shared copy.
  struct SharedCopy {
    core::FixedName name;
    core::Path target;
  };
  std::optional<std::string> refreshSharedProgram(const std::string& key, const std::string& displayName,
                                                  const std::string& builtIn, const core::Path& folder,
                                                  const std::vector<SharedCopy>& copies);
  // What of the entry could not be taken back, each named; empty when all went.
  std::vector<std::string> takeBackEntry();
  // A record folder this run made goes again with the files it wrote there.
  void takeBackRecordFolder();
  // "; a, b could not be taken back", or nothing when nothing stayed.
  static std::string couldNotBeTakenBack(const std::vector<std::string>& kept);
  void applyRegistrySet(int index);
  void applyRegistryGroup(const RegistryGroup& group, const std::string& setName);
  bool setRunValue(const std::string& key, const std::string& name, const std::string& data);
  // A failure of the closing step running now.
  void closingProblem(std::string line);
  // The lists of steps, in their order.
  std::vector<core::Step> installSteps();
  std::vector<core::Step> closingSteps();
  // The install's steps, in their order.
  void create_restore_point();
  void install_dependencies();
  void install_fonts();
  void create_install_path();
  void create_folders();
  void copy_files();
  void register_install_folder_dependencies();
  // Waits for msitimer when there are packages to read the logs of.
  core::StepEnd install_msi_packages();
  void read_msi_logs();
  void install_packages();
  void create_shortcuts();
  void writeProductCodes();
  void run_executables();
  // The end of the progress, the end page's buttons, or the automatic finish.
  void finish_installation();

  InstallerState& state_;
  EnginePorts ports_;
  std::unique_ptr<TaskbarButton> taskbarProgress_;
  InstallRun run_;
  InstallJournal journal_;
  core::StepList install_{installSteps()};
  core::StepList closing_{closingSteps()};
};

}  // namespace installer
