// The main window's pictures: the project's logo, written into the project
// folder at once, and the installer background chosen in the themes manager.
#include <windows.h>

#include "core/dialogs/open_file_dialog.h"
#include "core/services/path.h"
#include "frontend/mainwindow/file_effects.h"
#include "frontend/project/front_end.h"
#include "frontend/mainwindow/mainfrm.h"

namespace frontend {

// A file that does not load as a picture is never copied to logo.png; after a
// failed copy the display goes back to the project's own logo.
void mainfrm::Command15_Click() {
  core::ShowOpen("Select a logo image", "PNG Image|*.png", "*.png", "");
  const std::optional<core::Path> chosen = core::Path::from(core::selectedFilePath);
  const std::optional<core::Path> project = projectFolder();
  if (!chosen || !project || !logo->LoadImage_FromFile(*chosen)) return;
  const core::Path projectLogo = *project / "logo.png";
  if (!copyFileOrTell(files(), *chosen, projectLogo, this)) {
    if (!logo->LoadImage_FromFile(projectLogo)) logo->ClearImage();
    return;
  }
  logo2->LoadImage_FromFile(projectLogo);
  Command40->setEnabled(true);
  noway[1].setVisible(false);
  Command15->setCaption("Replace logo");
}

void mainfrm::logo_Click(int) { Command15_Click(); }

void mainfrm::Command40_Click() {
  const std::optional<core::Path> project = projectFolder();
  if (!project || !deleteFileOrTell(files(), *project / "logo.png", this)) return;
  logo->ClearImage();
  logo2->ClearImage();
  Command40->setEnabled(false);
  noway[1].setVisible(true);
  Command15->setCaption("Add logo");
}

// The placeholder lifts with a drop shadow while the pointer is over it. Its
// depth is a whole number, so the designer's half step is held as none.
void mainfrm::noway_MouseMove(int Index, int, int, float, float) {
  Picture& placeholder = noway[Index];
  placeholder.setShadowDepth(0);
  placeholder.setShadowOffsetX(1);
  placeholder.setShadowOffsetY(1);
  placeholder.setShadowEnabled(true);
}

void mainfrm::noway_MouseExit(int Index) { noway[Index].setShadowEnabled(false); }

// The themes manager previews the background in the installer preview, which
// is loaded for it without being shown.
void mainfrm::Command1_Click() {
  links_.loadInstallerPreview();
  links_.showThemesManager(*this);
}

void mainfrm::alphaPicture3_Click(int) { Command1_Click(); }

// The layered templates an author starts a background of their own from.
void mainfrm::Command36_Click() {
  if (const auto workspace = values_.workspaceFolder)
    shellOpen((*workspace / "backgrounds" / "installationBackground.psd").text(), "");
}

void mainfrm::Command37_Click() {
  if (const auto workspace = values_.workspaceFolder)
    shellOpen((*workspace / "backgrounds" / "installationBackground2.psd").text(), "");
}

}  // namespace frontend
