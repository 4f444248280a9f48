// The console build for build machines: builds a saved project into its package
// as Package it! does, prints one line per step and ends with a documented exit
// code. It shows nothing: every question the front end would ask is answered
// with its safe choice and printed.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/dialogs/prompts.h"
#include "core/dialogs/unattended_prompts.h"
#include "core/services/system_folder.h"
#include "frontend/console/console_build.h"
#include "frontend/console/console_command.h"
#include "frontend/console/console_output.h"
#include "frontend/console/stoppable_runs.h"

namespace {

frontend::StoppableRuns* runningBuild = nullptr;

// Ctrl+C, Ctrl+Break or the console closed: the archiver stops and the build fails
// through its own clean-up, which leaves no package under its final name.
BOOL WINAPI stopBuild(DWORD) {
  if (runningBuild != nullptr) runningBuild->stop();
  return TRUE;
}

int consoleMain(int argc, char** argv) {
  // A fault shows no box that would wait for a person.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  core::restrictLibrarySearch({"zlib1.dll"});
  // The archivers get only the pipe the build reads: a job's log handed to this program is not
  // held open by what it starts, however that ends.
  for (const DWORD stream : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE})
    (void)SetHandleInformation(GetStdHandle(stream), HANDLE_FLAG_INHERIT, 0);  // a console's handles need nothing
  const frontend::ParsedCommand parsed = frontend::parseConsoleCommand(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.command) {
    frontend::ConsoleOutput(false).problem("brindlec: " + parsed.error + ". brindlec.exe /? shows the usage.");
    return frontend::kCannotRead;
  }
  if (parsed.command->usage) {
    std::fputs(frontend::consoleUsage().c_str(), stdout);
    return frontend::kBuilt;
  }
  frontend::ConsoleOutput output(parsed.command->quiet);
  core::UnattendedPrompts prompts([&output](const std::string& line) { output.problem(line); });
  core::setPrompts(&prompts);
  frontend::StoppableRuns runs;
  runningBuild = &runs;
  SetConsoleCtrlHandler(stopBuild, TRUE);
  const frontend::ConsoleExit exit = frontend::runConsoleBuild(*parsed.command, output, runs);
  SetConsoleCtrlHandler(stopBuild, FALSE);
  runningBuild = nullptr;
  core::setPrompts(nullptr);
  return exit;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return consoleMain(argc, argv);
  } catch (const std::exception& failure) {
    frontend::ConsoleOutput(false).problem(std::string("brindlec failed: ") + failure.what());
    return frontend::kBuildFailed;
  } catch (...) {
    frontend::ConsoleOutput(false).problem("brindlec failed: an error without a description ended the build.");
    return frontend::kBuildFailed;
  }
}
