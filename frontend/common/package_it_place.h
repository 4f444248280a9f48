// Where a failed "Package it!" check leaves the author: the main window's page and
// field, named without the window so that a build without one can name them too.
#pragma once

namespace frontend {

enum class MainWindowPage { none, general, installer, uninstaller };
enum class CaretPlace { none, start, end };
// The field that takes the focus after a failed check.
enum class PackageItField {
  none,
  appName,
  publisherName,
  packageFileName,
  mainExecutable,
  appVersion,
  defaultInstallLocation,  // empty: the default location "<>" is selected
  installLocationAsTyped,  // refused: the author's text stays for mending
  anyFileName,
  appDataLocations,  // the refused line is selected
};

}  // namespace frontend
