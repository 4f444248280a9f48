// The ports through which the installation engine reaches the wizard's progress
// page and the machine: files, processes, the shell's font copy, shortcuts and the
// taskbar button. The window and the Win32 side implement them; tests record.
#pragma once

#include <optional>
#include <string>

namespace installer {

// The wizard as the engine drives it: the progress page, its buttons and timers.
class EngineWindow {
 public:
  virtual ~EngineWindow() = default;
  virtual void setStageCaption(const std::string& caption) = 0;  // Label13
  virtual void setItemCaption(const std::string& caption) = 0;   // filecopier
  virtual void showItemCaption() = 0;
  virtual void hideWizardButtons() = 0;  // Command1, Command2, isButton2
  virtual void showWelcomeFrame() = 0;   // mainzone(0)
  virtual int progressValue() const = 0;
  virtual int progressMax() const = 0;
  virtual void setProgressValue(int value) = 0;
  virtual void setProgressMax(int max) = 0;
  virtual void runPendingMessages() = 0;
  // Enables msitimer; when it fires the window calls the engine's msitimer_Timer.
  virtual void enableMsiTimer() = 0;
  virtual void disableMsiTimer() = 0;
  // The shortcut choices: a choice is made while its tick is visible.
  virtual bool startMenuTicked() const = 0;       // okay
  virtual bool desktopTicked() const = 0;         // okay2
  virtual bool quickLaunchTicked() const = 0;     // okay4
  virtual std::string installFolder() const = 0;  // Text1
  // The installing animation and the spinner, shown while executables start.
  virtual void showInstallingAnimation() = 0;
  // After "Complete!": the end buttons, or the automatic finish.
  virtual void show_end_buttons() = 0;
  virtual void setInstallComplete() = 0;
};

class EngineFiles {
 public:
  virtual ~EngineFiles() = default;
  virtual std::optional<std::string> readFile(const std::string& path) const = 0;
  virtual bool writeFile(const std::string& path, const std::string& bytes) = 0;
  virtual bool fileExists(const std::string& path) const = 0;
  virtual bool folderExists(const std::string& path) const = 0;
  virtual bool createFolder(const std::string& path) = 0;  // one level
  // Copies over an existing target.
  virtual bool copyFile(const std::string& from, const std::string& to) = 0;
  virtual bool deleteFile(const std::string& path) = 0;
};

class EngineProcesses {
 public:
  virtual ~EngineProcesses() = default;
  // Started and left; windowStyle is a ShowWindow value.
  virtual bool start(const std::string& commandLine, int windowStyle) = 0;
  // Run and waited for, with no time limit.
  virtual bool runAndWait(const std::string& commandLine, int windowStyle) = 0;
  // Shell-executed with a hidden window, not waited for; a failure reports itself.
  virtual void startHidden(const std::string& file) = 0;
  // System Restore's CreateRestorePoint result (0 on success).
  virtual long createRestorePoint(const std::string& description) = 0;
};

// The shell's Fonts folder: Shell.Application's Namespace(20).CopyHere.
class FontFolder {
 public:
  virtual ~FontFolder() = default;
  // False when the shell's folder object could not be made or the copy did not land.
  virtual bool CopyHere(const std::string& fontPath) = 0;
};

struct ShortcutSpec {
  std::string path;  // the .lnk file
  std::string targetPath;
  std::string description;
  std::string arguments;
  std::string workingDirectory;
  int windowStyle = 1;

  bool operator==(const ShortcutSpec&) const = default;
};

class Shortcuts {
 public:
  virtual ~Shortcuts() = default;
  // The script host's special folders "Desktop" and "AllUsersPrograms"; empty when unknown.
  virtual std::string SpecialFolders(const std::string& name) = 0;
  virtual bool save(const ShortcutSpec& shortcut) = 0;
  // Runs the item verb named "Pin to Tas&kbar" of the file in the folder; false when none ran.
  virtual bool pinToTaskbar(const std::string& folder, const std::string& fileName) = 0;
};

// The progress on the window's taskbar button (made on Windows 7 only).
class TaskbarButton {
 public:
  virtual ~TaskbarButton() = default;
  virtual void SetProgressValue(unsigned long completed, unsigned long total) = 0;
};

}  // namespace installer
