// What a package build asks of the disk itself (batch files, sizes, listings, the project's lock),
// the same for the window's build and the console's; the rest is each one's own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/services/file_system.h"
#include "frontend/packaging/package_build.h"
#include "frontend/packaging/project_build_lock.h"

namespace frontend {

class DiskPackagingSystem : public PackagingSystem {
 public:
  explicit DiskPackagingSystem(core::FileSystem& files) : files_(files) {}

  bool writeBatchFile(const core::Path& path, const std::string& text) override;
  core::Path batchReadable(const core::Path& folder) override;
  std::optional<std::uint64_t> fileSize(const core::Path& path) override;
  // Lets pending messages run once per entry, through runPendingMessages.
  std::vector<std::string> folderEntries(const core::Path& folder) override;

 protected:
  // Holds the project folder for as long as this system lives; no folder: the build refuses that itself.
  ProjectHold holdFolder(const std::optional<core::Path>& projectFolder);

  core::FileSystem& files_;

 private:
  ProjectBuildLock lock_;
};

}  // namespace frontend
