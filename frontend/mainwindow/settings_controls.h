// The one table between a project's records and the main window's controls:
// which control holds each setting, each list file and each text file. The
// window turns its controls into the records through it and back; no other
// code addresses the window's controls for them. Each entry names its control
// as a member of the window, so a control the window lacks, or one of another
// kind than its setting needs, does not compile.
#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/formats/package_lists.h"
#include "core/formats/project_files.h"
#include "core/formats/settings_file.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/project/project_record.h"

namespace frontend {

template <class T>
using ControlOf = forms::Ctl<T> mainfrm::*;

// A setting held by one text box, combo box or check box. A text box that
// shows a hint while empty names it: its hint is read as an empty value.
template <class Field, class Control>
struct SettingControl {
  Field core::ProjectSettings::*field;
  ControlOf<Control> control;
  std::string_view hint = {};
};

template <class Field, class Record, class Control>
constexpr SettingControl<Field, Control> heldBy(Field Record::*field, ControlOf<Control> control,
                                                std::string_view hint = {}) {
  return {field, control, hint};
}

// Every setting with a control of its own, in line order; lines 24 and 44
// are held by option buttons (below), the others have no control.
inline constexpr auto kSettingControls = std::tuple{
    heldBy(&core::ProjectSettings::appName, &mainfrm::Text1),
    heldBy(&core::ProjectSettings::publisherName, &mainfrm::Text9),
    heldBy(&core::ProjectSettings::offerStartMenuShortcut, &mainfrm::Check3),
    heldBy(&core::ProjectSettings::offerDesktopShortcut, &mainfrm::Check2),
    heldBy(&core::ProjectSettings::shortcutTooltip, &mainfrm::Text7, "Shortcuts tooltip"),
    heldBy(&core::ProjectSettings::offerRunAtStartup, &mainfrm::Check4),
    heldBy(&core::ProjectSettings::runAtStartupDefault, &mainfrm::Check5),
    heldBy(&core::ProjectSettings::appWebsite, &mainfrm::Text6),
    heldBy(&core::ProjectSettings::appSize, &mainfrm::Text20),
    heldBy(&core::ProjectSettings::offerQuickLaunchShortcut, &mainfrm::Check9),
    heldBy(&core::ProjectSettings::quickLaunchShortcutDefault, &mainfrm::Check10),
    heldBy(&core::ProjectSettings::mainExecutable, &mainfrm::Text21),
    heldBy(&core::ProjectSettings::noRepair, &mainfrm::Check13),
    heldBy(&core::ProjectSettings::noModify, &mainfrm::Check12),
    heldBy(&core::ProjectSettings::appVersion, &mainfrm::Text16),
    heldBy(&core::ProjectSettings::useRollEffect, &mainfrm::Check6),
    heldBy(&core::ProjectSettings::defaultInstallLocation, &mainfrm::Combo5),
    heldBy(&core::ProjectSettings::minWindowsVersion, &mainfrm::Combo4),
    heldBy(&core::ProjectSettings::createPublisherFolder, &mainfrm::Check20),
    heldBy(&core::ProjectSettings::instantInstall, &mainfrm::Check21),
    heldBy(&core::ProjectSettings::licenseTitle, &mainfrm::Text22),
    heldBy(&core::ProjectSettings::fullLicenseButtonCaption, &mainfrm::Text23),
    heldBy(&core::ProjectSettings::cleanItAll, &mainfrm::Check24),
    heldBy(&core::ProjectSettings::anyFileName, &mainfrm::Text27),
    heldBy(&core::ProjectSettings::lockInstallPath, &mainfrm::Check27),
    heldBy(&core::ProjectSettings::desktopShortcutDefault, &mainfrm::Check28),
    heldBy(&core::ProjectSettings::startMenuShortcutDefault, &mainfrm::Check29),
    heldBy(&core::ProjectSettings::startupArguments, &mainfrm::Text26, "Arguments"),
    heldBy(&core::ProjectSettings::runAtStartupAllUsers, &mainfrm::Check30),
    heldBy(&core::ProjectSettings::supportLink, &mainfrm::Text14, "Support link"),
    heldBy(&core::ProjectSettings::helpLink, &mainfrm::Text28, "Help link"),
    heldBy(&core::ProjectSettings::updateInfoLink, &mainfrm::Text29, "Update info link"),
    heldBy(&core::ProjectSettings::packageFileName, &mainfrm::Text8),
    heldBy(&core::ProjectSettings::shortcutArguments, &mainfrm::Text31, "Shortcuts arguments"),
    heldBy(&core::ProjectSettings::runAtStartupRequired, &mainfrm::Check33),
    heldBy(&core::ProjectSettings::appIconOnRootFolder, &mainfrm::Check19),
    heldBy(&core::ProjectSettings::noUninstaller, &mainfrm::Check22),
    heldBy(&core::ProjectSettings::editionName, &mainfrm::Text33),
    heldBy(&core::ProjectSettings::showEditionName, &mainfrm::Check35),
    heldBy(&core::ProjectSettings::justRunMode, &mainfrm::Check39),
    heldBy(&core::ProjectSettings::updateIgnoresLicense, &mainfrm::Check36),
    heldBy(&core::ProjectSettings::runAppWhenFinished, &mainfrm::Check38),
    heldBy(&core::ProjectSettings::silentUpdate, &mainfrm::Check37),
    heldBy(&core::ProjectSettings::createRestorePoint, &mainfrm::Check41),
};

// The option buttons of lines 24 and 44, in the order the saver tests them.
template <class Value>
struct OptionControl {
  ControlOf<forms::OptionButton> control;
  Value value;
};
inline constexpr OptionControl<core::UninstallSettingsOption> kUninstallOptionControls[] = {
    {&mainfrm::Option1, core::UninstallSettingsOption::deleteAll},
    {&mainfrm::Option2, core::UninstallSettingsOption::deleteRegistry},
    {&mainfrm::Option3, core::UninstallSettingsOption::deleteNothing},
};
inline constexpr OptionControl<core::UpdateMode> kUpdateModeControls[] = {
    {&mainfrm::Option4, core::UpdateMode::standard},
    {&mainfrm::Option5, core::UpdateMode::instant},
};

// The check box that holds a number setting, as the table says.
ControlOf<forms::CheckBox> checkBoxOf(int core::ProjectSettings::*field);

// The settings record as the window's controls hold it; lines without a
// control keep the record's fixed values.
core::ProjectSettings settingsFromControls(mainfrm& window);
// Writes into the controls each setting they hold otherwise than the record, in line order,
// so each control's handlers carry the change on as the author's own would.
void changedSettingsToControls(mainfrm& window, const core::ProjectSettings& settings);

// The settings lines first to last, both included.
struct SettingLineRange {
  int first = 1;
  int last = core::kSettingsLineCount;
};

// Writes the record's lines of the range into the controls in line order, so
// each control's handlers run as the loader relies on; lines the front end
// does not read back, and an empty value for a field with a hint, leave their
// control.
void settingsToControls(mainfrm& window, const core::ProjectSettings& settings, SettingLineRange lines = {});

// The lists the front end keeps and the list box that holds each.
struct ListFileControl {
  const core::PackageList* list;
  ControlOf<forms::ListBox> control;
};
inline constexpr ListFileControl kListFileControls[] = {
    {&core::kFontsList, &mainfrm::List2},
    {&core::kFilesList, &mainfrm::List6},
    {&core::kFoldersList, &mainfrm::List7},
    {&core::kRegistryLocationsList, &mainfrm::List3},
    {&core::kAppDataLocationsList, &mainfrm::List4},
};
// The list of "dependencies.cfg", whose ticks are the system dependencies.
inline constexpr ControlOf<forms::ListBox> kDependenciesControl = &mainfrm::List1;

// A list file's lines as its list holds them; replacing clears the list first.
std::vector<std::string> listItems(mainfrm& window, std::string_view file);
void setListItems(mainfrm& window, std::string_view file, const std::vector<std::string>& items);
void addListItems(mainfrm& window, std::string_view file, const std::vector<std::string>& items);
// The list files' lists and the dependencies, emptied.
void clearProjectLists(mainfrm& window);
std::vector<core::Dependency> dependencies(mainfrm& window);
void setDependencies(mainfrm& window, const std::vector<core::Dependency>& dependencies);

// The text files and the multi-line text box that holds each.
struct TextFileControl {
  std::string_view file;
  ControlOf<forms::TextBox> control;
};
inline constexpr TextFileControl kTextFileControls[] = {
    {"intro.cfg", &mainfrm::Text11},          {"tips.cfg", &mainfrm::Text12},
    {"uninstallIntro.cfg", &mainfrm::Text17}, {"uninstallEnd.cfg", &mainfrm::Text18},
    {"slicense.txt", &mainfrm::Text19},
};
// The text of a text file's box; empty for a file no box holds.
std::string fileText(mainfrm& window, std::string_view file);
void setFileText(mainfrm& window, std::string_view file, const std::string& text);

}  // namespace frontend
