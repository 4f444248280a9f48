#include "installer/install_engine.h"

#include "core/services/windows_version.h"
#include "installer/main.h"
#include "installer/taskbar_progress.h"

namespace installer {

namespace {

class EngineStandIn final : public InstallEngine {
 public:
  explicit EngineStandIn(main& window) : window_(window) {}

  void start_installation() override {
    if (core::WindowsVersionName() == "Windows 7") taskbar_ = std::make_unique<ITaskBarList3>();
    window_.beginInstallationDisplay();
    window_.completeProgress(taskbar_.get());
    window_.show_end_buttons();
  }
  void msitimer_Timer() override {}
  void show_settings_sets() override {}
  void runClosingSteps() override {}

 private:
  main& window_;
  std::unique_ptr<ITaskBarList3> taskbar_;
};

}  // namespace

std::unique_ptr<InstallEngine> makeEngineStandIn(main& window) { return std::make_unique<EngineStandIn>(window); }

}  // namespace installer
