/*
 * Builds the engine the wizard receives from makeEngineStandIn: starting the installation shows
 * the installation display, completes the progress and shows the end buttons at once, while the
 * timer, settings-set and closing-step calls do nothing.
 */
#include "installer/install_engine.h"

#include "core/formats/folder_on_disk.h"
#include "core/formats/text_lines.h"
#include "core/services/windows_version.h"
#include "installer/main.h"
#include "installer/taskbar_progress.h"
#include "installer/wizard_rules.h"

namespace installer {

namespace {

class EngineStandIn final : public InstallEngine {
 public:
  explicit EngineStandIn(main& window) : window_(window) {}

  void start_installation() override {
    // A taskbar object is made only when the version name reads exactly "Windows 7"; elsewhere
    // completeProgress receives null.
    if (core::WindowsVersionName() == "Windows 7") taskbar_ = std::make_unique<ITaskBarList3>();
    window_.beginInstallationDisplay();
    window_.completeProgress(taskbar_.get());
    window_.show_end_buttons(endPageHasOptions(window_.settings(), settingsSetsFirstLine()));
  }
  void msitimer_Timer() override {}
  void show_settings_sets() override {}
  void runClosingSteps() override {}

 private:
  // Empty text when the settings-set file cannot be read or holds no line.
  std::string settingsSetsFirstLine() const {
    const std::vector<std::string> lines =
        core::readLines(core::readWholeFile(window_.state().packageRoot + "\\settingsset\\settings.cfg").value_or(""),
                        1)
            .lines;
    return lines.empty() ? std::string() : lines.front();
  }

  main& window_;
  std::unique_ptr<ITaskBarList3> taskbar_;
};

}  // namespace

std::unique_ptr<InstallEngine> makeEngineStandIn(main& window) { return std::make_unique<EngineStandIn>(window); }

}  // namespace installer
