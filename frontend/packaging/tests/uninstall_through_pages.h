// A program started as a user starts it, and the shared uninstaller taken through its pages
// from an uninstall entry's command, as Windows' program list runs it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace frontend::test {

// A started program, ended if the test leaves it running.
struct Started {
  PROCESS_INFORMATION process{};
  Started() = default;
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;
  ~Started();
  bool start(std::string commandLine);
  // Started suspended, so a watch can be set on it before its first instruction; resume() runs it.
  bool startSuspended(std::string commandLine);
  void resume() const;
  // Its exit code, or none when it did not end in time.
  std::optional<DWORD> wait(DWORD milliseconds);
};

bool waitUntilGone(const std::string& path, DWORD milliseconds);

// Uninstall on the welcome page, Exit on the end page; then waits for the record folder and the
// clean-up batch file it leaves behind to go.
void uninstallThroughPages(const std::string& appName, const std::string& uninstallCommand,
                           const std::string& recordFolder);

}  // namespace frontend::test
