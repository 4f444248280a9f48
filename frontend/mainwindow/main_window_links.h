// What the main window starts elsewhere in the front end: the project's save,
// and the start screen, the installer preview, the packs manager and "Package
// it!", which sit above it. The program passes its links to the window; each
// link of this base does nothing, so the window also works on its own.
#pragma once

namespace forms {
class Form;
}

namespace frontend {

class mainfrm;

class MainWindowLinks {
 public:
  virtual ~MainWindowLinks() = default;
  // Writes the window's open project into its folder; false when the save ended unfinished.
  virtual bool project_saver(mainfrm& /*window*/) { return true; }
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

}  // namespace frontend
