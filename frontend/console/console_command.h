// The console build's command line: the project and the switches that change
// this one build. Pure text, so every form of it is checked natively.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/formats/switch_table.h"

namespace frontend {

// The documented exit codes.
enum ConsoleExit : int { kBuilt = 0, kCannotRead = 1, kRefused = 2, kBuildFailed = 3 };

struct ConsoleCommand {
  bool usage = false;                    // "/?": the usage is printed, nothing built
  std::string project{};                 // the project file (…\App.qmproj) or the project folder
  std::optional<int> level{};            // 0-9; none: the author's saved preference
  std::optional<std::string> version{};  // the application version for this build
  bool quiet = false;                    // only refusals, failures and the package's path
  // The sign command, run on install.exe, uninstall.exe and the package, with "{file}" for the
  // file's quoted full path; none: nothing is signed.
  std::optional<std::string> sign{};
  std::optional<std::string> out{};  // the folder the package goes to; none: the project's "compiled"
};

struct ParsedCommand {
  std::optional<ConsoleCommand> command;
  std::string error;  // why the command line cannot be used, when there is no command
};

// args: the arguments after the program's name, as the C runtime splits them.
ParsedCommand parseConsoleCommand(const std::vector<std::string>& args);

// The switches, one row each in the table below.
enum class ConsoleSwitch { usage, quiet, level, version, sign, out };
using ConsoleSwitchRow = core::SwitchRow<ConsoleSwitch>;

// What brindlec.exe takes: the reading above, its refusals, the usage and the README's table.
std::span<const ConsoleSwitchRow> consoleSwitchTable();

// The text "/?" prints.
std::string consoleUsage();

}  // namespace frontend
