/*
 * Gathers the main window's project into a PackagedProject and passes it to the shared packageexe
 * overload. Every lambda captures the window by reference and reads its controls only when the
 * build calls it. The project lives as a local for the duration of the call, and the window must
 * outlive it.
 */
#include "frontend/mainwindow/main_window_package.h"

#include "frontend/mainwindow/mainfrm.h"
#include "frontend/packaging/packageexe.h"
#include "frontend/project/front_end.h"

namespace frontend {

void packageexe(mainfrm& window, const std::string& filesloc, forms::Form* optionsDialog) {
  const PackagedProject project{
      .save = [&window] { return window.saveProject(); },
      .values =
          [&window] {
            // Read when the build calls it, so the values reflect the project as the build finds
            // it rather than as it stood when this struct was made.
            return ProjectValues{.projectFolder = window.projectFolder(),
                                 .finalPackageName = window.values().finalPackageName,
                                 .anyFileName = window.Text27->Text(),
                                 .fullLicenseTarget = window.Text5->Text(),
                                 .hasFonts = window.List2->ListCount() != 0};
          },
      .files = window.files(),
      .shellOpen = [&window](const std::string& file,
                             const std::string& parameters) { window.shellOpen(file, parameters); },
      .run = window.values()};
  packageexe(window, project, filesloc, optionsDialog);
}

}  // namespace frontend
