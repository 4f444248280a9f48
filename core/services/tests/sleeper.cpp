// Test helper for the run-and-wait service: sleeper <milliseconds> <exit code> [marker file].
// Sleeps, writes the marker file (if named) to show it ran to the end, and exits with the code.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 3) return 99;
  Sleep(static_cast<DWORD>(std::atoi(argv[1])));
  if (argc > 3) {
    if (std::FILE* marker = std::fopen(argv[3], "w")) std::fclose(marker);
  }
  return std::atoi(argv[2]);
}
