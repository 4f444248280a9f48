// What the main window starts in the parts of the front end that sit above it:
// the project saver, the start screen, the installer preview, the packs manager
// and the package builder. Those parts install their own links when they are
// built; until then each link does nothing, so the window works on its own.
#pragma once

namespace forms {
class Form;
}

namespace frontend {

class MainWindowLinks {
 public:
  virtual ~MainWindowLinks() = default;
  // Writes the open project from the main window's controls into its folder.
  virtual void project_saver() {}
  virtual void showStartScreen() {}
  virtual void unloadStartScreen() {}
  virtual void showInstallerPreview() {}
  virtual void showPacksManager(forms::Form& /*owner*/) {}
  // The installer preview loaded but not shown, and the background themes
  // manager shown modeless.
  virtual void loadInstallerPreview() {}
  virtual void showThemesManager(forms::Form& /*owner*/) {}
  // The package builder's checks and its packaging options dialog.
  virtual void packageIt() {}
};

MainWindowLinks& mainWindowLinks();
// Installs the links (not owned); nullptr restores the ones that do nothing.
void setMainWindowLinks(MainWindowLinks* links);

}  // namespace frontend
