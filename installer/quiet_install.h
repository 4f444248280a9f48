// The decisions of an install without a person, over what the wizard decided: whether the install
// kind goes ahead unasked, which packs and options the switches name, and the report's lines.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/formats/installer_options.h"
#include "core/formats/packs_file.h"
#include "core/formats/placed_list.h"
#include "core/services/path.h"
#include "core/services/run_report.h"
#include "installer/install_kind.h"

namespace installer {

// Why the quiet run ends without changes where a person would have to choose: the same version
// again, or an older version or edition over the installed one. Nothing for a kind that installs.
std::optional<std::string> kindNotInstalledUnasked(InstallKind kind);

// Ticks the packs named (in any case) and unticks the others; the first name the package has no
// pack of, else nothing.
std::optional<std::string> choosePacks(std::vector<core::PackRecord>& packs, const std::vector<std::string>& names);

// The first option named that the package does not offer, else nothing.
std::optional<core::InstallerOption> firstNotOffered(const core::InstallerSettings& settings,
                                                     const std::set<core::InstallerOption>& named);

// The switch's name of an option.
std::string optionSwitchName(core::InstallerOption option);

// What an exit code means, as the report's last line says it.
std::string exitMeaning(int code);

// What a completed install placed and registered, as its steps did it: each folder it made, its
// files a line per folder (the application's, then those beside them: the record folder's and the
// shared programs'), each file outside the install folder by name, the registry keys it wrote, and
// each option's shortcut or value.
struct InstalledSteps {
  const core::PlacedList& placed;
  std::optional<core::Path> installFolder = std::nullopt;
  std::vector<std::string> registryKeys;
  std::map<core::InstallerOption, std::string> optionsLeft;  // as the record names them
  std::vector<std::string> foldersBeside;
  std::vector<std::string> filesBeside;
};
void reportInstalled(core::RunReport& report, const InstalledSteps& steps);

}  // namespace installer
