// Test-only stand-in for the installer: records the folder it was started in
// (the unpacked package), one relative path a line, folders with a trailing
// backslash, into the file named by VELMORA_STANDIN_RECORD, and exits with 42.
#include <windows.h>

#include <filesystem>
#include <fstream>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char record[MAX_PATH] = {};
  if (GetEnvironmentVariableA("VELMORA_STANDIN_RECORD", record, MAX_PATH) == 0) return 1;
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  const std::filesystem::path root = std::filesystem::path(self).parent_path();
  std::ofstream out(record, std::ios::binary);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    out << std::filesystem::relative(entry.path(), root).string() << (entry.is_directory() ? "\\" : "") << "\n";
  }
  return out ? 42 : 1;
}
