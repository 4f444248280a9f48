/*
 * Adapts the wizard window to installerCore. WizardEngine forwards the InstallEngine calls to the
 * core, and it is also the EngineWindow through which the core drives the window's controls,
 * timers and session flags. makeInstallEngine either builds a WindowsEngineMachine whose ports the
 * core uses and keeps it alive inside the engine, or takes ready-made ports with no machine to
 * own. reportInstalled joins the core's record of what was placed and made with the problems lists
 * into the run report.
 */
#include "installer/wizard_engine.h"

#include <algorithm>

#include "forms/program.h"
#include "installer/engine_machine.h"
#include "installer/installer_core.h"
#include "installer/main.h"
#include "installer/quiet_install.h"
#include "installer/setup_record.h"
#include "installer/taskbar_progress.h"

namespace installer {

namespace {

class WizardTaskbar final : public TaskbarButton {
 public:
  explicit WizardTaskbar(HWND window) : window_(window) {}
  // Progress goes to the taskbar button of the window handle stored at construction.
  void SetProgressValue(unsigned long completed, unsigned long total) override {
    list_.SetProgressValue(window_, completed, total);
  }

 private:
  HWND window_;
  ITaskBarList3 list_;
};

class WizardEngine final : public InstallEngine, private EngineWindow {
 public:
  // `machine` keeps what the ports reach alive as long as the engine.
  WizardEngine(main& window, std::shared_ptr<void> machine, const EngineMachine& ports)
      : window_(window),
        machine_(std::move(machine)),
        core_(window.state(), ports(*this, [&window] {
                // A run without windows has no taskbar button to show progress on.
                return window.hwnd() ? std::make_unique<WizardTaskbar>(window.hwnd()) : nullptr;
              })) {}

  void start_installation() override { core_.start_installation(); }
  void msitimer_Timer() override { core_.msitimer_Timer(); }
  void show_settings_sets() override { core_.show_settings_sets(); }
  void runClosingSteps() override { core_.runClosingSteps(); }
  // True when either the install problems or the closing problems list is non-empty.
  bool completedWithProblems() const override { return !core_.problems().empty() || !core_.closingProblems().empty(); }
  std::vector<core::StepOutcome> stepOutcomes() const override {
    // Install outcomes come first, followed by the closing outcomes in their own order.
    std::vector<core::StepOutcome> outcomes = core_.installOutcomes();
    outcomes.insert(outcomes.end(), core_.closingOutcomes().begin(), core_.closingOutcomes().end());
    return outcomes;
  }
  void reportInstalled(core::RunReport& report) const override {
    const MadeBeside& beside = core_.madeBeside();
    InstalledSteps steps{.placed = core_.placed(),
                         .installFolder = installFolder(),
                         .registryKeys = beside.registryKeys,
                         .optionsLeft = {},
                         .foldersBeside = {},
                         .filesBeside = {}};
    // The shared data folder is listed only when this run created it, and it comes before the
    // other folders made beside the install.
    if (window_.madeSharedDataFolder()) steps.foldersBeside.push_back(window_.state().sharedDataFolder->text());
    for (const core::Path& folder : beside.folders) steps.foldersBeside.push_back(folder.text());
    for (const core::Path& file : beside.files) steps.filesBeside.push_back(file.text());
    for (const auto& option : core::kInstallerOptions)
      steps.optionsLeft[option.option] = core_.optionLeft(option.option);
    // The record names the Run value before its step writes it: the report counts it once written.
    const std::vector<core::StepOutcome>& closing = core_.closingOutcomes();
    // The Run-at-startup option counts as left only when a closing step with that step's name
    // finished as done. If that step failed or never ran, the option is reported with its
    // recordedWhenNotChosen value.
    const bool runValueWritten = std::any_of(closing.begin(), closing.end(), [](const core::StepOutcome& step) {
      return step.name == kRunAtStartupStep && step.state == core::StepState::done;
    });
    if (!runValueWritten)
      steps.optionsLeft[core::InstallerOption::runAtStartup] =
          core::installerOption(core::InstallerOption::runAtStartup).recordedWhenNotChosen;
    // The problems are added after the installed steps, so they follow them in the report.
    installer::reportInstalled(report, steps);
    // Each on its own line: the message that told them shows only the first few.
    for (const std::string& problem : core_.problems()) report.add(core::ReportedStep::failed, problem);
    for (const std::string& problem : core_.closingProblems()) report.add(core::ReportedStep::failed, problem);
  }

 private:
  void setStageCaption(const std::string& caption) override { window_.Label13->setCaption(caption); }
  void setItemCaption(const std::string& caption) override { window_.filecopier->setCaption(caption); }
  void showItemCaption() override { window_.filecopier->setVisible(true); }
  void hideWizardButtons() override {
    for (forms::Control* button :
         std::initializer_list<forms::Control*>{&*window_.Command1, &*window_.Command2, &*window_.isButton2})
      button->setVisible(false);
  }
  // The frames stack by number, so the progress page stays on top of it.
  void showWelcomeFrame() override { window_.mainzone[0].setVisible(true); }
  int progressValue() const override { return window_.pb->Value(); }
  int progressMax() const override { return window_.pb->Max(); }
  void setProgressValue(int value) override { window_.pb->setValue(value); }
  // Only the maximum changes; the bar's current minimum is kept.
  void setProgressMax(int max) override { window_.pb->setRange(window_.pb->Min(), max); }
  void runPendingMessages() override { forms::DoEvents(); }
  void enableMsiTimer() override { window_.msitimer->setEnabled(true); }
  void disableMsiTimer() override { window_.msitimer->setEnabled(false); }
  [[nodiscard]] bool optionTicked(core::InstallerOption option) const override {
    return window_.optionRow(option).ticked();
  }
  std::optional<core::Path> installFolder() const override { return core::Path::from(window_.choices().installPath); }
  bool installsAnUpdate() const override { return window_.session().installingAs() == InstallKind::update; }
  void showInstallingAnimation() override {
    window_.installing->setVisible(true);
    window_.installing->FadeInOut(100, 10);
    window_.Timer3->setEnabled(true);
  }
  void show_end_buttons(bool endPageHasOptions) override { window_.show_end_buttons(endPageHasOptions); }
  void setInstallComplete() override { window_.session().facts().installComplete = true; }
  [[nodiscard]] bool settingsSetTicked(int index) const override { return main::ticked(window_.settingsetokay[index]); }
  void showSettingsSetRow(int index, const std::string& caption, bool ticked, bool locked) override {
    window_.showSettingsSetRow(index, caption, ticked, locked);
  }
  void openFile(const core::Path& file, const std::optional<core::Path>& folder) override {
    window_.shellOpen(file.text(), "", folder);
  }
  void endInstaller() override { window_.endInstaller(); }
  void stopInstaller() override {
    // The stopped flag is set before ending, so anything that reads the session facts while the
    // installer ends already sees the stop.
    window_.session().facts().installStopped = true;
    window_.endInstaller();
  }

  main& window_;
  // Declared before core_, so it is built before the ports are taken and destroyed only after the
  // core; what the ports reach outlives every use by the core.
  std::shared_ptr<void> machine_;
  installerCore core_;
};

}  // namespace

std::unique_ptr<InstallEngine> makeInstallEngine(main& window, const core::FolderLookup& folders,
                                                 core::FileSystem& files) {
  auto machine = std::make_shared<WindowsEngineMachine>(folders, files);
  // The lambda holds the local pointer by reference. This holds only because WizardEngine calls
  // the ports inside its constructor, before this function returns; the engine itself keeps the
  // machine alive through its own copy of the pointer.
  const EngineMachine ports = [&machine](EngineWindow& engineWindow, TaskbarMaker taskbar) {
    return machine->ports(engineWindow, std::move(taskbar));
  };
  return std::make_unique<WizardEngine>(window, machine, ports);
}

std::unique_ptr<InstallEngine> makeInstallEngine(main& window, const EngineMachine& ports) {
  // The caller's ports must keep what they reach alive themselves, since the engine owns no
  // machine here.
  return std::make_unique<WizardEngine>(window, nullptr, ports);
}

}  // namespace installer
