// Test-only stand-in for WinRAR's rar.exe, which is not available here: appends
// its whole command line to "rar.log" beside itself and, for the command "a",
// appends the added path's text to the archive, so the archive grows as the
// real one would. Exits with the code in VELMORA_RAR_EXIT (0 when unset).
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string folder = self;
  folder.resize(folder.find_last_of('\\'));
  std::ofstream(folder + "\\rar.log", std::ios::binary | std::ios::app) << GetCommandLineA() << "\n";
  if (argc >= 7 && std::string(argv[1]) == "a") {
    std::ofstream(argv[5], std::ios::binary | std::ios::app) << "+" << argv[6];
  }
  const char* exitCode = std::getenv("VELMORA_RAR_EXIT");
  return exitCode != nullptr ? std::atoi(exitCode) : 0;
}
