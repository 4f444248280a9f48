// The effects the removal has on the machine, behind small ports so that its steps run against
// recording stand-ins natively and against the real file system and registry under Wine.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/services/file_system.h"
#include "core/services/path.h"
#include "core/services/shell_and_wait.h"

namespace uninstaller {

// What the removal asks of the disk beyond the common operations of core::FileSystem.
class RemovalFiles {
 public:
  virtual ~RemovalFiles() = default;
  // Anything of that exact name, hidden and system files included, a link not followed.
  virtual bool exists(const core::Path& path) = 0;
  // A folder, hidden and system ones too, a link to one included.
  virtual bool isFolder(const core::Path& path) = 0;
  // True for a junction or symbolic link: what lies behind it is not the application's.
  virtual bool isLink(const core::Path& path) = 0;
  // The link alone, never what it leads to.
  virtual core::FileChange removeLink(const core::Path& path) = 0;
  // The file's first bytes, fewer for a shorter file; nothing when it cannot be read.
  virtual std::optional<std::string> readStart(const core::Path& file, std::size_t bytes) = 0;
  // The names in the folder, files and folders alike, without "." and "..".
  virtual std::vector<std::string> entries(const core::Path& folder) = 0;
  // Read-only files refuse deletion; the removal takes them as "rd /s /q" would. Done when the
  // path is not read-only (any more), or not there.
  virtual core::FileChange clearReadOnly(const core::Path& path) = 0;
};

// What the registry holds, for judging whose a key is before anything goes.
class RegistryReader {
 public:
  virtual ~RegistryReader() = default;
  [[nodiscard]] virtual bool keyExists(const std::string& registryPath) = 0;
  // The text of a string value ("" names the key's default value); nothing when there is none.
  virtual std::optional<std::string> stringValue(const std::string& registryPath, const std::string& valueName) = 0;
  virtual std::vector<std::string> subkeys(const std::string& registryPath) = 0;
};

class RemovalRegistry : public RegistryReader {
 public:
  // The key itself; a key with subkeys stays. Done when no such key remains, so one already gone
  // counts as removed; otherwise with the system's reason.
  virtual core::FileChange deleteKey(const std::string& registryPath) = 0;
  // Done when no such value remains.
  virtual core::FileChange deleteValue(const std::string& registryPath, const std::string& valueName) = 0;
};

class TaskbarPins {
 public:
  virtual ~TaskbarPins() = default;
  // Invokes the unpin verb of the item in the folder of pinned taskbar shortcuts; false when the
  // item or its verb was not found, or the verb failed.
  [[nodiscard]] virtual bool unpin(const core::Path& taskBarFolder, const std::string& itemName) = 0;
};

// The system's own programs started hidden: waited for, or left running. A tool is named by
// its file name ("msiexec.exe") and starts by its full path in the system folder, so a
// program of that name beside the uninstaller never runs instead.
class OutsidePrograms {
 public:
  virtual ~OutsidePrograms() = default;
  // Whether it started, and its exit code once it ended.
  virtual core::ShellAndWaitResult runToolAndWait(core::FixedName tool, const std::string& parameters) = 0;
  // Left running; false when it could not be started, which was reported to the user with the
  // shell-error message.
  [[nodiscard]] virtual bool startTool(core::FixedName tool, const std::string& parameters) = 0;
  // A removal's clean-up batch, run hidden by the command interpreter from its folder, so no part
  // of the folder's path is on a command line that cmd expands. False when it could not be
  // started, which was reported to the user.
  virtual bool startBatch(const core::Path& batchFile) = 0;
};

// The machine as the removal and the final clean-up touch it; uninstall.exe wires the real
// ports, tests recording ones.
struct Machine {
  core::FileSystem& files;
  RemovalFiles& removalFiles;
  RemovalRegistry& registry;
  TaskbarPins& taskbarPins;
  OutsidePrograms& programs;
};

// The status line and the window's pending messages while the removal holds the thread; on the
// removal's worker thread the status is kept for the window to show, and no message runs.
class RemovalProgress {
 public:
  virtual ~RemovalProgress() = default;
  virtual void status(const std::string& text) = 0;
  virtual void runPendingMessages() = 0;
};

}  // namespace uninstaller
