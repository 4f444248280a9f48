#include "frontend/mainwindow/settings_controls.h"

#include <cstdlib>
#include <stdexcept>
#include <type_traits>

#include "forms/controls.h"
#include "forms/form.h"

namespace frontend {
namespace {

forms::Control& named(forms::Form& window, std::string_view name) {
  forms::Control* control = window.controlByName(name);
  if (control == nullptr) throw std::logic_error("the main window has no control " + std::string(name));
  return *control;
}

std::string textOf(forms::Control& control) {
  if (auto* text = dynamic_cast<forms::TextBox*>(&control)) return text->Text();
  return dynamic_cast<forms::ComboBox&>(control).Text();
}

void setTextOf(forms::Control& control, const std::string& value) {
  if (auto* text = dynamic_cast<forms::TextBox*>(&control)) {
    text->setText(value);
  } else {
    dynamic_cast<forms::ComboBox&>(control).setText(value);
  }
}

const SettingControl* controlOfLine(int line) {
  for (const auto& entry : settingControls()) {
    if (entry.line == line) return &entry;
  }
  return nullptr;
}

}  // namespace

const std::vector<SettingControl>& settingControls() {
  static const std::vector<SettingControl> table = {
      {1, "Text1"},
      {2, "Text9"},
      {3, "Check3"},
      {4, "Check2"},
      {6, "Text7", "Shortcuts tooltip"},
      {7, "Check4"},
      {8, "Check5"},
      {9, "Text6"},
      {10, "Text20"},
      {11, "Check9"},
      {12, "Check10"},
      {13, "Text21"},
      {14, "Check13"},
      {15, "Check12"},
      {16, "Text16"},
      {17, "Check6"},
      {18, "Combo5"},
      {19, "Combo4"},
      {20, "Check20"},
      {21, "Check21"},
      {22, "Text22"},
      {23, "Text23"},
      {25, "Check24"},
      {26, "Text27"},
      {27, "Check27"},
      {28, "Check28"},
      {29, "Check29"},
      {30, "Text26", "Arguments"},
      {31, "Check30"},
      {32, "Text14", "Support link"},
      {33, "Text28", "Help link"},
      {34, "Text29", "Update info link"},
      {35, "Text8"},
      {36, "Text31", "Shortcuts arguments"},
      {37, "Check33"},
      {38, "Check19"},
      {39, "Check22"},
      {40, "Text33"},
      {41, "Check35"},
      {42, "Check39"},
      {45, "Check36"},
      {46, "Check38"},
      {47, "Check37"},
      {48, "Check41"},
  };
  return table;
}

const std::vector<UninstallOptionControl>& uninstallOptionControls() {
  using enum core::UninstallSettingsOption;
  static const std::vector<UninstallOptionControl> table = {
      {"Option1", deleteAll}, {"Option2", deleteRegistry}, {"Option3", deleteNothing}};
  return table;
}

const std::vector<UpdateModeControl>& updateModeControls() {
  using enum core::UpdateMode;
  static const std::vector<UpdateModeControl> table = {{"Option4", standard}, {"Option5", instant}};
  return table;
}

core::ProjectSettings settingsFromControls(forms::Form& window) {
  core::ProjectSettings settings;
  core::forEachSetting(settings, [&](const core::SettingLine& line, auto& field) {
    using Field = std::remove_reference_t<decltype(field)>;
    if constexpr (std::is_same_v<Field, core::UninstallSettingsOption>) {
      for (const auto& option : uninstallOptionControls()) {
        if (window.control<forms::OptionButton>(option.control).Value()) {
          field = option.option;
          break;
        }
      }
    } else if constexpr (std::is_same_v<Field, core::UpdateMode>) {
      for (const auto& mode : updateModeControls()) {
        if (window.control<forms::OptionButton>(mode.control).Value()) {
          field = mode.mode;
          break;
        }
      }
    } else if (const SettingControl* entry = controlOfLine(line.number)) {
      forms::Control& control = named(window, entry->control);
      if constexpr (std::is_same_v<Field, int>) {
        field = dynamic_cast<forms::CheckBox&>(control).Value();
      } else {
        field = textOf(control);
        if (!entry->hint.empty() && field == entry->hint) field.clear();
      }
    }
  });
  return settings;
}

void settingsToControls(forms::Form& window, const core::ProjectSettings& settings, SettingLineRange lines) {
  core::forEachSetting(settings, [&](const core::SettingLine& line, const auto& field) {
    using Field = std::remove_cvref_t<decltype(field)>;
    if (line.editorRead == core::EditorRead::notRead || line.number < lines.first || line.number > lines.last) return;
    if constexpr (std::is_same_v<Field, core::UninstallSettingsOption>) {
      for (const auto& option : uninstallOptionControls()) {
        if (option.option == field) window.control<forms::OptionButton>(option.control).setValue(true);
      }
    } else if constexpr (std::is_same_v<Field, core::UpdateMode>) {
      for (const auto& mode : updateModeControls()) {
        if (mode.mode == field) window.control<forms::OptionButton>(mode.control).setValue(true);
      }
    } else if (const SettingControl* entry = controlOfLine(line.number)) {
      forms::Control& control = named(window, entry->control);
      if constexpr (std::is_same_v<Field, int>) {
        dynamic_cast<forms::CheckBox&>(control).setValue(field);
      } else {
        if (line.editorRead == core::EditorRead::readUnlessEmpty && field.empty()) return;
        setTextOf(control, field);
      }
    }
  });
}

const std::vector<ListFileControl>& listFileControls() {
  static const std::vector<ListFileControl> table = {
      {"fonts.cfg", "List2"},
      {"files.cfg", "List6"},
      {"folders.cfg", "List7"},
      {"registrylocations.cfg", "List3"},
      {"appdatalocations.cfg", "List4"},
  };
  return table;
}

namespace {

forms::ListBox& listOf(forms::Form& window, std::string_view file) {
  for (const auto& entry : listFileControls()) {
    if (entry.file == file) return window.control<forms::ListBox>(entry.control);
  }
  throw std::logic_error("no list holds " + std::string(file));
}

}  // namespace

std::vector<std::string> listItems(forms::Form& window, std::string_view file) {
  auto& list = listOf(window, file);
  std::vector<std::string> items;
  for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
  return items;
}

void setListItems(forms::Form& window, std::string_view file, const std::vector<std::string>& items) {
  listOf(window, file).Clear();
  addListItems(window, file, items);
}

void addListItems(forms::Form& window, std::string_view file, const std::vector<std::string>& items) {
  auto& list = listOf(window, file);
  for (const auto& item : items) list.AddItem(item);
}

void clearProjectLists(forms::Form& window) {
  for (const auto& entry : listFileControls()) window.control<forms::ListBox>(entry.control).Clear();
  window.control<forms::ListBox>(kDependenciesControl).Clear();
}

std::vector<core::Dependency> dependencies(forms::Form& window) {
  auto& list = window.control<forms::ListBox>(kDependenciesControl);
  std::vector<core::Dependency> result;
  for (int i = 0; i < list.ListCount(); ++i) result.push_back(core::makeDependency(list.List(i), list.Selected(i)));
  return result;
}

void setDependencies(forms::Form& window, const std::vector<core::Dependency>& entries) {
  auto& list = window.control<forms::ListBox>(kDependenciesControl);
  list.Clear();
  for (const auto& entry : entries) {
    list.AddItem(entry.dependencyFile);
    // The front end takes any non-zero flag as a system dependency.
    const bool system = !entry.systemDependency.empty() && std::atoi(entry.systemDependency.c_str()) != 0;
    list.setSelected(list.ListCount() - 1, system);
  }
}

const std::vector<TextFileControl>& textFileControls() {
  static const std::vector<TextFileControl> table = {
      {"intro.cfg", "Text11"},        {"tips.cfg", "Text12"},     {"uninstallIntro.cfg", "Text17"},
      {"uninstallEnd.cfg", "Text18"}, {"slicense.txt", "Text19"},
  };
  return table;
}

std::string fileText(forms::Form& window, std::string_view file) {
  for (const auto& entry : textFileControls()) {
    if (entry.file == file) return window.control<forms::TextBox>(entry.control).Text();
  }
  return {};
}

void setFileText(forms::Form& window, std::string_view file, const std::string& text) {
  for (const auto& entry : textFileControls()) {
    if (entry.file == file) window.control<forms::TextBox>(entry.control).setText(text);
  }
}

}  // namespace frontend
