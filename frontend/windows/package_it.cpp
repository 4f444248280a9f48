#include "frontend/windows/package_it.h"

#include <windows.h>

#include <commctrl.h>

#include "core/dialogs/task_dialog.h"
#include "core/services/install_location.h"
#include "core/services/special_folder.h"
#include "core/services/system_folder_guard.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/program.h"
#include "frontend/mainwindow/main_window_project.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/mainwindow/settings_controls.h"
#include "frontend/project/packaged_texts.h"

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
          .projectFolder = window.Text2->Text()};
}

// The installer's own start-up check, on this machine, of the project as the save will write it.
std::optional<PackageItStop> installerRefusal(mainfrm& window) {
  const core::MachineFolders folders;
  const std::string shared = core::sharedDataFolderIn(folders.specialFolder(core::FolderRole::commonAppData));
  const core::FolderGuard guard = core::systemFolderGuard(shared);
  const std::optional<core::RefusedEntry> refused = core::firstRefusedPackageText(
      packagedTexts(projectAsSaved(window), window.files()), {folders, window.files(), guard, shared});
  if (!refused) return std::nullopt;
  return refusedEntryStop(*refused);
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
    case PackageItField::appName:
      return &*window.Text1;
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
    case PackageItField::installLocationAsTyped:
    case PackageItField::appDataLocations:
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
  if (stop.field == PackageItField::installLocationAsTyped) {
    window.Combo5->SetFocus();
    return;
  }
  if (stop.field == PackageItField::appDataLocations && stop.refused) {
    forms::ListBox& lines = *window.List4;
    lines.SetFocus();
    for (int i = 0; i < lines.ListCount(); ++i)
      if (lines.List(i) == stop.refused->entry) lines.setListIndex(i);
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
  // The installer's check reads the project as corrected above.
  const std::optional<PackageItStop> stop = outcome.stop ? outcome.stop : installerRefusal(mainWindow);
  if (!stop) return true;
  showPackageItWarning(stop->refused ? refusedEntryText(*stop->refused) : packageItText(stop->message, fields),
                       windowsVersionName);
  bringPageToFront(mainWindow, stop->page);
  focusField(mainWindow, *stop);
  return false;
}

}  // namespace frontend
