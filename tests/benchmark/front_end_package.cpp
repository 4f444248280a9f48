/*
 * Builds a benchmark package through the real front end. packageWithFrontEnd lays out the project
 * folder and the workspace background, then points a FrontEndValues at a registry key of its own.
 * It loads the main window, fills its text boxes, passes a ProjectSettings through the controls
 * and back, and calls packageexe. PrintedPrompts stays alive for the whole build, printing every
 * dialog to stderr and answering it with a dismissal. The window is destroyed before its registry
 * key is deleted, and a package path is returned only when the build named a file and that file
 * exists.
 */
#include "tests/benchmark/front_end_package.h"

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/dialogs/prompts.h"
#include "core/formats/settings_file.h"
#include "core/services/registry.h"
#include "core/services/windows_file_system.h"
#include "frontend/mainwindow/main_window_package.h"
#include "frontend/mainwindow/main_window_project.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/mainwindow/settings_controls.h"
#include "frontend/project/command_starter.h"
#include "frontend/project/front_end.h"

namespace velmora::bench {

namespace fs = std::filesystem;

namespace {

// Nobody sits at a benchmark: whatever the front end would ask or tell is printed and
// answered as a dismissal, so a refused build says why instead of waiting for a click.
class PrintedPrompts final : public core::Prompts {
 public:
  // Registers itself through core::setPrompts and clears the registration on destruction, so it
  // must outlive every front-end call that may prompt.
  PrintedPrompts() { core::setPrompts(this); }
  ~PrintedPrompts() override { core::setPrompts(nullptr); }
  int messageBox(const core::MessageBoxRequest& request) override {
    std::fprintf(stderr, "front end says: %s\n", request.text.c_str());
    // Every message box reads as Cancel, so a question never waits and the printed text tells why
    // a build stopped.
    return core::kAnswerCancel;
  }
  core::TaskDialogAnswer taskDialog(const core::TaskDialogRequest& request) override {
    std::fprintf(stderr, "front end asks: %s\n", request.content ? request.content->c_str() : "");
    return {};
  }
  core::OpenFileAnswer openFile(const core::OpenFileRequest&) override { return {}; }
  std::string browseForFolder(const core::FolderDialogRequest&) override { return {}; }
  std::string inputBox(const core::InputBoxRequest&) override { return {}; }
};

}  // namespace

std::string projectFolder(const FrontEndProject& project) {
  // For workspace C:\w and appName Demo this gives C:\w\myinstallers\Demo.
  return project.workspace + "\\myinstallers\\" + project.appName;
}

std::optional<std::string> packageWithFrontEnd(const FrontEndProject& project) {
  const std::string folder = projectFolder(project);
  std::error_code error;
  // Failures only set error, which is never checked here; whether a package appears decides the
  // result.
  fs::create_directories(folder + "\\files", error);
  // The background every new project gets from the workspace.
  fs::create_directories(project.workspace + "\\backgrounds", error);
  fs::copy_file(project.distFolder + "\\backgrounds\\Default.jpg", project.workspace + "\\backgrounds\\default.jpg",
                fs::copy_options::overwrite_existing, error);

  frontend::FrontEndValues values;
  // The process id makes the key unique to this run, so benchmarks running side by side never
  // share settings; the key is deleted after the build.
  values.productRegKey = "HKCU\\Software\\VelmoraBench-" + std::to_string(GetCurrentProcessId());
  // If the settings key cannot be made, no build is attempted.
  if (!core::CreateRegistryKey(values.settingsKey())) return std::nullopt;
  values.frontEndFolder = core::Path::from(project.distFolder);
  values.workspaceFolder = core::Path::from(project.workspace);
  values.archiverKind = "7zip";
  values.sevenZipFolder = core::Path::from(project.distFolder + "\\7z");

  // Declared before the window, so it is destroyed after it and covers every prompt the window
  // raises.
  const PrintedPrompts prompts;
  core::WindowsFileSystem disk;
  frontend::SaverLinks links([](const std::string&) {});
  auto window = std::make_unique<frontend::mainfrm>(links, values, disk, [](const std::string&, const std::string&) {});
  window->load();
  window->Text2->setText(folder);
  window->Text1->setText(project.appName);
  window->Text16->setText(project.version);
  window->Text8->setText("Setup %version.exe");
  // Round trip through the controls: read what load() and the text boxes produced, override the
  // fields the benchmark fixes, then write them back so packageexe sees them.
  core::ProjectSettings settings = frontend::settingsFromControls(*window);
  settings.publisherName = "Velmora Benchmarks";
  settings.mainExecutable = project.mainExecutable;
  settings.defaultInstallLocation = "<>";
  settings.instantInstall = project.instantInstall ? 1 : 0;
  settings.runAppWhenFinished = 0;
  settings.offerDesktopShortcut = settings.offerStartMenuShortcut = settings.offerQuickLaunchShortcut = 0;
  settings.app32bit = 1;
  frontend::settingsToControls(*window, settings);

  frontend::packageexe(*window, "\\files");
  // The window is destroyed here, before its registry key is deleted below.
  window.reset();
  // substr(5) drops the five characters "HKCU\" because RegDeleteTreeA takes the root key
  // separately.
  RegDeleteTreeA(HKEY_CURRENT_USER, values.productRegKey.substr(5).c_str());
  const std::string package = folder + "\\compiled\\" + values.finalPackageName;
  // An empty finalPackageName, or a name with no file behind it, both count as no package.
  if (values.finalPackageName.empty() || !fs::exists(package, error)) return std::nullopt;
  return package;
}

bool runBatchAsPackageIt(const std::string& batch) {
  const std::optional<core::Path> path = core::Path::from(batch);
  // Hidden, with no job object and nothing to do while waiting; only whether the batch started is
  // reported.
  return path && frontend::runBatchFile(*path, {.visible = false, .job = nullptr, .whileWaiting = [] {}}).started;
}

}  // namespace velmora::bench
