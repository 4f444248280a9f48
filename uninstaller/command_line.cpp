#include "uninstaller/command_line.h"

#include <algorithm>
#include <cctype>

#include "core/formats/uninstall_command.h"

namespace uninstaller {
namespace {

constexpr std::string_view kBlanks = " \t";

bool isBlank(char c) { return kBlanks.find(c) != std::string_view::npos; }

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::size_t switchesStart(std::string_view argument) {
  for (std::size_t at = argument.find('/'); at != std::string_view::npos; at = argument.find('/', at + 1)) {
    if (at == 0 || isBlank(argument[at - 1])) return at;
  }
  return std::string_view::npos;
}

constexpr char kNotASwitch[] =
    " is not a switch of uninstall.exe, which takes /quiet or /passive, and /report:\"file\"";

// Reads the switches one by one; the first that cannot be taken ends the reading with its reason.
class SwitchReader {
 public:
  SwitchReader(std::string_view text, UninstallCommand& command) : text_(text), command_(command) {}

  void read() {
    while (command_.refusal.empty()) {
      at_ = std::min(text_.find_first_not_of(kBlanks, at_), text_.size());
      if (at_ == text_.size()) return;
      readSwitch();
    }
  }

 private:
  void refuse(const std::string& reason) { command_.refusal = reason; }

  std::string_view restOfToken() const {
    const std::size_t end = std::min(text_.find_first_of(kBlanks, at_), text_.size());
    return text_.substr(at_, end - at_);
  }

  void readSwitch() {
    const std::string_view token = restOfToken();
    if (token.front() != '/') return refuse(std::string(token) + kNotASwitch);
    const std::size_t colon = token.find(':');
    const std::string name = lowerCase(token.substr(0, colon));
    if ((name == "/quiet" || name == "/passive") && colon == std::string_view::npos) {
      bool& given = name == "/quiet" ? command_.quiet : command_.passive;
      if (given) return refuse(name + " is given twice");
      given = true;
      // One run shows one thing: nothing, or its progress.
      if (command_.quiet && command_.passive) return refuse("/quiet and /passive are both given: a run takes one");
      at_ += token.size();
      return;
    }
    if (name == "/report" && colon != std::string_view::npos) {
      if (command_.reportFile) return refuse("/report: is given twice");
      at_ += colon + 1;
      return readReportFile();
    }
    return refuse(std::string(token) + kNotASwitch);
  }

  void readReportFile() {
    std::string file;
    if (at_ < text_.size() && text_[at_] == '"') {
      const std::size_t close = text_.find('"', at_ + 1);
      if (close == std::string_view::npos) return refuse("the file of /report: has no closing quote");
      file = text_.substr(at_ + 1, close - at_ - 1);
      at_ = close + 1;
      if (at_ < text_.size() && !isBlank(text_[at_]))
        return refuse("the file of /report: is followed by " + std::string(restOfToken()));
    } else {
      file = restOfToken();
      at_ += file.size();
      if (file.find('"') != std::string::npos) return refuse("the file of /report: holds a quote: " + file);
    }
    if (file.empty()) return refuse("/report: names no file");
    command_.reportFile = file;
  }

  std::string_view text_;
  UninstallCommand& command_;
  std::size_t at_ = 0;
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
  SwitchReader(std::string_view(whole).substr(start), command).read();
  // Without a person to see which name was read, a name without its "-" is refused, not cut.
  if (command.refusal.empty() && !command.argument.empty() && command.argument.front() != '-')
    command.refusal = command.argument + " names no application: the name follows a \"-\", as in -" + command.argument;
  return command;
}

}  // namespace uninstaller
