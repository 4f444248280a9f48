#include "uninstaller/command_line.h"

#include <algorithm>
#include <array>
#include <set>

#include "core/formats/command_arguments.h"
#include "core/formats/uninstall_command.h"

namespace uninstaller {
namespace {

constexpr std::string_view kBlanks = " \t";

bool isBlank(char c) { return kBlanks.find(c) != std::string_view::npos; }

// A switch starts the argument or follows a blank, itself or the quote a caller put around it.
std::size_t switchesStart(std::string_view argument) {
  for (std::size_t at = argument.find('/'); at != std::string_view::npos; at = argument.find('/', at + 1)) {
    const std::size_t before = at > 0 && argument[at - 1] == '"' ? at - 1 : at;
    if (before == 0 || isBlank(argument[before - 1])) return before;
  }
  return std::string_view::npos;
}

constexpr std::array<UninstallSwitchRow, 3> kSwitches{{
    {.key = UninstallSwitch::quiet,
     .name = "quiet",
     .chooses = kQuietRun,
     .form = "/quiet",
     .meaning = "no window and no message box"},
    {.key = UninstallSwitch::passive,
     .name = "passive",
     .chooses = kPassiveRun,
     .form = "/passive",
     .meaning = "the same removal as `/quiet`, with the same switches, answers, report and exit codes, showing "
                "only its progress; it ends by itself"},
    {.key = UninstallSwitch::report,
     .name = "report",
     .takesValue = true,
     .form = "/report:\"file\"",
     .meaning = "with any run, pages included: writes to the file what was removed, what stays and why, and why the "
                "run ended"},
}};

// " is not a switch of uninstall.exe, which takes /quiet or /passive, and /report:"file"".
std::string notASwitchText() {
  std::string text =
      " is not a switch of uninstall.exe, which takes " + core::choosersOf(kSwitches, core::kAnyRun, " or ");
  for (const UninstallSwitchRow& row : kSwitches)
    if (!row.chooses) text += ", and " + std::string(row.form);
  return text;
}

// A switch written as typed is read as it stands; one written as a caller that passes its arguments
// as a list writes it (quoted whole, or its quotes escaped) is read as the C runtime reads it.
std::string switchText(const core::CommandArgument& argument) {
  // not a path join: `argument.given.find("\\\"")` an escaped quote, in a switch
  const bool escaped = argument.given.starts_with('"') || argument.given.find("\\\"") != std::string::npos;
  return escaped ? argument.text : argument.given;
}

// Reads the switches one by one; the first that cannot be taken ends the reading with its reason.
class SwitchReader {
 public:
  explicit SwitchReader(UninstallCommand& command) : command_(command) {}

  void read(std::string_view switches) {
    for (const core::CommandArgument& argument : core::commandArguments(switches)) {
      readSwitch(switchText(argument));
      if (!command_.refusal.empty()) return;
    }
  }

 private:
  void refuse(const std::string& reason) { command_.refusal = reason; }

  void readSwitch(const std::string& token) {
    const std::optional<core::TypedSwitch> typed = core::typedSwitch(token);
    const UninstallSwitchRow* row = typed ? core::findSwitch(kSwitches, typed->name) : nullptr;
    if (!row || row->takesValue != typed->value.has_value()) return refuse(token + notASwitchText());
    if (!given_.insert(row->key).second)
      return refuse(core::slashName(*row) + (row->takesValue ? ":" : "") + " is given twice");
    switch (row->key) {
      case UninstallSwitch::quiet:
        command_.quiet = true;
        break;
      case UninstallSwitch::passive:
        command_.passive = true;
        break;
      case UninstallSwitch::report:
        return readReportFile(*typed->value);
    }
    // One run shows one thing: nothing, or its progress.
    if (row->chooses && ++runsChosen_ > 1)
      return refuse(core::choosersOf(kSwitches, core::kAnyRun, " and ") + " are both given: a run takes one");
  }

  void readReportFile(std::string_view value) {
    if (value.starts_with('"')) {
      const std::size_t close = value.find('"', 1);
      if (close == std::string_view::npos) return refuse("the file of /report: has no closing quote");
      if (close + 1 < value.size())
        return refuse("the file of /report: is followed by " + std::string(value.substr(close + 1)));
    } else if (value.find('"') != std::string_view::npos) {
      return refuse("the file of /report: holds a quote: " + std::string(value));
    }
    const std::string file = core::unquotedValue(value);
    if (file.empty()) return refuse("/report: names no file");
    command_.reportFile = file;
  }

  UninstallCommand& command_;
  std::set<UninstallSwitch> given_;
  int runsChosen_ = 0;  // the switches read that choose the run
};

// The name's argument in the quoted form the uninstall entry stores, or the text as it stands.
std::string nameArgument(std::string_view argument) {
  const std::size_t end = argument.find_last_not_of(kBlanks);
  const std::optional<std::string> quoted =
      end == std::string_view::npos ? std::nullopt : core::nameArgumentOf(argument.substr(0, end + 1));
  return quoted ? *quoted : std::string(argument);
}

}  // namespace

std::string uninstallArgument(std::string_view commandLine) {
  std::size_t end = 0;
  if (!commandLine.empty() && commandLine.front() == '"') {
    const std::size_t quote = commandLine.find('"', 1);
    end = quote == std::string_view::npos ? commandLine.size() : quote + 1;
  } else {
    end = std::min(commandLine.find_first_of(kBlanks), commandLine.size());
  }
  const std::size_t start = commandLine.find_first_not_of(kBlanks, end);
  return start == std::string_view::npos ? std::string() : std::string(commandLine.substr(start));
}

std::span<const UninstallSwitchRow> uninstallSwitchTable() { return kSwitches; }

std::string argumentAppNameOf(const std::string& argument) { return argument.empty() ? argument : argument.substr(1); }

UninstallCommand parseUninstallCommand(std::string_view commandLine) {
  const std::string whole = uninstallArgument(commandLine);
  const std::size_t start = switchesStart(whole);
  UninstallCommand command;
  if (start == std::string::npos) {
    command.argument = nameArgument(whole);
    return command;
  }
  command.switchesGiven = true;
  const std::size_t nameEnd = whole.find_last_not_of(kBlanks, start == 0 ? 0 : start - 1);
  command.argument =
      start == 0 || nameEnd == std::string::npos ? std::string() : nameArgument(whole.substr(0, nameEnd + 1));
  SwitchReader(command).read(std::string_view(whole).substr(start));
  // Without a person to see which name was read, a name without its "-" is refused, not cut.
  if (command.refusal.empty() && !command.argument.empty() && command.argument.front() != '-')
    command.refusal = command.argument + " names no application: the name follows a \"-\", as in -" + command.argument;
  return command;
}

}  // namespace uninstaller
