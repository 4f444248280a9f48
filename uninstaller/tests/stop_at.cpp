// Test helper linked into a build of uninstall.exe: when VELMORA_STOP_AT names one of the
// removal's last moments, the program ends its own process there at once, as a kill from outside
// or a machine going down would, so a test stops it at that moment and no other.
#include <windows.h>

#include <string>

#include "uninstaller/stop_points.h"

namespace {

using uninstaller::StopPoint;

const char* nameOf(StopPoint point) {
  switch (point) {
    case StopPoint::entryGone:
      return "entryGone";
    case StopPoint::setAsideMade:
      return "setAsideMade";
    case StopPoint::batchWritten:
      return "batchWritten";
    case StopPoint::batchStarted:
      return "batchStarted";
  }
  return "";
}

const bool hookSet = [] {
  char wanted[64] = {};
  const DWORD length = GetEnvironmentVariableA("VELMORA_STOP_AT", wanted, sizeof wanted);
  if (length == 0 || length >= sizeof wanted) return false;
  uninstaller::stopPointHook() = [name = std::string(wanted)](StopPoint point) {
    if (name == nameOf(point)) TerminateProcess(GetCurrentProcess(), 9);
  };
  return true;
}();

}  // namespace
