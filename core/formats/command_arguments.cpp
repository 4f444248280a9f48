#include "core/formats/command_arguments.h"

namespace core {
namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

// The C runtime's escape letter before a quote, in any argument.
constexpr char kEscape = '\\';

}  // namespace

std::vector<CommandArgument> commandArguments(std::string_view tail) {
  std::vector<CommandArgument> arguments;
  std::size_t at = 0;
  while (true) {
    while (at < tail.size() && blank(tail[at])) ++at;
    if (at == tail.size()) return arguments;
    const std::size_t start = at;
    std::string text;
    bool quoted = false;
    while (at < tail.size() && (quoted || !blank(tail[at]))) {
      std::size_t backslashes = 0;
      while (at < tail.size() && tail[at] == kEscape) ++backslashes, ++at;
      if (at < tail.size() && tail[at] == '"') {
        // A folder typed with its trailing backslash ("D:\Apps\") closes its quotes there, as
        // deployment scripts write it: the run stays letters rather than escaping the quote. An
        // even run is a list-passing tool's doubled one, which halves as the C runtime reads it.
        const bool closesArgument = quoted && (at + 1 == tail.size() || blank(tail[at + 1]));
        if (closesArgument && backslashes % 2 == 1) {
          // not a path join: `text.append(backslashes, kEscape)` the letters of an argument
          text.append(backslashes, kEscape);
          quoted = false;
          ++at;
          continue;
        }
        // not a path join: `text.append(backslashes / 2, kEscape)` half the run, the rest escapes
        text.append(backslashes / 2, kEscape);
        if (backslashes % 2 == 1) {
          text += '"';
        } else if (quoted && at + 1 < tail.size() && tail[at + 1] == '"') {
          text += '"';
          ++at;
        } else {
          quoted = !quoted;
        }
        ++at;
      } else {
        // not a path join: `text.append(backslashes, kEscape)` the letters of an argument
        text.append(backslashes, kEscape);
        if (backslashes == 0) text += tail[at++];
      }
    }
    arguments.push_back({std::string(tail.substr(start, at - start)), std::move(text)});
  }
}

std::string unquotedValue(std::string_view value) {
  const bool wrapped = value.size() >= 2 && value.front() == '"' && value.back() == '"' &&
                       value.substr(1, value.size() - 2).find('"') == std::string_view::npos;
  return std::string(wrapped ? value.substr(1, value.size() - 2) : value);
}

}  // namespace core
