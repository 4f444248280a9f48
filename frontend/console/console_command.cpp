/*
 * Turns the program's arguments into a ConsoleCommand and builds the usage text, both from the one
 * kSwitches table. parseConsoleCommand reads the arguments in order. Whatever core::typedSwitch
 * does not take as a switch is the project. Each switch is found by name in the table and passed
 * with its value to take, which checks it and stores it. The first refusal ends the parse, so a
 * ParsedCommand holds either a command or one reason.
 */
#include "frontend/console/console_command.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string_view>

#include "core/formats/command_arguments.h"
#include "frontend/packaging/package_batch.h"

namespace frontend {
namespace {

ParsedCommand failure(std::string error) { return {.command = std::nullopt, .error = std::move(error)}; }

// In the order the usage lists them; "/?" is the usage's own and not listed in it.
constexpr std::array<ConsoleSwitchRow, 6> kSwitches{{
    {.key = ConsoleSwitch::level,
     .name = "level",
     .takesValue = true,
     .form = "/level:N",
     .meaning = "compression level, 0 (none) to 9 (highest); without it the\n"
                "package is compressed as Package it! compresses it"},
    {.key = ConsoleSwitch::version,
     .name = "version",
     .takesValue = true,
     .form = "/version:TEXT",
     .meaning = "the application version for this build (and the package name's %version)"},
    {.key = ConsoleSwitch::sign,
     .name = "sign",
     .takesValue = true,
     .form = "/sign:COMMAND",
     .meaning = "runs the command on install.exe and uninstall.exe before they are\n"
                "packed and on the package before it takes its name; {file} stands\n"
                "for the quoted full path of the file to sign"},
    {.key = ConsoleSwitch::out,
     .name = "out",
     .takesValue = true,
     .form = "/out:FOLDER",
     .meaning = "writes the package into the folder (made if missing) instead of\n"
                "the project's compiled folder"},
    {.key = ConsoleSwitch::quiet,
     .name = "q",
     .form = "/q",
     .meaning = "prints only refusals, failures and the package's path"},
    {.key = ConsoleSwitch::usage, .name = "?", .form = "/?", .meaning = "prints the usage and builds nothing"},
}};

// "  /level:N       compression level, ...": the form, then the meaning's lines under each other.
std::string usageLines(const ConsoleSwitchRow& row) {
  constexpr std::size_t kMeaningColumn = 17;
  std::string lines = "  " + std::string(row.form);
  // Pads the form to column 17 but always leaves at least two blanks: "  /level:N" (10 letters) is
  // padded to 17, while a 16-letter form would be padded to 18.
  lines.resize(std::max(kMeaningColumn, lines.size() + 2), ' ');
  // Each '\n' in the meaning starts a new line indented to column 17, so every line of the meaning
  // starts at the same column.
  for (const char c : row.meaning) lines += c == '\n' ? "\n" + std::string(kMeaningColumn, ' ') : std::string(1, c);
  return lines + "\n";
}

// Takes the switch's value into the command; why it cannot, or nothing.
std::optional<std::string> take(ConsoleCommand& command, ConsoleSwitch key, const std::string& arg,
                                const std::optional<std::string>& value) {
  const std::string given = "\"" + arg + "\": ";
  switch (key) {
    case ConsoleSwitch::usage:
      command.usage = true;
      return std::nullopt;
    case ConsoleSwitch::quiet:
      command.quiet = true;
      return std::nullopt;
    case ConsoleSwitch::level:
      // Exactly one decimal digit, so "/level:12" and "/level:" are both refused; subtracting '0'
      // then turns '7' into 7.
      if (!value || value->size() != 1 || !std::isdigit(static_cast<unsigned char>((*value)[0])))
        return given + "the level is one digit from 0 to 9, as in /level:9";
      command.level = (*value)[0] - '0';
      return std::nullopt;
    case ConsoleSwitch::version:
      if (!value || value->empty()) return given + "the version follows the colon, as in /version:1.2";
      command.version = *value;
      return std::nullopt;
    case ConsoleSwitch::sign:
      // A command without kSignedFile has no place for the file to sign, so it is refused before
      // it is stored.
      if (!value || value->find(kSignedFile) == std::string::npos)
        return given + "the sign command names the file to sign as {file}, as in /sign:\"signtool sign /a {file}\"";
      // One line of a batch file: a line break would start a command of its own.
      if (std::any_of(value->begin(), value->end(), [](unsigned char c) { return c < 32; }))
        return given + "the sign command is one line";
      command.sign = *value;
      return std::nullopt;
    case ConsoleSwitch::out:
      if (!value || value->empty()) return given + "the folder follows the colon, as in /out:\"C:\\Builds\"";
      command.out = *value;
      return std::nullopt;
  }
  // Reached only for a key outside the enum's values, which stores and refuses nothing.
  return std::nullopt;
}

}  // namespace

ParsedCommand parseConsoleCommand(const std::vector<std::string>& args) {
  ConsoleCommand command;
  bool projectGiven = false;
  std::set<ConsoleSwitch> valuesGiven;
  for (const std::string& arg : args) {
    const std::optional<core::TypedSwitch> typed = core::typedSwitch(arg);
    // A bare argument names the project; a second one or an empty one ends the parse.
    if (!typed) {
      if (projectGiven) return failure("more than one project is named: \"" + arg + "\"");
      if (arg.empty()) return failure("the project is named by an empty text");
      command.project = arg;
      projectGiven = true;
      continue;
    }
    const ConsoleSwitchRow* row = core::findSwitch(kSwitches, typed->name);
    // A flag given a value, as in "/q:1", is refused as unknown, the same as a name the table
    // lacks.
    if (!row || (!row->takesValue && typed->value)) return failure("unknown switch \"" + arg + "\"");
    // A flag given again changes nothing; of two values, which one was meant is not ours to guess.
    if (row->takesValue && !valuesGiven.insert(row->key).second)
      return failure(core::slashName(*row) + " is given twice");
    // A switch written without a value passes nullopt, which every value-taking case in take
    // refuses.
    const std::optional<std::string> value =
        typed->value ? std::optional<std::string>(core::unquotedValue(*typed->value)) : std::nullopt;
    if (std::optional<std::string> refusal = take(command, row->key, arg, value)) return failure(std::move(*refusal));
  }
  // Every argument has already been checked, so "/? /x" still fails on "/x"; "/?" alone needs no
  // project.
  if (command.usage) return {.command = command, .error = {}};
  if (!projectGiven) return failure("no project is named");
  return {.command = command, .error = {}};
}

std::span<const ConsoleSwitchRow> consoleSwitchTable() { return kSwitches; }

std::string consoleUsage() {
  std::string usage =
      "Builds a saved Velmora project into its package, as Package it! does.\n"
      "\n"
      "brindlec.exe <project file or project folder> [/level:0-9] [/version:TEXT]\n"
      "             [/sign:\"COMMAND {file}\"] [/out:FOLDER] [/q]\n"
      "\n";
  for (const ConsoleSwitchRow& row : kSwitches)
    if (row.key != ConsoleSwitch::usage) usage += usageLines(row);
  return usage +
         "\n"
         "Prints one line per step and, last, the full path of the package.\n"
         "Exit codes: 0 built; 1 the command line or the project cannot be read;\n"
         "2 refused by Package it!'s checks (nothing saved or built); 3 the build failed\n"
         "(a sign command that ends with a code other than 0 fails it).\n";
}

}  // namespace frontend
