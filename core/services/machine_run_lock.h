// One install or removal at a time on a machine: install.exe and uninstall.exe hold one
// machine-wide lock while they install or remove, so two runs never write the same entries,
// records and folders at once. A run that finds it held ends at once with
// kAnotherInstallRunning, the code deployment tools already retry.
#pragma once

#include "core/services/handles.h"

namespace core {

// What a run that finds the lock held says, in its message or its report.
inline constexpr char kAnotherRunMessage[] =
    "Another installation or removal is running on this computer. Nothing was changed: try again once it has "
    "ended.";

class MachineRunLock {
 public:
  // True when this run holds the lock, now or already; false while another run holds it.
  [[nodiscard]] bool take();
  bool held() const { return static_cast<bool>(mutex_); }

  // Whether another run holds the lock at this moment: asked before a run with pages shows
  // anything, which takes the lock only when it starts to install or remove.
  static bool heldElsewhere();

 private:
  // Released by the thread that took it (the lock is a mutex), and by Windows when the program
  // ends, however it ends.
  UniqueOwnedMutex mutex_;
};

}  // namespace core
