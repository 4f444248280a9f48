// Test helper: leavemark writes "<its own path>.ran" holding its working folder,
// so a test can tell that a program was started, and where it worked.
#include <windows.h>

#include <fstream>
#include <string>

int main() {
  char self[MAX_PATH] = {};
  char folder[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  GetCurrentDirectoryA(MAX_PATH, folder);
  std::ofstream(std::string(self) + ".ran", std::ios::binary) << folder;
  return 0;
}
