#include "core/services/machine_run_lock.h"

namespace core {
namespace {

// In the global namespace, so runs in every session of the machine see one another.
constexpr char kLockName[] = "Global\\VelmoraInstallOrRemoval";

// The lock, owned by the calling thread; nothing while another run owns it. A lock whose owner
// ended without releasing it (killed) is taken: that run is over.
UniqueOwnedMutex takeLock() {
  UniqueKernelHandle mutex(CreateMutexA(nullptr, FALSE, kLockName));
  // A lock another account made that this one may not open is held by a run of that account.
  if (!mutex) return {};
  const DWORD waited = WaitForSingleObject(mutex.get(), 0);
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) return UniqueOwnedMutex(mutex.release());
  return {};
}

}  // namespace

bool MachineRunLock::take() {
  if (!mutex_) mutex_ = takeLock();
  return held();
}

bool MachineRunLock::heldElsewhere() { return !takeLock(); }

}  // namespace core
