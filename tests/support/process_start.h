// Starting the programs under test: under load Wine now and then refuses a start with
// ERROR_INTERNAL_ERROR, which is no fault of the program, so that one refusal is tried again.
#pragma once

#include <windows.h>

namespace velmora::test {

// CreateProcessA, tried again after a pause while Wine refuses with ERROR_INTERNAL_ERROR; any
// other failure is the caller's to see, its error number kept.
inline BOOL startProcess(LPCSTR application, LPSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                         LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD flags, LPVOID environment,
                         LPCSTR folder, LPSTARTUPINFOA startup, LPPROCESS_INFORMATION started) {
  for (int attempt = 1;; ++attempt) {
    if (CreateProcessA(application, commandLine, processAttributes, threadAttributes, inheritHandles, flags,
                       environment, folder, startup, started))
      return TRUE;
    if (GetLastError() != ERROR_INTERNAL_ERROR || attempt == 5) return FALSE;
    Sleep(200);
  }
}

}  // namespace velmora::test
