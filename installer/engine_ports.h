// The ports through which the installation engine reaches the wizard's pages and
// the machine: files, processes, the registry, the shell's font copy, shortcuts and
// the taskbar button. The window and the Win32 side implement them; tests record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/formats/installer_options.h"
#include "core/services/file_system.h"
#include "core/services/path.h"
#include "installer/payload_links.h"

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
  // The option rows' choices (the shortcuts, run at startup): a choice is made while its tick
  // is visible.
  [[nodiscard]] virtual bool optionTicked(core::InstallerOption option) const = 0;
  // Text1 read as a path; nothing while it names none.
  virtual std::optional<core::Path> installFolder() const = 0;
  // The run installs an update of the installed copy.
  [[nodiscard]] virtual bool installsAnUpdate() const = 0;
  // The installing animation and the spinner, shown while executables start.
  virtual void showInstallingAnimation() = 0;
  // After "Complete!": "Finish" with its countdown when the end page has
  // options, else "Run <app>" and "Close" with theirs.
  virtual void show_end_buttons(bool endPageHasOptions) = 0;
  virtual void setInstallComplete() = 0;
  // The end page's rows of settingsetokay (0 to 4 the settings sets, 5 automatic updates,
  // 6 always ask first).
  [[nodiscard]] virtual bool settingsSetTicked(int index) const = 0;
  // Shows settings-set row `index` with its caption; a locked row cannot be unticked.
  virtual void showSettingsSetRow(int index, const std::string& caption, bool ticked, bool locked) = 0;
  // Opens a file through the shell, which reports its own failure; what starts
  // works in `folder` (the installer's own when there is none).
  virtual void openFile(const core::Path& file, const std::optional<core::Path>& folder) = 0;
  // Ends the installer (an automatic finish).
  virtual void endInstaller() = 0;
  // Ends the installer after an installation that stopped before placing anything.
  virtual void stopInstaller() = 0;
};

struct FileMove {
  core::Path from, to;
};

// What the engine does to files beyond the common operations of core::FileSystem.
class EngineFiles {
 public:
  virtual ~EngineFiles() = default;
  [[nodiscard]] virtual bool hideAsSystemFile(const core::Path& path) = 0;  // hidden and system attributes
  [[nodiscard]] virtual bool markReadOnly(const core::Path& folder) = 0;    // the read-only attribute added
  // Adds the bytes at the end of the file, made when missing, in one write: an install stopped
  // meanwhile leaves them whole or cut at their end, never what was there before them changed.
  [[nodiscard]] virtual bool appendToFile(const core::Path& path, const std::string& bytes) = 0;
  // Writes the ANSI text as UTF-16LE with a byte-order mark.
  [[nodiscard]] virtual bool writeUtf16File(const core::Path& path, const std::string& text) = 0;
  // Gives a placed file or folder the permissions its new parent passes down, in
  // place of those it brought along (a move keeps them); on a folder Windows
  // carries them down to everything inside that inherits.
  [[nodiscard]] virtual bool inheritPermissions(const core::Path& path) = 0;
  // True when the folders of two files give a new file the same permissions: a file made new
  // at `from` then carries, once moved to `to`, what the reset would give it there.
  [[nodiscard]] virtual bool sameFolderPermissions(const core::Path& from, const core::Path& to) = 0;
  // Creates the folder with its own access list (SDDL text), or sets that list
  // on the folder that exists.
  [[nodiscard]] virtual bool makeFolderWithAccess(const core::Path& path, const std::string& accessList) = 0;
  // True for a folder no standard user can have made: no link, owned by the
  // administrators, the system or the installing account.
  [[nodiscard]] virtual bool madeByAdministrators(const core::Path& folder) = 0;
  // Every file and folder below folder, hidden ones included, by its path relative to it; a
  // folder's path ends in a backslash.
  virtual std::vector<std::string> treeBelow(const core::Path& folder) const = 0;
  // Gives a folder this run made the hidden and system attributes of the folder it stands for.
  [[nodiscard]] virtual bool carryFolderAttributes(const core::Path& from, const core::Path& to) = 0;
  // Copies a file as xcopy copies it: over what is there, whole or not at all, with its hidden and
  // system attributes but without read-only, so that the next copy can go over it again.
  [[nodiscard]] virtual core::FileChange copyPackFile(const core::Path& from, const core::Path& to) = 0;
  // Moves each file onto its target as core::FileSystem::moveFile does, several side by side;
  // the outcomes in the order of the moves.
  virtual std::vector<core::FileChange> moveFiles(const std::vector<FileMove>& moves) = 0;
  // The payload folder judged for links in one walk, with what it holds when it holds none.
  virtual PayloadJudgement judgePayload(const core::Path& folder) const = 0;
};

// Registry paths in the registry service's form: "HKLM\Software\...".
class EngineRegistry {
 public:
  virtual ~EngineRegistry() = default;
  [[nodiscard]] virtual bool keyExists(const std::string& path) const = 0;
  [[nodiscard]] virtual bool createKey(const std::string& path) = 0;
  // Writes into an existing key; the value name "" is the key's default value.
  [[nodiscard]] virtual bool setString(const std::string& path, const std::string& name, const std::string& data) = 0;
  [[nodiscard]] virtual bool setDword(const std::string& path, const std::string& name, std::int32_t data) = 0;
  [[nodiscard]] virtual bool setBinary(const std::string& path, const std::string& name, const std::string& bytes) = 0;
  // Nothing when the key or the value cannot be read.
  virtual std::optional<std::string> getString(const std::string& path, const std::string& name) const = 0;
  // The key with all it holds; true when it is gone afterwards, also when it never was.
  [[nodiscard]] virtual bool deleteKey(const std::string& path) = 0;
  // True when the value is gone afterwards, also when it never was.
  [[nodiscard]] virtual bool deleteValue(const std::string& path, const std::string& name) = 0;
};

class EngineProcesses {
 public:
  virtual ~EngineProcesses() = default;
  // Started and left; windowStyle is a ShowWindow value.
  [[nodiscard]] virtual bool start(const std::string& commandLine, int windowStyle) = 0;
  // Run and waited for, with no time limit.
  [[nodiscard]] virtual bool runAndWait(const std::string& commandLine, int windowStyle) = 0;
  // Shell-executed with a hidden window, not waited for; a failure reports itself.
  virtual void startHidden(const core::Path& file) = 0;
  // System Restore's CreateRestorePoint result (0 on success).
  virtual long createRestorePoint(const std::string& description) = 0;
};

// The shell's Fonts folder: Shell.Application's Namespace(20).CopyHere.
class FontFolder {
 public:
  virtual ~FontFolder() = default;
  // False when the shell's folder object could not be made or the copy did not land.
  [[nodiscard]] virtual bool CopyHere(const core::Path& fontPath) = 0;
};

// A shortcut as the script host saves it: the .lnk file and what it starts.
struct Shortcut {
  core::Path path;  // the .lnk file
  core::Path targetPath;
  std::string description;
  std::string arguments;
  core::Path workingDirectory;
  int windowStyle = 1;

  bool operator==(const Shortcut&) const = default;
};

class Shortcuts {
 public:
  virtual ~Shortcuts() = default;
  // The script host's special folders "Desktop" and "AllUsersPrograms"; empty when unknown.
  virtual std::string SpecialFolders(const std::string& name) = 0;
  [[nodiscard]] virtual bool save(const Shortcut& shortcut) = 0;
  // Runs the item verb named "Pin to Tas&kbar" of the shortcut file; false when none ran.
  [[nodiscard]] virtual bool pinToTaskbar(const core::Path& shortcut) = 0;
};

// The progress on the window's taskbar button (made on Windows 7 only).
class TaskbarButton {
 public:
  virtual ~TaskbarButton() = default;
  virtual void SetProgressValue(unsigned long completed, unsigned long total) = 0;
};

}  // namespace installer
