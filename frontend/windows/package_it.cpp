#include "frontend/windows/package_it.h"

#include <windows.h>

#include <commctrl.h>

#include "core/dialogs/task_dialog.h"
#include "core/services/file_checks.h"
#include "core/services/windows_version.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/program.h"
#include "frontend/mainwindow/settings_controls.h"

namespace frontend {
namespace {

std::optional<std::string>& chosenVersion() {
  static std::optional<std::string> chosen;
  return chosen;
}

PackageItFields fieldsOf(forms::Form& window) {
  const core::ProjectSettings settings = settingsFromControls(window);
  return {.publisherName = settings.publisherName,
          .packageFileName = settings.packageFileName,
          .mainExecutableOption = window.control<forms::CheckBox>("Check23").Value() == 1,
          .mainExecutable = settings.mainExecutable,
          .appVersion = settings.appVersion,
          .anyFileName = settings.anyFileName,
          .defaultInstallLocation = settings.defaultInstallLocation,
          .appName = settings.appName,
          .projectFolder = window.control<forms::TextBox>("Text2").Text()};
}

// Without a main executable nothing can be started from a shortcut or at
// start-up, so those offers go with it.
void clearMainExecutableOptions(forms::Form& window) {
  for (const char* offer : {"Check2", "Check3", "Check9"}) window.control<forms::CheckBox>(offer).setValue(0);
  window.control<forms::TextBox>("Text23").setText("");
  window.control<forms::TextBox>("Text21").setEnabled(false);
  for (const char* field : {"Text7", "Text21", "Text26"}) window.control<forms::TextBox>(field).setText("");
  window.control<forms::CheckBox>("Check4").setValue(0);
}

void bringPageToFront(forms::Form& window, MainWindowPage page) {
  auto panel = [&](const char* name) -> forms::PictureBox& { return window.control<forms::PictureBox>(name); };
  if (page == MainWindowPage::general) {
    panel("picture1").setVisible(true);
    panel("Picture2").setVisible(false);
    panel("Picture3").setVisible(false);
  } else if (page == MainWindowPage::installer) {
    panel("picture1").setVisible(false);
    panel("Picture3").setVisible(false);
    panel("Picture2").setVisible(true);
  }
}

void focusField(forms::Form& window, const PackageItStop& stop) {
  if (stop.control.empty()) return;
  if (auto* combo = dynamic_cast<forms::ComboBox*>(window.controlByName(stop.control))) {
    combo->SetFocus();
    combo->setListIndex(0);  // "<>", the default location
    return;
  }
  auto& text = window.control<forms::TextBox>(stop.control);
  text.SetFocus();
  if (stop.caret == CaretPlace::start) text.setSelStart(0);
  if (stop.caret == CaretPlace::end) text.setSelStart(static_cast<int>(text.Text().size()));
}

}  // namespace

std::string packagingWindowsVersion() { return chosenVersion() ? *chosenVersion() : core::WindowsVersionName(); }

void setPackagingWindowsVersion(std::optional<std::string> versionName) { chosenVersion() = std::move(versionName); }

void showPackageItWarning(PackageItMessage message, const PackageItFields& fields,
                          std::string_view windowsVersionName) {
  const PackageItText text = packageItText(message, fields);
  if (warnsWithTaskDialog(windowsVersionName)) {
    core::cTaskDialog dialog;
    dialog.Dialog(text.mainInstruction, text.content, "Velmora", TDCBF_CLOSE_BUTTON,
                  text.warningIcon ? -1 : 0);  // -1: TD_WARNING_ICON
  } else {
    forms::MsgBox(text.messageBoxText, MB_ICONEXCLAMATION | MB_OK);
  }
}

bool packageItChecks(forms::Form& mainWindow) {
  const std::string windowsVersionName = packagingWindowsVersion();
  const PackageItFields fields = fieldsOf(mainWindow);
  const PackageItOutcome outcome =
      checkPackageIt(fields, [](const std::string& path) { return core::FileExists(path); });
  if (outcome.switchOffMainExecutable) mainWindow.control<forms::CheckBox>("Check23").setValue(0);
  if (outcome.clearMainExecutableOptions) clearMainExecutableOptions(mainWindow);
  if (outcome.anyFileMissing) {
    showPackageItWarning(PackageItMessage::anyFileNotFound, fields, windowsVersionName);
    mainWindow.control<forms::TextBox>("Text27").setText("");
  }
  if (!outcome.stop) return true;
  showPackageItWarning(outcome.stop->message, fields, windowsVersionName);
  bringPageToFront(mainWindow, outcome.stop->page);
  focusField(mainWindow, *outcome.stop);
  return false;
}

}  // namespace frontend
