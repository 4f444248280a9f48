// What the installer's start-up decisions write on the welcome page, as one port the
// wizard window implements with its controls (named beside each call) and tests record.
#pragma once

#include <cstdint>
#include <string>

#include "core/formats/installer_options.h"

namespace installer {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

// What the welcome page holds for the run: the install path as its box holds it, and the notice line
// (the update's notice, or why the run cannot go on: a program to close, a disk without the room).
struct WelcomeChoices {
  std::string installPath;
  std::string notice;
};

class WelcomePage {
 public:
  virtual ~WelcomePage() = default;

  // Text1. Setting a different text runs the box's change handling, which runs
  // the disk-space check; setting the same text runs nothing.
  virtual std::string installPath() const = 0;
  virtual void setInstallPath(const std::string& path) = 0;
  virtual void setInstallPathEnabled(bool enabled) = 0;
  virtual void lockInstallPath() = 0;               // read-only from now on
  virtual void setBrowseEnabled(bool enabled) = 0;  // isButton1

  // Label17, the notice line.
  virtual void setNoticeCaption(const std::string& caption) = 0;
  virtual void setNoticeColour(Rgb colour) = 0;
  virtual void setNoticeVisible(bool visible) = 0;

  // Command1, the main action button.
  virtual void setActionCaption(const std::string& caption) = 0;
  virtual void setActionEnabled(bool enabled) = 0;

  virtual void setWelcomeText(const std::string& text) = 0;  // Label3
  virtual void setVersionLine(const std::string& text) = 0;  // Label9
  virtual void setEditionLine(const std::string& text) = 0;  // Label23
  virtual void setSpaceLine(const std::string& text) = 0;    // Label10, also the uninstall link
  // The option's tick (okay, okay2, okay3, okay4): visible first, then opacity 100 or 0.
  virtual void setTicked(core::InstallerOption option, bool ticked) = 0;

  virtual void stopProcessCheck() = 0;  // Timer8 disabled

  // The unattended update: the window hidden; the install started at once
  // (currentPage 1, page frame 0 hidden and 1 shown, then Command1_Click).
  virtual void hideWindow() = 0;
  virtual void startInstallingAtOnce() = 0;
  // Unloads the window, which ends the installer.
  virtual void closeWindow() = 0;
  // Ends the installer at once, before anything is installed.
  virtual void endInstaller() = 0;
};

}  // namespace installer
