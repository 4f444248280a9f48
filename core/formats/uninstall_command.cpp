/*
 * Encodes an application name as a quoted "-name" argument, decodes it back, and builds the stored
 * uninstall command. Each "%", "!", "*" or double quote in the name becomes "*" plus two uppercase
 * hexadecimal digits. The decoder accepts only that form, so a raw quote or a broken mark inside
 * rejects the argument.
 */
#include "core/formats/uninstall_command.h"

namespace core {
namespace {

constexpr char kMark = '*';
constexpr std::string_view kMarked = "%!*\"";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";
// What cmd or the program's own start reads apart from a path left bare.
constexpr std::string_view kReadApart = " \t\"&|<>^()%!,;=";

// Uppercase digits come from their position in kHexDigits and lowercase a to f by range, so "*2f"
// also decodes; anything else gives -1.
int hexValue(char c) {
  const std::size_t upper = kHexDigits.find(c);
  if (upper != std::string_view::npos) return static_cast<int>(upper);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string uninstallNameArgument(std::string_view appName) {
  std::string argument = "\"-";
  for (char c : appName) {
    if (kMarked.find(c) == std::string_view::npos) {
      argument += c;
      continue;
    }
    // "%" is 0x25: high nibble 2 and low nibble 5 give "*25".
    const auto code = static_cast<unsigned char>(c);
    argument += kMark;
    argument += kHexDigits[code >> 4];
    argument += kHexDigits[code & 15];
  }
  return argument + "\"";
}

std::optional<std::string> nameArgumentOf(std::string_view quotedArgument) {
  if (quotedArgument.size() < 3 || !quotedArgument.starts_with("\"-") || !quotedArgument.ends_with('"'))
    return std::nullopt;
  const std::string_view inside = quotedArgument.substr(1, quotedArgument.size() - 2);
  std::string argument;
  for (std::size_t at = 0; at < inside.size(); ++at) {
    const char c = inside[at];
    if (c == '"') return std::nullopt;
    if (c != kMark) {
      argument += c;
      continue;
    }
    // A mark needs two characters after it, since at + 2 < size guards inside[at + 2]. "-100*2" is
    // refused, as is a mark followed by a non-hex character.
    const int high = at + 2 < inside.size() ? hexValue(inside[at + 1]) : -1;
    const int low = high < 0 ? -1 : hexValue(inside[at + 2]);
    if (low < 0) return std::nullopt;
    argument += static_cast<char>(high * 16 + low);
    at += 2;
  }
  return argument;
}

std::string uninstallCommandLine(const Path& uninstaller, std::string_view appName) {
  const std::string& program = uninstaller.text();
  // A path with none of kReadApart's characters stays bare, while a blank in "Program Files" or
  // any other listed character makes it quoted.
  const bool bare = program.find_first_of(kReadApart) == std::string::npos;
  return (bare ? program : "\"" + program + "\"") + " " + uninstallNameArgument(appName);
}

}  // namespace core
