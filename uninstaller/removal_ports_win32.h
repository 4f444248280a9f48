// The removal's ports on this machine: the disk beyond the common file operations, the registry through the
// uninstaller's own deletions, and the shell's taskbar-pin verb.
#pragma once

#include "uninstaller/removal_ports.h"

namespace uninstaller {

class DiskFiles final : public RemovalFiles {
 public:
  bool exists(const core::Path& path) override;
  bool isFolder(const core::Path& path) override;
  bool isLink(const core::Path& path) override;
  core::FileChange removeLink(const core::Path& path) override;
  std::optional<std::string> readStart(const core::Path& file, std::size_t bytes) override;
  std::vector<std::string> entries(const core::Path& folder) override;
  core::FileChange clearReadOnly(const core::Path& path) override;
};

class SystemRegistry final : public RemovalRegistry {
 public:
  [[nodiscard]] bool keyExists(const std::string& registryPath) override;
  std::optional<std::string> stringValue(const std::string& registryPath, const std::string& valueName) override;
  std::vector<std::string> subkeys(const std::string& registryPath) override;
  core::FileChange deleteKey(const std::string& registryPath) override;
  core::FileChange deleteValue(const std::string& registryPath, const std::string& valueName) override;
};

// Hidden programs: waited for with the window's messages running, or started through the shell.
class SystemPrograms final : public OutsidePrograms {
 public:
  core::ShellAndWaitResult runToolAndWait(core::FixedName tool, const std::string& parameters) override;
  bool startTool(core::FixedName tool, const std::string& parameters) override;
  bool startBatch(const core::Path& batchFile) override;
};

// Invokes the verb "Unpin from Tas&kbar" of the item through "Shell.Application"; a system
// in another language, or one without the verb, unpins nothing.
class ShellTaskbarPins final : public TaskbarPins {
 public:
  bool unpin(const core::Path& taskBarFolder, const std::string& itemName) override;
};

}  // namespace uninstaller
