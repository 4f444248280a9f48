// The front end: start-up, then the project named on the command line or the
// start screen, and runs until its last window closes.
#include <windows.h>

#include <memory>
#include <optional>

#include "core/services/shell.h"
#include "core/services/system_folder.h"
#include "core/services/windows_file_system.h"
#include "core/services/windows_version.h"
#include "forms/handler_failure.h"
#include "forms/program.h"
#include "forms/start_over.h"
#include "frontend/mainwindow/main_window_package.h"
#include "frontend/mainwindow/main_window_project.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/preview/installPreview.h"
#include "frontend/project/front_end.h"
#include "frontend/project/startup.h"
#include "frontend/project/startup_system.h"
#include "frontend/start/start.h"
#include "frontend/windows/LetsPackage.h"
#include "frontend/windows/package_it.h"
#include "frontend/windows/packages.h"
#include "frontend/windows/themesmanager.h"

namespace {

// The exit code of a start that could show no window and no message.
constexpr int kNoWindowExitCode = 1;

void openInShell(const std::string& file, const std::string& parameters) { core::ShellOpen(file, parameters); }

// The project may have changed on disk while the options were open: the build judges again what
// its save will write, so nothing reaches the package that the installer would refuse.
void buildPackage(frontend::mainfrm& window, const std::string& filesloc, forms::Form& optionsDialog) {
  if (!frontend::packageItChecks(window, core::WindowsVersionName())) return;
  frontend::packageexe(window, filesloc, &optionsDialog);
}

// The windows above the main window that it opens.
class FrontEndLinks : public frontend::MainWindowLinks {
 public:
  explicit FrontEndLinks(frontend::FrontEndValues& values) : values_(values) {}
  void showPacksManager(forms::Form& owner) override {
    if (auto* main = dynamic_cast<frontend::mainfrm*>(&owner)) packsManager_.showFor(*main);
  }
  bool project_saver(frontend::mainfrm& main) override { return frontend::project_saver(main, frontend::startHidden); }
  void showStartScreen() override {
    if (startScreen != nullptr) startScreen->Show();
  }
  void unloadStartScreen() override {
    if (startScreen != nullptr) startScreen->Unload();
  }
  void packageIt() override {
    if (window != nullptr && frontend::packageItChecks(*window, core::WindowsVersionName())) {
      packagingOptions_.showFor(*window);
    }
  }
  void showInstallerPreview() override {
    // Without owner: the preview neither floats above the main window nor closes with it.
    if (openPreview()) preview_->Show();
  }
  void loadInstallerPreview() override {
    if (openPreview()) preview_->load();
  }
  void showThemesManager(forms::Form& owner) override {
    auto* main = dynamic_cast<frontend::mainfrm*>(&owner);
    if (main != nullptr && window != nullptr) themesManager_.showFor(*main, themesPreview_);
  }
  frontend::mainfrm* window = nullptr;  // the open main window
  frontend::start* startScreen = nullptr;

 private:
  // Every opening loads the preview afresh from the project's files.
  bool openPreview() {
    if (window == nullptr) return false;
    if (preview_ && preview_->loaded()) preview_->Unload();
    preview_ = std::make_unique<frontend::installPreview>(*window, packs_, frontend::machinePreviewSystem());
    return true;
  }

  // The preview last opened, behind which the themes manager shows the
  // backgrounds; made here when none was opened yet.
  class ThemesPreview : public frontend::BackgroundPreview {
   public:
    explicit ThemesPreview(FrontEndLinks& links) : links_(links) {}
    forms::Form& window() override { return preview(); }
    void showBackground(const forms::Picture& background) override { preview().showBackground(background); }
    forms::CommandButton& exitButton() override { return *preview().Command2; }

   private:
    frontend::installPreview& preview() {
      if (!links_.preview_) links_.openPreview();
      return *links_.preview_;
    }
    FrontEndLinks& links_;
  };

  frontend::FrontEndValues& values_;
  frontend::SharedPacks packs_;
  frontend::packages packsManager_{packs_};
  frontend::LetsPackage packagingOptions_{
      values_,
      {.build = buildPackage,
       .archivers = [this] { return frontend::machineArchivers(values_, core::WindowsFileSystem()); },
       .shellOpen = openInShell,
       .windowsVersionName = [] { return core::WindowsVersionName(); }}};
  std::unique_ptr<frontend::installPreview> preview_;
  ThemesPreview themesPreview_{*this};
  frontend::themesmanager themesManager_{values_};
};

int runFrontEnd(const char* commandLine) {
  frontend::MachineStartupSystem system;
  core::WindowsFileSystem files;
  const frontend::StartupResult started =
      frontend::startUp(system, files, frontend::taskDialog(), frontend::programFolder(), commandLine);
  if (started.next == frontend::StartupNext::end) return 0;
  frontend::FrontEndValues values;
  values.workspaceFolder = started.values.workspaceFolder;
  values.archiverKind = started.values.archiverKind;
  values.productRegKey = started.values.productRegKey;
  values.winrarFolder = started.values.winrarFolder;
  values.sevenZipFolder = started.values.sevenZipFolder;
  values.projectArgument = started.projectArgument;

  FrontEndLinks links(values);
  int exitCode = 0;
  {
    auto window = std::make_unique<frontend::mainfrm>(links, values, files, openInShell);
    frontend::start startScreen(*window, frontend::startHidden);
    links.window = window.get();
    links.startScreen = &startScreen;
    if (started.next == frontend::StartupNext::openProject &&
        frontend::project_loader(*window, *started.projectFolder, startScreen.loaderPort())) {
      forms::DoEvents();
    } else {
      startScreen.Show();
    }
    // Neither window could be made (each said so where it could): a start that shows nothing
    // is no success.
    if (!window->loaded() && !startScreen.loaded()) return kNoWindowExitCode;
    exitCode = forms::runMessageLoop();
    links.window = nullptr;
    links.startScreen = nullptr;
  }
  return exitCode;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  // The distribution ships zlib beside the front end.
  core::restrictLibrarySearch({"zlib1.dll"});
  // The common controls are initialised by the forms before the first control is made: the
  // start screen's frame shows without waiting for that library.
  forms::setAppTitle(std::string(frontend::kProgramTitle));
  // Nothing this process would show could be seen: a new one may (see forms::windowsCanBeMade).
  if (const std::optional<int> exitCode = forms::startedOverForWindows(kNoWindowExitCode)) return *exitCode;
  // Handlers report their own failures; this catches what fails outside them, so the
  // author sees what went wrong instead of a program that vanishes.
  try {
    return runFrontEnd(commandLine);
  } catch (...) {
    forms::reportCurrentException("Velmora's start");
    return 1;
  }
}
