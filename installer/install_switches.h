// install.exe's command line: /quiet or /passive for a run without a person, the switches that
// answer what a person would choose on the welcome page, and /report for any run, read and judged
// before anything is written.
#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/installer_options.h"
#include "core/formats/switch_table.h"

namespace installer {

struct InstallSwitches {
  bool quiet = false;                                      // no window at all
  bool passive = false;                                    // the progress window only
  std::optional<std::string> folder;                       // /dir:
  std::optional<std::set<core::InstallerOption>> options;  // /options: (empty: none)
  std::optional<std::vector<std::string>> packs;           // /packs: (empty: none)
  bool licenseAccepted = false;                            // /acceptlicense
  std::optional<std::string> reportFile;                   // /report: (with any run)

  // A run without a person: nothing asks, nothing waits for a press.
  bool unattended() const { return quiet || passive; }
};

// The switches, one row each in the table below, and the runs they choose or stand in.
enum class InstallSwitch { quiet, passive, dir, options, packs, acceptLicense, report };
enum InstallSwitchRun : core::Runs { kRunWithPages = 1, kQuietRun = 2, kPassiveRun = 4 };
using InstallSwitchRow = core::SwitchRow<InstallSwitch>;

// What install.exe and the package take: the reading below, its refusals and the README's table.
std::span<const InstallSwitchRow> installSwitchTable();

// A switch as it was given, and why it is refused.
struct RefusedSwitch {
  std::string given;
  std::string reason;
  bool operator==(const RefusedSwitch&) const = default;
};

struct SwitchesRead {
  InstallSwitches switches;
  std::vector<RefusedSwitch> refused;  // each refused switch with its reason
};

// The command line after the program's own name, split off as Windows splits it: up to the closing
// quote of a quoted name, else up to the first blank.
std::string_view commandTail(std::string_view commandLine);

// The command line after the program's own name, split as the C runtime splits it. Switch names in
// any case; a value may stand in double quotes, which are taken away, kept as letters by the caller
// or not.
SwitchesRead readInstallSwitches(std::string_view commandTail);

// "/dir:"D:\x": the value is refused: ..." as one line of a report or a box.
std::string refusedSwitchText(const RefusedSwitch& refused);

}  // namespace installer
