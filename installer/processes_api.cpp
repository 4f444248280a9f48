#include "installer/processes_api.h"

#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <vector>

#include "core/services/handles.h"
#include "installer/blocking_processes.h"

namespace installer {
namespace {

constexpr DWORD kQueryAndRead = PROCESS_QUERY_INFORMATION | PROCESS_VM_READ;  // 0x410

// Every process identifier, the buffer grown until the list fits.
std::vector<DWORD> runningProcessIds() {
  std::vector<DWORD> ids(1024);
  for (;;) {
    DWORD bytes = 0;
    const DWORD capacity = static_cast<DWORD>(ids.size() * sizeof(DWORD));
    if (!EnumProcesses(ids.data(), capacity, &bytes)) return {};
    if (bytes < capacity) {
      ids.resize(bytes / sizeof(DWORD));
      return ids;
    }
    ids.resize(ids.size() * 2);
  }
}

std::string mainModuleName(DWORD processId) {
  core::UniqueKernelHandle process(OpenProcess(kQueryAndRead, FALSE, processId));
  if (!process) return {};
  HMODULE modules[1024];
  DWORD needed = 0;
  if (!EnumProcessModules(process.get(), modules, sizeof modules, &needed) || needed == 0) return {};
  char name[MAX_PATH] = {};
  const DWORD length = GetModuleBaseNameA(process.get(), modules[0], name, MAX_PATH);
  return std::string(name, length);
}

// The system's list names every process in one call; the walk above reads each process's
// memory. The list holds every process the walk can open, under the same name, so a name it
// lacks runs nowhere and the walk is needed only to confirm one it has.
bool listedBySystem(const std::string& exeName) {
  // It fails as a file does, with INVALID_HANDLE_VALUE.
  const core::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return true;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
    if (processNameMatches(exeName, entry.szExeFile)) return true;
  }
  return false;
}

}  // namespace

bool IsProcessRunning(const std::string& exeName) {
  if (!listedBySystem(exeName)) return false;
  for (DWORD id : runningProcessIds()) {
    const std::string name = mainModuleName(id);
    if (!name.empty() && processNameMatches(exeName, name)) return true;
  }
  return false;
}

}  // namespace installer
