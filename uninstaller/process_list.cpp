/*
 * Takes a tool-help snapshot of the machine's processes and keeps those that mayBeApplication
 * accepts, each with its full image path where one can be queried. It also ends a process by
 * terminating it with its own current exit code, then waiting a bounded time for it to go.
 */
#include "uninstaller/process_list.h"

#include <windows.h>

#include <tlhelp32.h>

#include <utility>

#include "core/services/handles.h"

namespace uninstaller {
namespace {

constexpr DWORD kEndWaitMilliseconds = 5000;

// Gives nothing when the process cannot be opened with limited query rights or its name cannot be
// queried. On success `length` holds the path's character count without the terminating null, so
// the string_view covers exactly the path.
std::optional<core::Path> imagePath(DWORD processId) {
  const core::UniqueKernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return std::nullopt;
  char path[MAX_PATH] = {};
  DWORD length = MAX_PATH;
  if (!QueryFullProcessImageNameA(process.get(), 0, path, &length)) return std::nullopt;
  return core::Path::from(std::string_view(path, length));
}

}  // namespace

std::vector<RunningProcess> snapshotProcesses() {
  std::vector<RunningProcess> processes;
  const HANDLE taken = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  // A failed snapshot yields an empty list rather than an error.
  if (taken == INVALID_HANDLE_VALUE) return processes;
  const core::UniqueKernelHandle snapshot(taken);
  PROCESSENTRY32 entry{};
  // Process32First fails unless dwSize is set to the structure's size first.
  entry.dwSize = sizeof entry;
  // Under Wine the first entries of a snapshot may be ordinary programs, the application among them.
  for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
    RunningProcess process{entry.szExeFile, entry.th32ProcessID, imagePath(entry.th32ProcessID)};
    // The current process id is passed so the filter can tell this program's own entry.
    if (mayBeApplication(process, GetCurrentProcessId())) processes.push_back(std::move(process));
  }
  return processes;
}

void endProcess(unsigned long processId) {
  const core::UniqueKernelHandle process(
      OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, processId));
  if (!process) return;
  DWORD exitCode = 0;
  // If the query fails, exitCode stays 0 and the process is terminated with 0. The wait only
  // follows a successful terminate, lasts at most kEndWaitMilliseconds, and its result is not
  // checked.
  GetExitCodeProcess(process.get(), &exitCode);
  if (TerminateProcess(process.get(), exitCode)) WaitForSingleObject(process.get(), kEndWaitMilliseconds);
}

}  // namespace uninstaller
