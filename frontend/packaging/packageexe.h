// The package build started from the front end: the packaging options dialog
// calls packageexe when the author confirms.
#pragma once

#include <string>

namespace forms {
class Form;
}

namespace frontend {

class mainfrm;

// Builds the open project into its package in "compiled", inside this call:
// saves the project, shows the progress window (owned by the main window,
// which it disables), runs the archiver chosen in frontEnd().archiverKind with
// frontEnd().compressionLevel, and names the package frontEnd().finalPackageName.
// filesloc is the application's subfolder of the project with a leading
// backslash ("\files"). optionsDialog, when given, is hidden before the first
// archiver run; the caller unloads it after the call. A failure is reported to
// the author and leaves any previous package in place.
void packageexe(mainfrm& window, const std::string& filesloc, forms::Form* optionsDialog = nullptr);

}  // namespace frontend
