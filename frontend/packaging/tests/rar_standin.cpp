// Test-only stand-in for WinRAR's rar.exe, which is not available here: appends
// its whole command line to "rar.log" beside itself and, for the command "a",
// appends the added path's text to the archive, so the archive grows as the
// real one would; with "-ep" and "-ap<folder>" it appends the name the file is
// stored under instead. Exits with the code in VELMORA_RAR_EXIT (0 when unset), saying so on
// its output when that is not 0.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string folder = self;
  folder.resize(folder.find_last_of('\\'));
  std::ofstream(folder + "\\rar.log", std::ios::binary | std::ios::app) << GetCommandLineA() << "\n";
  if (argc >= 4 && std::string(argv[1]) == "a") {
    std::string added = argv[argc - 1];
    for (int i = 2; i < argc - 2; ++i) {
      const std::string option = argv[i];
      if (option == "-ep") added = added.substr(added.find_last_of('\\') + 1);
    }
    for (int i = 2; i < argc - 2; ++i) {
      const std::string option = argv[i];
      if (option.starts_with("-ap")) added = option.substr(3) + "\\" + added;
    }
    std::ofstream(argv[argc - 2], std::ios::binary | std::ios::app) << "+" << added;
  }
  const char* exitText = std::getenv("VELMORA_RAR_EXIT");
  const int exitCode = exitText != nullptr ? std::atoi(exitText) : 0;
  if (exitCode != 0) std::printf("rar stand-in ends with %d\n", exitCode);
  return exitCode;
}
