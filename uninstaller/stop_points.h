// The last moments of a removal, at which a run can be stopped from outside (killed, or the
// machine going down) and must leave nothing the next install or removal does not finish. A test
// build of the uninstaller sets the hook to end its process at one of them, where a kill from
// outside could only guess the moment; the shipped program never sets it.
#pragma once

#include <functional>

namespace uninstaller {

enum class StopPoint {
  entryGone,     // the uninstall entry deleted, the record still in its folder
  setAsideMade,  // what the batch removes moved into the set-aside folder
  batchWritten,  // the batch written, not started
  batchStarted,  // the batch started, the uninstaller not yet ended
};

inline std::function<void(StopPoint)>& stopPointHook() {
  static std::function<void(StopPoint)> hook;
  return hook;
}

inline void reachStopPoint(StopPoint point) {
  if (const auto& hook = stopPointHook()) hook(point);
}

}  // namespace uninstaller
