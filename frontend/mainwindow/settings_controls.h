// The one table between a project's records and the main window's controls:
// which control holds each line of "mainsettings.cfg", each list file and each
// text file. The window turns its controls into the records through it and
// back; no other code addresses the window's controls by name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/formats/project_files.h"
#include "core/formats/settings_file.h"
#include "frontend/project/project_record.h"

namespace forms {
class Form;
}

namespace frontend {

// A settings line held by one text box, combo box or check box. A text box
// that shows a hint while empty names it: its hint is read as an empty value.
struct SettingControl {
  int line;
  std::string_view control;
  std::string_view hint = {};
};

// Every line with a control of its own, in line order; lines 24 and 44 are
// held by option buttons (below), the others have no control.
const std::vector<SettingControl>& settingControls();

// The option buttons of lines 24 and 44, in the order the saver tests them.
struct UninstallOptionControl {
  std::string_view control;
  core::UninstallSettingsOption option;
};
struct UpdateModeControl {
  std::string_view control;
  core::UpdateMode mode;
};
const std::vector<UninstallOptionControl>& uninstallOptionControls();
const std::vector<UpdateModeControl>& updateModeControls();

// The settings record as the window's controls hold it; lines without a
// control keep the record's fixed values.
core::ProjectSettings settingsFromControls(forms::Form& window);
// The settings lines first to last, both included.
struct SettingLineRange {
  int first = 1;
  int last = core::kSettingsLineCount;
};

// Writes the record's lines of the range into the controls in line order, so
// each control's handlers run as the loader relies on; lines the front end
// does not read back, and an empty value for a field with a hint, leave their
// control.
void settingsToControls(forms::Form& window, const core::ProjectSettings& settings, SettingLineRange lines = {});

// The list files and the list that holds each.
struct ListFileControl {
  std::string_view file;
  std::string_view control;
};
const std::vector<ListFileControl>& listFileControls();
// The list of "dependencies.cfg", whose ticks are the system dependencies.
inline constexpr std::string_view kDependenciesControl = "List1";

// A list file's lines as its list holds them; replacing clears the list first.
std::vector<std::string> listItems(forms::Form& window, std::string_view file);
void setListItems(forms::Form& window, std::string_view file, const std::vector<std::string>& items);
void addListItems(forms::Form& window, std::string_view file, const std::vector<std::string>& items);
// The list files' lists and the dependencies, emptied.
void clearProjectLists(forms::Form& window);
std::vector<core::Dependency> dependencies(forms::Form& window);
void setDependencies(forms::Form& window, const std::vector<core::Dependency>& dependencies);

// The text files and the multi-line text box that holds each.
struct TextFileControl {
  std::string_view file;
  std::string_view control;
};
const std::vector<TextFileControl>& textFileControls();
// The text of a text file's box; empty for a file no box holds.
std::string fileText(forms::Form& window, std::string_view file);
void setFileText(forms::Form& window, std::string_view file, const std::string& text);

}  // namespace frontend
