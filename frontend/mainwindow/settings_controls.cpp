/*
 * Moves a project's settings, list files, dependencies and text files between core records and the
 * main window's controls, driven by the tables in settings_controls.h. Settings go through the
 * kSettingControls tuple, which std::apply expands with a fold, so each entry keeps its own field
 * and control types. The two multi-choice settings go through the option-button tables instead.
 * Reading turns a hint text back into an empty string. Writing can be limited to the settings that
 * differ, or to a range of setting lines, and always runs in line order.
 */
#include "frontend/mainwindow/settings_controls.h"

#include <cstdlib>
#include <stdexcept>
#include <type_traits>

#include "forms/controls.h"

namespace frontend {
namespace {

// Check boxes are read as their int value; every other control kind is read as text.
int valueOf(forms::CheckBox& box) { return box.Value(); }
template <class Control>
std::string valueOf(Control& textHolder) {
  return textHolder.Text();
}

void show(forms::CheckBox& box, int value) { box.setValue(value); }
template <class Control>
void show(Control& textHolder, const std::string& value) {
  textHolder.setText(value);
}

// The setting as its control holds it: a hint shown in an empty box is read as the empty value.
template <class Held, class Control>
Held heldValue(mainfrm& window, const SettingControl<Held, Control>& entry) {
  Held value = valueOf(*(window.*entry.control));
  if constexpr (std::is_same_v<Held, std::string>) {
    // For example, Text26 showing "Arguments" reads as empty, while any other text is kept.
    if (!entry.hint.empty() && value == entry.hint) value.clear();
  }
  return value;
}

// Matches by address: the entry's member of settings must be the very object field refers to, so
// two fields of the same type are told apart. Entries of another type are dropped at compile time.
template <class Held, class Control, class Field, class Use>
void useIfHolds(const core::ProjectSettings& settings, const SettingControl<Held, Control>& entry, const Field& field,
                Use& use) {
  if constexpr (std::is_same_v<Held, Field>) {
    if (&(settings.*entry.field) == &field) use(entry);
  }
}

// Calls use(entry) with the table's entry for `field`, a field of `settings`;
// nothing when no control holds the field.
template <class Field, class Use>
void withEntryOf(const core::ProjectSettings& settings, const Field& field, Use&& use) {
  std::apply([&](const auto&... entry) { (useIfHolds(settings, entry, field, use), ...); }, kSettingControls);
}

template <class Value>
void readOption(mainfrm& window, const auto& table, Value& value) {
  for (const auto& option : table) {
    if ((window.*option.control)->Value()) {
      value = option.value;
      return;
    }
  }
}

template <class Value>
void showOption(mainfrm& window, const auto& table, Value value) {
  // Sets every button whose value matches and clears none here.
  for (const auto& option : table) {
    if (option.value == value) (window.*option.control)->setValue(true);
  }
}

}  // namespace

ControlOf<forms::CheckBox> checkBoxOf(int core::ProjectSettings::*field) {
  // Only addresses are used from this record: probe.*field finds the table entry for that member
  // pointer, whatever the values are.
  static const core::ProjectSettings probe;
  ControlOf<forms::CheckBox> box = nullptr;
  withEntryOf(probe, probe.*field, [&](const auto& entry) {
    // Only an entry whose control is a check box is taken; box stays null otherwise.
    if constexpr (std::is_same_v<decltype(entry.control), ControlOf<forms::CheckBox>>) box = entry.control;
  });
  // Only settings the table gives a check box are asked for.
  if (box == nullptr) std::abort();
  return box;
}

core::ProjectSettings settingsFromControls(mainfrm& window) {
  core::ProjectSettings settings;
  // Fields with no entry keep their default-constructed values.
  std::apply([&](const auto&... entry) { ((settings.*entry.field = heldValue(window, entry)), ...); },
             kSettingControls);
  readOption(window, kUninstallOptionControls, settings.uninstallSettingsOption);
  readOption(window, kUpdateModeControls, settings.updateMode);
  return settings;
}

void changedSettingsToControls(mainfrm& window, const core::ProjectSettings& settings) {
  std::apply(
      [&](const auto&... entry) {
        const auto write = [&](const auto& e) {
          // Read anew for each line: an earlier line's handlers may have changed this one.
          if (heldValue(window, e) != settings.*e.field) show(*(window.*e.control), settings.*e.field);
        };
        (write(entry), ...);
      },
      kSettingControls);
  // The whole record is read back after the table entries are written, so an option button is set
  // only where the window still differs.
  const core::ProjectSettings held = settingsFromControls(window);
  if (held.uninstallSettingsOption != settings.uninstallSettingsOption)
    showOption(window, kUninstallOptionControls, settings.uninstallSettingsOption);
  if (held.updateMode != settings.updateMode) showOption(window, kUpdateModeControls, settings.updateMode);
}

void settingsToControls(mainfrm& window, const core::ProjectSettings& settings, SettingLineRange lines) {
  core::forEachSetting(settings, [&](const core::SettingLine& line, const auto& field) {
    using Field = std::remove_cvref_t<decltype(field)>;
    if (line.editorRead == core::EditorRead::notRead || line.number < lines.first || line.number > lines.last) return;
    if constexpr (std::is_same_v<Field, core::UninstallSettingsOption>) {
      showOption(window, kUninstallOptionControls, field);
    } else if constexpr (std::is_same_v<Field, core::UpdateMode>) {
      showOption(window, kUpdateModeControls, field);
    } else {
      if constexpr (std::is_same_v<Field, std::string>) {
        // For a readUnlessEmpty line, an empty string leaves the control as it is, so a hint box
        // keeps its hint.
        if (line.editorRead == core::EditorRead::readUnlessEmpty && field.empty()) return;
      }
      withEntryOf(settings, field, [&](const auto& entry) { show(*(window.*entry.control), field); });
    }
  });
}

namespace {

forms::ListBox& listOf(mainfrm& window, std::string_view file) {
  for (const auto& entry : kListFileControls) {
    // Lists are found by file name; an unknown name throws std::logic_error.
    if (entry.list->file == file) return *(window.*entry.control);
  }
  throw std::logic_error("no list holds " + std::string(file));
}

}  // namespace

std::vector<std::string> listItems(mainfrm& window, std::string_view file) {
  auto& list = listOf(window, file);
  std::vector<std::string> items;
  // Items are copied in display order, starting at index 0.
  for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
  return items;
}

void setListItems(mainfrm& window, std::string_view file, const std::vector<std::string>& items) {
  // Clearing first makes this replace the list instead of appending to it.
  listOf(window, file).Clear();
  addListItems(window, file, items);
}

void addListItems(mainfrm& window, std::string_view file, const std::vector<std::string>& items) {
  auto& list = listOf(window, file);
  for (const auto& item : items) list.AddItem(item);
}

void clearProjectLists(mainfrm& window) {
  for (const auto& entry : kListFileControls) (window.*entry.control)->Clear();
  (window.*kDependenciesControl)->Clear();
}

std::vector<core::Dependency> dependencies(mainfrm& window) {
  auto& list = *(window.*kDependenciesControl);
  std::vector<core::Dependency> result;
  for (int i = 0; i < list.ListCount(); ++i) result.push_back(core::makeDependency(list.List(i), list.Selected(i)));
  return result;
}

void setDependencies(mainfrm& window, const std::vector<core::Dependency>& entries) {
  auto& list = *(window.*kDependenciesControl);
  list.Clear();
  for (const auto& entry : entries) {
    list.AddItem(entry.dependencyFile);
    // The front end takes any non-zero flag as a system dependency.
    const bool system = !entry.systemDependency.empty() && std::atoi(entry.systemDependency.c_str()) != 0;
    // The item just added is the last one, at ListCount() - 1.
    list.setSelected(list.ListCount() - 1, system);
  }
}

std::string fileText(mainfrm& window, std::string_view file) {
  for (const auto& entry : kTextFileControls) {
    if (entry.file == file) return (window.*entry.control)->Text();
  }
  return {};
}

void setFileText(mainfrm& window, std::string_view file, const std::string& text) {
  for (const auto& entry : kTextFileControls) {
    // A file name with no box changes nothing.
    if (entry.file == file) (window.*entry.control)->setText(text);
  }
}

}  // namespace frontend
