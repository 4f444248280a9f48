/*
 * Connects the package build to the Windows forms, the registry and the shell. PackagingWindow
 * passes the build's view calls to a packaging form. WindowsPackagingSystem adds project access,
 * the verbose preference, batch runs and message boxes on top of DiskPackagingSystem. packageexe
 * builds both on the stack and hands them to buildPackage within the same call. Both adapters keep
 * references to the caller's forms and project, so they must not outlive that call.
 */
#include "frontend/packaging/packageexe.h"

#include <windows.h>

#include "core/services/registry.h"
#include "forms/program.h"
#include "frontend/project/front_end.h"
#include "frontend/packaging/build_settings.h"
#include "frontend/packaging/disk_packaging_system.h"
#include "frontend/packaging/package_build.h"
#include "frontend/packaging/packaging.h"
#include "frontend/project/command_starter.h"

namespace frontend {
namespace {

class PackagingWindow final : public PackagingView {
 public:
  PackagingWindow(forms::Form& window, const std::string& settingsKey) : main_(window), form_(window, settingsKey) {}

  // The main window is passed to Show as the owner of the progress form.
  void show() override { form_.Show(&main_); }
  void setStatus(const std::string& caption) override { form_.Label1->setCaption(caption); }
  // Adds to whatever the bar already holds; nothing here keeps the total within the bar's range.
  void addProgress(int amount) override { form_.ProgressBar1->setValue(form_.ProgressBar1->Value() + amount); }
  // Only a checkbox value of 1 counts as checked.
  bool openFolderWhenDone() override { return form_.Check1->Value() == 1; }
  bool startPackageWhenDone() override { return form_.Check2->Value() == 1; }
  void close() override { form_.Unload(); }

 private:
  forms::Form& main_;
  packaging form_;
};

class WindowsPackagingSystem final : public DiskPackagingSystem {
 public:
  WindowsPackagingSystem(const PackagedProject& project, forms::Form* optionsDialog)
      : DiskPackagingSystem(project.files), project_(project), options_(optionsDialog) {}

  // The lock is keyed on the project folder as the project's current values give it.
  ProjectHold holdProject() override { return holdFolder(project_.values().projectFolder); }
  bool saveProject() override { return project_.save(); }
  ProjectValues project() override { return project_.values(); }
  void hideOptionsDialog() override {
    if (options_ != nullptr) options_->Hide();
  }
  // When no value is stored the default is 0, which makes packagerWindowStyle hide the batch
  // window.
  int verbosePreference() override { return core::GetRegistryDword(project_.run.settingsKey(), "verbose", 0); }
  void runPendingMessages() override { forms::DoEvents(); }
  void sleep(int milliseconds) override { Sleep(static_cast<DWORD>(milliseconds)); }
  BatchRun runBatch(const core::Path& path, int windowStyle) override {
    // whileWaiting pumps messages during the batch run so that the progress window and the main
    // window keep repainting.
    return runBatchFile(
        path, {.visible = windowStyle != 0, .job = nullptr, .whileWaiting = [this] { runPendingMessages(); }});
  }
  void shellOpen(const core::Path& file) override { project_.shellOpen(file.text(), ""); }
  void reportFailure(const std::string& message) override { forms::MsgBox(message, MB_ICONEXCLAMATION); }

 private:
  const PackagedProject& project_;
  forms::Form* options_;
};

}  // namespace

void packageexe(forms::Form& mainWindow, const PackagedProject& project, const std::string& filesloc,
                forms::Form* optionsDialog) {
  const FrontEndValues& values = project.run;
  const BuildSettings settings = buildSettingsOf(values, filesloc);
  WindowsPackagingSystem system(project, optionsDialog);
  PackagingWindow view(mainWindow, values.settingsKey());
  buildPackage(settings, system, project.files, view);
}

}  // namespace frontend
