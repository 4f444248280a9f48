// The removal as one ordered list of named steps, outside the window: each does one thing through
// the ports and records its outcome as it happens. The pages and the quiet road start the list,
// run its folder steps where they choose, show its progress and tell what the records say.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/formats/packs_file.h"
#include "core/services/path.h"
#include "uninstaller/final_cleanup.h"
#include "uninstaller/pack_removal.h"
#include "uninstaller/record.h"
#include "uninstaller/removal_ending.h"
#include "uninstaller/removal_ports.h"
#include "uninstaller/removal_steps.h"
#include "uninstaller/step_record.h"

namespace uninstaller {

// A step's work off the caller's thread, with the status line it sets.
using RemovalJob = std::function<void(RemovalProgress& progress)>;

// What a face does for the list: the pages, or the road without a person.
class RemovalFace {
 public:
  virtual ~RemovalFace() = default;
  // The status line and pending messages for the steps that run on the caller's thread.
  virtual RemovalProgress& progress() = 0;
  virtual void stepStarting(RemovalStep step) = 0;
  // Runs a step that removes folders: at once, returning whether it ended (false when it stopped
  // on an error), or off the caller's thread, returning nothing: the face then calls
  // RemovalRun::jobEnded once it has ended.
  virtual std::optional<bool> runJob(RemovalStep step, RemovalJob job) = 0;
  virtual void stepEnded(const StepRecord& record) = 0;
};

// What the list removes, as the face answered its questions.
struct RemovalPlan {
  SettingsRemovalChoice choice = SettingsRemovalChoice::None;
  RemovalContext context;
  // The pack records as they stand when the packs' turn comes.
  std::function<std::vector<core::PackRecord>()> packs;
  std::function<PackFolder(const core::PackRecord&)> packFolder;
  std::function<bool(const core::PackRecord&)> packPresent;
  // The final clean-up's context, with whether the record stays for a second run.
  std::function<FinalCleanupContext(bool keepRecord)> finalCleanup;
};

class RemovalRun {
 public:
  RemovalRun(RemovalPlan plan, Machine machine);
  ~RemovalRun();
  RemovalRun(const RemovalRun&) = delete;
  RemovalRun& operator=(const RemovalRun&) = delete;

  // Runs the steps from where the list stands, until a job runs on off the caller's thread, a
  // step stopped the removal, or only the final clean-up is left, which waits for cleanUp.
  void advance(RemovalFace& face);
  // The job handed off has ended; false when it stopped on an error. Ends its step.
  void jobEnded(RemovalFace& face, bool ended);
  // The final clean-up, once the removal has run: the record folder and, after the last
  // application, the shared data folder go once the program has ended.
  void cleanUp(RemovalFace& face);

  bool waitingForJob() const { return running_ != nullptr; }
  // The guard stopped the removal at the install folder: nothing more goes, not even the record.
  bool stopped() const { return stopped_; }
  const std::vector<StepRecord>& records() const { return records_; }
  // How the removal ends, from the steps recorded so far.
  RemovalEnding ending() const { return removalEnding(records_); }

 private:
  enum class Stage {
    registrySettings,
    appDataSettings,
    shortcuts,
    systemEntries,
    packs,
    msiProducts,
    applicationFiles,
    uninstallEntry,
    finalCleanup,
    ended
  };

  using Work = void (RemovalRun::*)(StepRecord& record, RemovalProgress& progress);

  void runStage(RemovalFace& face);
  // A step on the caller's thread.
  void runHere(RemovalFace& face, RemovalStep step, Stage next, Work work);
  // A step that removes folders, run as the face runs jobs.
  void runAsJob(RemovalFace& face, StepRecord record, Stage next,
                std::function<void(StepRecord&, RemovalProgress&)> work);
  StepRecord begin(RemovalFace& face, RemovalStep step, std::string subject = {});
  void end(RemovalFace& face, StepRecord record);
  RemovalPorts ports(RemovalProgress& progress);

  void registrySettings(StepRecord& record, RemovalProgress& progress);
  void skipAppDataSettings(StepRecord& record, RemovalProgress& progress);
  void appDataSettings(StepRecord& record, RemovalProgress& progress);
  void shortcuts(StepRecord& record, RemovalProgress& progress);
  void systemEntries(StepRecord& record, RemovalProgress& progress);
  void pack(StepRecord& record, const PackFolder& folder);
  void msiProducts(StepRecord& record, RemovalProgress& progress);
  void applicationFiles(StepRecord& record, RemovalProgress& progress);
  void uninstallEntry(StepRecord& record, RemovalProgress& progress);
  void finalCleanup(StepRecord& record, RemovalProgress& progress);

  RemovalPlan plan_;
  Machine machine_;
  Stage stage_ = Stage::registrySettings;
  std::optional<std::vector<core::PackRecord>> packs_;  // read when the packs' turn comes
  std::size_t packIndex_ = 0;                           // the record the pack removal has reached
  // The record a job writes off the caller's thread; read only once the job has ended.
  std::unique_ptr<StepRecord> running_;
  bool stopped_ = false;
  bool leftoversFinished_ = false;
  std::vector<StepRecord> records_;
};

}  // namespace uninstaller
