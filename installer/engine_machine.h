// The installation engine's ports on Windows: the disk, outside processes and
// System Restore, the registry, the shell's Fonts folder and the script host's
// shortcuts.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/services/file_system.h"
#include "installer/dispatch_object.h"
#include "installer/engine_ports.h"
#include "installer/installer_core.h"

namespace installer {

class WindowsEngineFiles final : public EngineFiles {
 public:
  explicit WindowsEngineFiles(core::FileSystem& files) : files_(files) {}
  [[nodiscard]] bool hideAsSystemFile(const core::Path& path) override;
  [[nodiscard]] bool markReadOnly(const core::Path& folder) override;
  [[nodiscard]] bool appendToFile(const core::Path& path, const std::string& bytes) override;
  [[nodiscard]] bool writeUtf16File(const core::Path& path, const std::string& text) override;
  std::vector<std::string> treeBelow(const core::Path& folder) const override;
  PayloadJudgement judgePayload(const core::Path& folder) const override;
  [[nodiscard]] bool carryFolderAttributes(const core::Path& from, const core::Path& to) override;
  [[nodiscard]] core::FileChange copyPackFile(const core::Path& from, const core::Path& to) override;
  std::vector<core::FileChange> moveFiles(const std::vector<FileMove>& moves) override;
  [[nodiscard]] bool inheritPermissions(const core::Path& path) override;
  [[nodiscard]] bool sameFolderPermissions(const core::Path& from, const core::Path& to) override;
  [[nodiscard]] bool makeFolderWithAccess(const core::Path& path, const std::string& accessList) override;
  [[nodiscard]] bool madeByAdministrators(const core::Path& folder) override;

 private:
  core::FileSystem& files_;
  // Judged once for each pair of folders: an install moves many files between the same two.
  std::map<std::pair<core::Path, core::Path>, bool> alikeFolders_;
};

class WindowsEngineRegistry final : public EngineRegistry {
 public:
  [[nodiscard]] bool keyExists(const std::string& path) const override;
  [[nodiscard]] bool createKey(const std::string& path) override;
  [[nodiscard]] bool setString(const std::string& path, const std::string& name, const std::string& data) override;
  [[nodiscard]] bool setDword(const std::string& path, const std::string& name, std::int32_t data) override;
  [[nodiscard]] bool setBinary(const std::string& path, const std::string& name, const std::string& bytes) override;
  std::optional<std::string> getString(const std::string& path, const std::string& name) const override;
  [[nodiscard]] bool deleteKey(const std::string& path) override;
  [[nodiscard]] bool deleteValue(const std::string& path, const std::string& name) override;
};

// The logged-on user's name (GetUserNameA); empty when it cannot be read.
std::string get_user_name();

// A number from min to min + max - 1.
int RandomInteger(int min, int max);

class WindowsEngineProcesses final : public EngineProcesses {
 public:
  [[nodiscard]] bool start(const std::string& commandLine, int windowStyle) override;
  [[nodiscard]] bool runAndWait(const std::string& commandLine, int windowStyle) override;
  void startHidden(const core::Path& file) override;
  long createRestorePoint(const std::string& description) override;
};

// The font registry key: each installed font's value names its file in the Fonts folder.
inline constexpr const char* kFontsKey = "HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

// Fonts go through the shell's Fonts folder, which installs them. Where the shell
// cannot copy there (no CopyHere), the font is copied into the folder, whole or not
// at all, and registered the way the shell would: a value in the font key and the
// font loaded.
class ShellFontFolder : public FontFolder {
 public:
  // The fonts folder is asked for at the copy: looking it up loads the shell, which the
  // installer's first window does not need.
  ShellFontFolder(const core::FolderLookup& folders, core::FileSystem& files) : folders_(folders), files_(files) {}
  [[nodiscard]] bool CopyHere(const core::Path& fontPath) override;

 protected:
  // Shell.Application's Namespace(20).CopyHere; false when the shell could not do it.
  virtual bool shellCopyHere(const core::Path& fontPath);

 private:
  bool copyAndRegister(const core::Path& fontPath, const core::Path& target);
  const core::FolderLookup& folders_;
  core::FileSystem& files_;
};

// The name under which a font file is registered: "Name (TrueType)" for .ttf and
// .ttc files, "Name (OpenType)" for .otf, the bare name otherwise.
std::string fontValueName(const std::string& fileName);

class ScriptShortcuts final : public Shortcuts {
 public:
  std::string SpecialFolders(const std::string& name) override;
  [[nodiscard]] bool save(const Shortcut& shortcut) override;
  [[nodiscard]] bool pinToTaskbar(const core::Path& shortcut) override;

 private:
  DispatchObject& shell();
  DispatchObject shell_;
};

// The environment variable's value; empty when unset.
std::string environmentValue(const char* name);

// The Windows ports in one place, for the window (or a test) to hand to the engine.
struct WindowsEngineMachine {
  WindowsEngineMachine(const core::FolderLookup& folders, core::FileSystem& files);

  EnginePorts ports(EngineWindow& window, std::function<std::unique_ptr<TaskbarButton>()> makeTaskbar);

  const core::FolderLookup& folders;
  core::FileSystem& files;
  WindowsEngineFiles engineFiles;
  WindowsEngineProcesses processes;
  WindowsEngineRegistry registry;
  ShellFontFolder fonts;
  ScriptShortcuts shortcuts;
};

}  // namespace installer
