#include "installer/processes_api.h"

#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/services/ansi_text.h"
#include "core/services/handles.h"
#include "installer/blocking_processes.h"

namespace installer {
namespace {

constexpr DWORD kQueryAndRead = PROCESS_QUERY_INFORMATION | PROCESS_VM_READ;  // 0x410
constexpr NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004);   // STATUS_INFO_LENGTH_MISMATCH

using QuerySystemInformation = NTSTATUS(NTAPI*)(SYSTEM_INFORMATION_CLASS, PVOID, ULONG, PULONG);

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

// The image name of every process, from the system's process list in one call: the list a
// process snapshot is made from, without the snapshot's own copy (a third of the cost).
std::optional<std::vector<std::string>> processImageNames() {
  static const auto query = reinterpret_cast<QuerySystemInformation>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  if (query == nullptr) return std::nullopt;
  // 8-byte units keep the records aligned.
  std::vector<std::uint64_t> buffer(8 * 1024);
  for (;;) {
    const ULONG size = static_cast<ULONG>(buffer.size() * sizeof(std::uint64_t));
    ULONG needed = 0;
    const NTSTATUS status = query(SystemProcessInformation, buffer.data(), size, &needed);
    if (status == kInfoLengthMismatch) {
      buffer.resize(std::max<std::size_t>(needed / sizeof(std::uint64_t) + 1, buffer.size() * 2));
      continue;
    }
    if (status < 0) return std::nullopt;
    break;
  }
  std::vector<std::string> names;
  const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
  const std::size_t size = buffer.size() * sizeof(std::uint64_t);
  for (std::size_t offset = 0; offset + sizeof(SYSTEM_PROCESS_INFORMATION) <= size;) {
    const auto* process = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(bytes + offset);
    const UNICODE_STRING& image = process->ImageName;
    if (image.Buffer != nullptr) names.push_back(core::WideToAnsi(std::wstring_view(image.Buffer, image.Length / 2)));
    if (process->NextEntryOffset == 0) return names;
    offset += process->NextEntryOffset;
  }
  return names;
}

// The system's list names every process in one call; the walk above reads each process's
// memory. The list holds every process the walk can open, under the same name, so a name it
// lacks runs nowhere and the walk is needed only to confirm one it has.
bool listedBySystem(const std::string& exeName) {
  const std::optional<std::vector<std::string>> names = processImageNames();
  if (!names) return true;
  return std::any_of(names->begin(), names->end(),
                     [&](const std::string& name) { return processNameMatches(exeName, name); });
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
