#include "uninstaller/command_line.h"

#include <algorithm>

namespace uninstaller {
namespace {

constexpr std::string_view kBlanks = " \t";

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

}  // namespace uninstaller
