#include "installer/processes_api.h"

#include <windows.h>
#include <psapi.h>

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

}  // namespace

bool IsProcessRunning(const std::string& exeName) {
  for (DWORD id : runningProcessIds()) {
    const std::string name = mainModuleName(id);
    if (!name.empty() && processNameMatches(exeName, name)) return true;
  }
  return false;
}

}  // namespace installer
