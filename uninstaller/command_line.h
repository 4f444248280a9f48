// The uninstaller's command line: "-" and the name of the application to remove, then the
// switches of a removal without a person.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/formats/switch_table.h"

namespace uninstaller {

// The command line without the program's name and without the blanks before the argument
// (the installer preview passes " -" and the name).
std::string uninstallArgument(std::string_view commandLine);

// The application's name: the argument without its first character, the "-".
std::string argumentAppNameOf(const std::string& argument);

// The argument split into "-" and the name, and the switches after it: "/quiet" or "/passive",
// and "/report:file" (the file in quotes or not), names in any letter case. No name may hold a "/",
// so the switches begin at the first "/" that starts the argument or follows a blank; the blanks
// before them are no part of the name. With switches, a name without its "-" is refused.
struct UninstallCommand {
  // "-" and the name: from the quoted argument the uninstall entry stores, "%" and "!" read back
  // (core/formats/uninstall_command.h), or as earlier installs stored it, unquoted.
  std::string argument;
  bool switchesGiven = false;
  bool quiet = false;    // no window and no box
  bool passive = false;  // the same removal, its progress shown
  std::optional<std::string> reportFile;
  std::string refusal;  // why the switches are refused; empty when they are taken
};

UninstallCommand parseUninstallCommand(std::string_view commandLine);

// The switches, one row each in the table below, and the runs they choose.
enum class UninstallSwitch { quiet, passive, report };
enum UninstallSwitchRun : core::Runs { kRunWithPages = 1, kQuietRun = 2, kPassiveRun = 4 };
using UninstallSwitchRow = core::SwitchRow<UninstallSwitch>;

// What uninstall.exe takes after the name: the reading above, its refusals and the README's table.
std::span<const UninstallSwitchRow> uninstallSwitchTable();

}  // namespace uninstaller
