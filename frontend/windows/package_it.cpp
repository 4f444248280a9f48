/*
 * Shows the outcome of the "Package it!" checks. packageItChecks takes the main window's record,
 * checks it against the project's files, puts the corrected record back into the window and warns
 * through showPackageItWarning. The warning is a task dialog or a message box, chosen by the
 * Windows version.
 */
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
  const RecordCheck check = checkRecordForPackaging(project, mainWindow.files());
  // The corrected record is shown before any warning, so corrections stay in the window even when
  // packaging stops.
  showCheckedRecord(mainWindow, project);
  if (check.anyFileDropped) showPackageItWarning(PackageItMessage::anyFileNotFound, check.fields, windowsVersionName);
  if (!check.stop) return true;
  const PackageItStop& stop = *check.stop;
  // A refused entry gets its own text, and its line goes to showPackageItPlace along with the
  // stop's page, field and caret.
  showPackageItWarning(stop.refused ? refusedEntryText(*stop.refused) : packageItText(stop.message, check.fields),
                       windowsVersionName);
  std::optional<std::string> refusedLine;
  if (stop.refused) refusedLine = stop.refused->entry;
  showPackageItPlace(mainWindow, stop.page, stop.field, stop.caret, refusedLine);
  return false;
}

}  // namespace frontend
