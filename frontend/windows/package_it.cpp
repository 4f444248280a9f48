#include "frontend/windows/package_it.h"

#include <windows.h>

#include <commctrl.h>

#include "core/dialogs/task_dialog.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/program.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/mainwindow/settings_controls.h"

namespace frontend {
namespace {

PackageItFields fieldsOf(mainfrm& window) {
  const core::ProjectSettings settings = settingsFromControls(window);
  return {.publisherName = settings.publisherName,
          .packageFileName = settings.packageFileName,
          .mainExecutableOption = window.Check23->Value() == 1,
          .mainExecutable = settings.mainExecutable,
          .appVersion = settings.appVersion,
          .anyFileName = settings.anyFileName,
          .defaultInstallLocation = settings.defaultInstallLocation,
          .appName = settings.appName,
          .projectFolder = window.Text2->Text(),
          .publisherFolder = settings.createPublisherFolder == 1,
          .fullLicenseTarget = settings.fullLicenseTarget};
}

// Without a main executable nothing can be started from a shortcut or at
// start-up, so those offers go with it.
void clearMainExecutableOptions(mainfrm& window) {
  for (forms::CheckBox* offer : {&*window.Check2, &*window.Check3, &*window.Check9}) offer->setValue(0);
  window.Text23->setText("");
  window.Text21->setEnabled(false);
  for (forms::TextBox* field : {&*window.Text7, &*window.Text21, &*window.Text26}) field->setText("");
  window.Check4->setValue(0);
}

void bringPageToFront(mainfrm& window, MainWindowPage page) {
  if (page == MainWindowPage::general) {
    window.picture1->setVisible(true);
    window.Picture2->setVisible(false);
    window.Picture3->setVisible(false);
  } else if (page == MainWindowPage::installer) {
    window.picture1->setVisible(false);
    window.Picture3->setVisible(false);
    window.Picture2->setVisible(true);
  } else if (page == MainWindowPage::uninstaller) {
    window.picture1->setVisible(false);
    window.Picture2->setVisible(false);
    window.Picture3->setVisible(true);
  }
}

forms::TextBox* textBoxOf(mainfrm& window, PackageItField field) {
  switch (field) {
    case PackageItField::publisherName:
      return &*window.Text9;
    case PackageItField::packageFileName:
      return &*window.Text8;
    case PackageItField::mainExecutable:
      return &*window.Text21;
    case PackageItField::appVersion:
      return &*window.Text16;
    case PackageItField::anyFileName:
      return &*window.Text27;
    case PackageItField::none:
    case PackageItField::defaultInstallLocation:
      break;
  }
  return nullptr;
}

void focusField(mainfrm& window, const PackageItStop& stop) {
  if (stop.field == PackageItField::defaultInstallLocation) {
    window.Combo5->SetFocus();
    window.Combo5->setListIndex(0);  // "<>", the default location
    return;
  }
  forms::TextBox* text = textBoxOf(window, stop.field);
  if (text == nullptr) return;
  text->SetFocus();
  if (stop.caret == CaretPlace::start) text->setSelStart(0);
  if (stop.caret == CaretPlace::end) text->setSelStart(static_cast<int>(text->Text().size()));
}

}  // namespace

void showPackageItWarning(PackageItMessage message, const PackageItFields& fields,
                          std::string_view windowsVersionName) {
  showPackageItWarning(packageItText(message, fields), windowsVersionName);
}

void showPackageItWarning(const PackageItText& text, std::string_view windowsVersionName) {
  if (warnsWithTaskDialog(windowsVersionName)) {
    core::cTaskDialog dialog;
    dialog.Dialog(text.mainInstruction, text.content, "Velmora", TDCBF_CLOSE_BUTTON,
                  text.warningIcon ? -1 : 0);  // -1: TD_WARNING_ICON
  } else {
    forms::MsgBox(text.messageBoxText, MB_ICONEXCLAMATION | MB_OK);
  }
}

bool packageItChecks(mainfrm& mainWindow, std::string_view windowsVersionName) {
  const PackageItFields fields = fieldsOf(mainWindow);
  const PackageItOutcome outcome =
      checkPackageIt(fields, [&](const std::string& path) { return mainWindow.files().fileExists(path); });
  if (outcome.switchOffMainExecutable) mainWindow.Check23->setValue(0);
  if (outcome.clearMainExecutableOptions) clearMainExecutableOptions(mainWindow);
  if (outcome.anyFileMissing) {
    showPackageItWarning(PackageItMessage::anyFileNotFound, fields, windowsVersionName);
    mainWindow.Text27->setText("");
  }
  if (!outcome.stop) return true;
  const PackageItStop& stop = *outcome.stop;
  showPackageItWarning(stop.refused ? refusedNameText(*stop.refused) : packageItText(stop.message, fields),
                       windowsVersionName);
  bringPageToFront(mainWindow, outcome.stop->page);
  focusField(mainWindow, *outcome.stop);
  return false;
}

}  // namespace frontend
