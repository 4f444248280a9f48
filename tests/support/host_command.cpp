/*
 * Runs host shell commands from a program under Wine and converts paths for them. runOnHost wraps
 * the command so that the shell appends its output to a log and writes its exit status to a file.
 * It then polls for that file, since the started process gives nothing to wait on. hostPath
 * converts paths through Wine's own kernel32 export, and wideOf makes the UTF-16 both need.
 */
#include "tests/support/host_command.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace velmora::test {
namespace {

std::wstring wideOf(const std::string& text, UINT codePage) {
  std::wstring wide(text.size() + 1, L'\0');
  const int length = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                         static_cast<int>(wide.size()));
  // A failed conversion returns 0 and leaves the string empty.
  wide.resize(length > 0 ? length : 0);
  return wide;
}

}  // namespace

std::string hostPath(const std::string& path) {
  using UnixFileName = char*(CDECL*)(LPCWSTR);
  const auto unixFileName = reinterpret_cast<UnixFileName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  char* unix = unixFileName ? unixFileName(wideOf(path, CP_ACP).c_str()) : nullptr;
  const std::string result = unix ? unix : "";
  // The buffer Wine returns is released on the process heap after being copied.
  HeapFree(GetProcessHeap(), 0, unix);
  return result;
}

int runOnHost(const std::string& command, const std::string& work) {
  const std::string status = work + "\\host_status.txt";
  // A status file left by an earlier run would otherwise end the wait at once.
  DeleteFileA(status.c_str());
  const std::string hostStatus = hostPath(status);
  // The status is written under a .part name and then moved into place, so a poll never reads it
  // half written.
  const std::string partial = hostStatus + ".part";
  // Wine hands a Unix program its command line in UTF-8, as it was given in UTF-16.
  std::wstring line = wideOf("Z:\\bin\\sh -c \"" + command + " >>'" + hostPath(work + "\\host_output.txt") +
                                 "' 2>&1; echo $? >'" + partial + "'; mv '" + partial + "' '" + hostStatus + "'\"",
                             CP_UTF8);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return -1;
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);
  // 1200 polls of 50 ms each: at most a minute.
  for (int waited = 0; waited < 1200 && GetFileAttributesA(status.c_str()) == INVALID_FILE_ATTRIBUTES; ++waited)
    Sleep(50);
  std::ifstream in(status, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A missing or empty status file gives -1; a status text such as "0\n" parses to 0.
  return text.empty() ? -1 : std::atoi(text.c_str());
}

}  // namespace velmora::test
