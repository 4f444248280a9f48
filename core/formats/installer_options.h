// The options an installer offers beside the installation itself (the shortcuts and the
// run-at-start-up value), each described once: the settings lines that offer it and tick it
// by default, the record line that says what it left, and what the uninstaller undoes. Every
// program keys its part of an option (the wizard's row, the front end's boxes, the
// installer's step) by the option alone.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/formats/settings_file.h"
#include "core/formats/setup_record_file.h"

namespace core {

enum class InstallerOption { startMenuShortcut, quickLaunchShortcut, desktopShortcut, runAtStartup };

// What the uninstaller takes back of a chosen option, from its record line.
enum class OptionUndo {
  shortcut,  // the shortcut file the line names
  runValue,  // the application's Run value, under the key runAtStartupAllUsers names
};

// One option over a settings record, the front end's (ProjectSettings) or the installer's
// (InstallerSettings).
template <class Settings>
struct InstallerOptionDescriptor {
  using Number = decltype(Settings::offerStartMenuShortcut);

  InstallerOption option;
  Number Settings::*offeredBy;
  Number Settings::*tickedByDefault;
  // Lines that stand only with the offer, none for most options: the option ticked and
  // locked, and the option for every user of the machine.
  Number Settings::*requiredBy;
  Number Settings::*allUsersBy;
  // The front end offers the option as soon as the project names a main executable.
  bool offeredWithMainExecutable;
  // A shortcut's line names its path, none when not chosen.
  SetupRecordLine recordLine;
  std::string_view recordedWhenNotChosen;
  OptionUndo undo;
};

// In the order the wizard declares the rows.
template <class Settings>
constexpr std::array<InstallerOptionDescriptor<Settings>, 4> installerOptions() {
  using S = Settings;
  return {{
      {InstallerOption::startMenuShortcut, &S::offerStartMenuShortcut, &S::startMenuShortcutDefault, nullptr, nullptr,
       true, &SetupRecord::startMenuShortcutPath, "<>", OptionUndo::shortcut},
      {InstallerOption::quickLaunchShortcut, &S::offerQuickLaunchShortcut, &S::quickLaunchShortcutDefault, nullptr,
       nullptr, true, &SetupRecord::quickLaunchShortcutPath, "<>", OptionUndo::shortcut},
      {InstallerOption::desktopShortcut, &S::offerDesktopShortcut, &S::desktopShortcutDefault, nullptr, nullptr, true,
       &SetupRecord::desktopShortcutPath, "<>", OptionUndo::shortcut},
      {InstallerOption::runAtStartup, &S::offerRunAtStartup, &S::runAtStartupDefault, &S::runAtStartupRequired,
       &S::runAtStartupAllUsers, false, &SetupRecord::runAtStartupRegistered, "n", OptionUndo::runValue},
  }};
}

inline constexpr auto kInstallerOptions = installerOptions<InstallerSettings>();

const InstallerOptionDescriptor<InstallerSettings>& installerOption(InstallerOption option);

// Whether an earlier install chose the option, by its line of that install's record.
bool chosenInRecord(const InstallerOptionDescriptor<InstallerSettings>& option, const SetupRecord& record);

}  // namespace core
