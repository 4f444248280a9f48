// Test helper: a library that writes "<its own path>.loaded", holding the path of
// the program that loaded it, so a test that plants it under a system library's
// name can tell it was taken, and by whom.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(self, path, MAX_PATH - 8);
  if (length == 0 || length >= MAX_PATH - 8) return TRUE;
  lstrcatA(path, ".loaded");
  const HANDLE mark = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (mark == INVALID_HANDLE_VALUE) return TRUE;
  char program[MAX_PATH] = {};
  const DWORD programLength = GetModuleFileNameA(nullptr, program, MAX_PATH);
  DWORD written = 0;
  WriteFile(mark, program, programLength, &written, nullptr);
  CloseHandle(mark);
  return TRUE;
}
