#include "frontend/windows/package_it.h"

#include <windows.h>

#include <commctrl.h>

#include "core/dialogs/task_dialog.h"
#include "forms/program.h"
#include "frontend/mainwindow/main_window_project.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/mainwindow/package_it_window.h"
#include "frontend/common/package_it_record.h"

namespace frontend {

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
  ProjectRecord project = projectAsHeld(mainWindow);
  const core::FileSystem& files = mainWindow.files();
  const PackageItFields fields = packageItFieldsOf(project);
  const PackageItOutcome outcome =
      checkPackageIt(fields, [&](const core::Path& path) { return files.fileExists(path); });
  if (outcome.switchOffMainExecutable) switchOffMainExecutable(mainWindow);
  if (outcome.clearMainExecutableOptions) clearMainExecutableOptions(mainWindow);
  if (outcome.anyFileMissing) {
    showPackageItWarning(PackageItMessage::anyFileNotFound, fields, windowsVersionName);
    clearAnyFile(mainWindow);
  }
  // The corrections run the window's own handlers, which carry them on to the
  // settings that hang on them: the installer's check reads the project as corrected.
  if (outcome.switchOffMainExecutable || outcome.clearMainExecutableOptions || outcome.anyFileMissing)
    project = projectAsHeld(mainWindow);
  const std::optional<PackageItStop> stop = outcome.stop ? outcome.stop : installerRefusal(std::move(project), files);
  if (!stop) return true;
  showPackageItWarning(stop->refused ? refusedEntryText(*stop->refused) : packageItText(stop->message, fields),
                       windowsVersionName);
  std::optional<std::string> refusedLine;
  if (stop->refused) refusedLine = stop->refused->entry;
  showPackageItPlace(mainWindow, stop->page, stop->field, stop->caret, refusedLine);
  return false;
}

}  // namespace frontend
