#include "core/services/machine_run_lock.h"

#include <windows.h>

namespace core {
namespace {

// In the global namespace, so runs in every session of the machine see one another.
constexpr char kLockName[] = "Global\\VelmoraInstallOrRemoval";

// The lock, owned by the calling thread; nothing while another run owns it. A lock whose owner
// ended without releasing it (killed) is taken: that run is over.
HANDLE takeLock() {
  HANDLE mutex = CreateMutexA(nullptr, FALSE, kLockName);
  // A lock another account made that this one may not open is held by a run of that account.
  if (mutex == nullptr) return nullptr;
  const DWORD waited = WaitForSingleObject(mutex, 0);
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) return mutex;
  CloseHandle(mutex);
  return nullptr;
}

void releaseLock(HANDLE mutex) {
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

}  // namespace

MachineRunLock::~MachineRunLock() {
  if (mutex_ != nullptr) releaseLock(mutex_);
}

bool MachineRunLock::take() {
  if (mutex_ == nullptr) mutex_ = takeLock();
  return mutex_ != nullptr;
}

bool MachineRunLock::heldElsewhere() {
  const HANDLE mutex = takeLock();
  if (mutex == nullptr) return true;
  releaseLock(mutex);
  return false;
}

}  // namespace core
