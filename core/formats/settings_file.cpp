/*
 * Turns the typed settings records into the 56-line settings file and back. forEachSetting walks
 * the fields in line order and hands each one to an overload of lineOf or readEditorLine, picked
 * by the field's type: text, int check-box state, or one of the two enum choices, whose words come
 * from the tables below. Formatting and the installer's reader cover every line. The editor's
 * reader skips notRead lines and lines the file lacks, so those fields keep whatever the caller's
 * record held.
 */
#include "core/formats/settings_file.h"

#include <span>
#include <type_traits>
#include <vector>

#include "core/formats/numbers.h"
#include "core/formats/text_lines.h"

namespace core {

namespace {

template <class Choice>
struct Word {
  Choice choice;
  std::string_view word;
};

// Each table holds only the selected options, so notSelected has no entry and no word.
constexpr Word<UninstallSettingsOption> kUninstallWords[] = {
    {UninstallSettingsOption::deleteAll, "FULLDEL"},
    {UninstallSettingsOption::deleteRegistry, "REGDEL"},
    {UninstallSettingsOption::deleteNothing, "NONE"},
};

constexpr Word<UpdateMode> kUpdateWords[] = {
    {UpdateMode::standard, "s"},
    {UpdateMode::instant, "i"},
};

// The argument's value is unused; only its enum type picks the table, which lets the template
// wordOf reach the right list.
std::span<const Word<UninstallSettingsOption>> wordsOf(UninstallSettingsOption) { return kUninstallWords; }
std::span<const Word<UpdateMode>> wordsOf(UpdateMode) { return kUpdateWords; }

template <class Choice>
std::string_view wordOf(Choice choice) {
  // A value with no entry, such as notSelected, falls through to the empty view, so its line is
  // written empty.
  for (const Word<Choice>& entry : wordsOf(choice))
    if (entry.choice == choice) return entry.word;
  return {};
}

std::string lineOf(const std::string& text) { return singleLine(text); }
std::string lineOf(int number) { return printedNumber(number); }
// An enum field is written as its word; the constraint keeps this template to enum types only.
template <class Choice>
requires std::is_enum_v<Choice> std::string lineOf(Choice choice) { return std::string(wordOf(choice)); }

template <class Record>
std::string formatRecord(const Record& settings) {
  std::vector<std::string> lines;
  // Every record has exactly kSettingsLineCount fields, one per line, so this reserves the final
  // size.
  lines.reserve(kSettingsLineCount);
  // The SettingLine is ignored: formatting writes all 56 lines, notRead ones included.
  forEachSetting(settings, [&](const SettingLine&, const auto& field) { lines.push_back(lineOf(field)); });
  return writeLines(lines);
}

void readEditorLine(const SettingLine& setting, const std::string& line, std::string& field) {
  // An empty line keeps the field's current value, for example the hint a text box shows while
  // empty.
  if (setting.editorRead == EditorRead::readUnlessEmpty && line.empty()) return;
  field = line;
}

void readEditorLine(const SettingLine& setting, const std::string& line, int& field) {
  // integerPart lines round by the integer part and all other number lines to the nearest state; a
  // line checkState rejects leaves the field unchanged.
  FlagRounding rounding =
      setting.editorRead == EditorRead::integerPart ? FlagRounding::integerPart : FlagRounding::nearest;
  if (std::optional<int> state = checkState(line, rounding)) field = *state;
}

// A known word selects its option; any other text leaves the field as it was.
template <class Choice>
requires std::is_enum_v<Choice>
void readEditorLine(const SettingLine&, const std::string& line, Choice& field) {
  // The match is exact and case-sensitive, so "fulldel" or "NONE " selects nothing.
  for (const Word<Choice>& entry : wordsOf(field))
    if (entry.word == line) field = entry.choice;
}

}  // namespace

std::string_view settingsWord(UninstallSettingsOption option) { return wordOf(option); }

std::string_view settingsWord(UpdateMode mode) { return wordOf(mode); }

std::string formatSettingsFile(const ProjectSettings& settings) { return formatRecord(settings); }

std::string formatSettingsFile(const InstallerSettings& settings) { return formatRecord(settings); }

int readSettingsForEditor(std::string_view bytes, ProjectSettings& settings) {
  // readLines gets the line limit; its cut count is what settingsLinesBroken checks.
  LinesRead read = readLines(bytes, kSettingsLineCount);
  forEachSetting(settings, [&](const SettingLine& setting, auto& field) {
    std::size_t index = static_cast<std::size_t>(setting.number - 1);
    if (setting.editorRead != EditorRead::notRead && index < read.lines.size())
      readEditorLine(setting, read.lines[index], field);
  });
  // The count lets the caller tell a file cut short from a whole one.
  return static_cast<int>(read.lines.size());
}

InstallerSettings readInstallerSettings(std::string_view bytes) {
  LinesRead read = readLines(bytes, kSettingsLineCount);
  InstallerSettings settings;
  // The lambda takes std::string& because every InstallerSettings field is text. editorRead is
  // ignored, so all 56 lines are taken, and fields start empty, so missing lines stay empty.
  forEachSetting(settings, [&](const SettingLine& setting, std::string& field) {
    std::size_t index = static_cast<std::size_t>(setting.number - 1);
    if (index < read.lines.size()) field = read.lines[index];
  });
  return settings;
}

// A nonzero cut means the bytes held lines past the 56th.
bool settingsLinesBroken(std::string_view bytes) { return readLines(bytes, kSettingsLineCount).cut != 0; }

}  // namespace core
