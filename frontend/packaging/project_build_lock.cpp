#include "frontend/packaging/project_build_lock.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace frontend {
namespace {

// The folder's volume and file number; its path's one form when the folder cannot be opened,
// which is still the same for every build that names it so.
std::string lockName(const core::Path& projectFolder) {
  const core::UniqueFile folder(CreateFileA(projectFolder.text().c_str(), 0,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION identity{};
  if (folder && GetFileInformationByHandle(folder.get(), &identity)) {
    char name[96];
    std::snprintf(name, sizeof name, "Global\\Velmora build %08lx-%08lx%08lx", identity.dwVolumeSerialNumber,
                  identity.nFileIndexHigh, identity.nFileIndexLow);
    return name;
  }
  // A mutex name holds no backslash past its namespace.
  std::string key = projectFolder.key();
  for (char& c : key)
    if (c == '\\') c = '/';
  return "Global\\Velmora build " + key;
}

}  // namespace

ProjectBuildLock::~ProjectBuildLock() {
  if (mutex_) ReleaseMutex(mutex_.get());
}

ProjectHold ProjectBuildLock::take(const core::Path& projectFolder) {
  mutex_.reset(CreateMutexA(nullptr, FALSE, lockName(projectFolder).c_str()));
  if (!mutex_) return ProjectHold::failed;
  switch (WaitForSingleObject(mutex_.get(), 0)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:  // a build that was killed: its staging files are the next one's to clear
      return ProjectHold::held;
    case WAIT_TIMEOUT:
      mutex_.reset();
      return ProjectHold::busy;
    default:
      mutex_.reset();
      return ProjectHold::failed;
  }
}

}  // namespace frontend
