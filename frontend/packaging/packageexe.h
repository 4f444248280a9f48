// The package build started from the front end: the packaging options dialog
// calls packageexe when the author confirms.
#pragma once

#include <functional>
#include <string>

#include "frontend/packaging/package_build.h"
#include "frontend/project/front_end.h"
#include "frontend/project/shell_port.h"

namespace forms {
class Form;
}

namespace frontend {

// The main window's side of a build: its save, the project as it stands after
// the save, the disk it is built on, the shell that opens the folder and the
// package when done, and the run's values (the archiver, its level and
// folders, the preferences' key).
struct PackagedProject {
  std::function<bool()> save;  // false: the save ended unfinished
  std::function<ProjectValues()> values;
  core::FileSystem& files;
  ShellOpener shellOpen;
  const FrontEndValues& run;
};

// Builds the project into its package in "compiled", inside this call: saves
// the project (a save that ends unfinished ends the build, unannounced: the save
// has told the author), shows the progress window (owned by mainWindow, which it
// disables), runs the archiver chosen in the run's archiverKind with its
// compressionLevel, and names the package as the project's values say.
// filesloc is the application's subfolder of the project with a leading
// backslash ("\files"). optionsDialog, when given, is hidden before the first
// archiver run; the caller unloads it after the call. A failure is reported to
// the author and leaves any previous package in place.
void packageexe(forms::Form& mainWindow, const PackagedProject& project, const std::string& filesloc,
                forms::Form* optionsDialog = nullptr);

}  // namespace frontend
