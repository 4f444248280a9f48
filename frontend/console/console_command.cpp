#include "frontend/console/console_command.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/formats/command_arguments.h"
#include "frontend/packaging/package_batch.h"

namespace frontend {
namespace {

ParsedCommand failure(std::string error) { return {.command = std::nullopt, .error = std::move(error)}; }

// The switch's name in lower case and the value after its colon, if any, out of the quotes a caller
// may have handed on as letters.
struct Switch {
  std::string name;
  std::optional<std::string> value;
};

Switch switchOf(std::string_view arg) {
  const std::size_t colon = arg.find(':');
  Switch parsed;
  for (const char c : arg.substr(0, colon))
    parsed.name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (colon != std::string_view::npos) parsed.value = core::unquotedValue(arg.substr(colon + 1));
  return parsed;
}

}  // namespace

ParsedCommand parseConsoleCommand(const std::vector<std::string>& args) {
  ConsoleCommand command;
  bool projectGiven = false;
  for (const std::string& arg : args) {
    if (!arg.starts_with('/')) {
      if (projectGiven) return failure("more than one project is named: \"" + arg + "\"");
      if (arg.empty()) return failure("the project is named by an empty text");
      command.project = arg;
      projectGiven = true;
      continue;
    }
    const Switch s = switchOf(arg);
    if (s.name == "/?" && !s.value) {
      command.usage = true;
    } else if (s.name == "/q" && !s.value) {
      command.quiet = true;
    } else if (s.name == "/level") {
      if (command.level) return failure("/level is given twice");
      if (!s.value || s.value->size() != 1 || !std::isdigit(static_cast<unsigned char>((*s.value)[0])))
        return failure("\"" + arg + "\": the level is one digit from 0 to 9, as in /level:9");
      command.level = (*s.value)[0] - '0';
    } else if (s.name == "/version") {
      if (command.version) return failure("/version is given twice");
      if (!s.value || s.value->empty())
        return failure("\"" + arg + "\": the version follows the colon, as in /version:1.2");
      command.version = *s.value;
    } else if (s.name == "/sign") {
      if (command.sign) return failure("/sign is given twice");
      if (!s.value || s.value->find(kSignedFile) == std::string::npos)
        return failure("\"" + arg + "\": the sign command names the file to sign as {file}, as in " +
                       "/sign:\"signtool sign /a {file}\"");
      // One line of a batch file: a line break would start a command of its own.
      if (std::any_of(s.value->begin(), s.value->end(), [](unsigned char c) { return c < 32; }))
        return failure("\"" + arg + "\": the sign command is one line");
      command.sign = *s.value;
    } else if (s.name == "/out") {
      if (command.out) return failure("/out is given twice");
      if (!s.value || s.value->empty())
        return failure("\"" + arg + "\": the folder follows the colon, as in /out:\"C:\\Builds\"");
      command.out = *s.value;
    } else {
      return failure("unknown switch \"" + arg + "\"");
    }
  }
  if (command.usage) return {.command = command, .error = {}};
  if (!projectGiven) return failure("no project is named");
  return {.command = command, .error = {}};
}

std::string consoleUsage() {
  return "Builds a saved Velmora project into its package, as Package it! does.\n"
         "\n"
         "brindlec.exe <project file or project folder> [/level:0-9] [/version:TEXT]\n"
         "             [/sign:\"COMMAND {file}\"] [/out:FOLDER] [/q]\n"
         "\n"
         "  /level:N       compression level, 0 (none) to 9 (highest); without it the\n"
         "                 package is compressed as Package it! compresses it\n"
         "  /version:TEXT  the application version for this build (and the package name's %version)\n"
         "  /sign:COMMAND  runs the command on install.exe and uninstall.exe before they are\n"
         "                 packed and on the package before it takes its name; {file} stands\n"
         "                 for the quoted full path of the file to sign\n"
         "  /out:FOLDER    writes the package into the folder (made if missing) instead of\n"
         "                 the project's compiled folder\n"
         "  /q             prints only refusals, failures and the package's path\n"
         "\n"
         "Prints one line per step and, last, the full path of the package.\n"
         "Exit codes: 0 built; 1 the command line or the project cannot be read;\n"
         "2 refused by Package it!'s checks (nothing saved or built); 3 the build failed\n"
         "(a sign command that ends with a code other than 0 fails it).\n";
}

}  // namespace frontend
