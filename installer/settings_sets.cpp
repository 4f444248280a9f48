/*
 * Reads a REG set's lines into registry groups, turns binary data written as hexadecimal text into
 * bytes, and fills the install-location placeholders of string data from the install folder and
 * the main executable.
 */
#include "installer/settings_sets.h"

#include "core/formats/text_lines.h"
#include "core/services/path.h"

namespace installer {

namespace {

constexpr std::size_t kLinesPerSet = 4;
constexpr std::string_view kInstallLocation = "Application install location";
constexpr std::string_view kExecutableLocation = "Application executable location";

std::string lineAt(const std::vector<std::string>& lines, std::size_t index) {
  return index < lines.size() ? lines[index] : std::string();
}

void replaceAll(std::string& text, std::string_view what, const std::string& with) {
  // The next search starts past the inserted text, so a replacement that itself holds the
  // placeholder is not replaced again.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::vector<RegistryGroup> readRegistryGroups(std::string_view bytes) {
  // Reading stops at 404 lines, so text beyond the 101st group is never seen; six lines give two
  // groups, the second holding key and type with empty name and data.
  const std::vector<std::string> lines = core::readLines(bytes, kMaxRegistryGroups * kLinesPerSet).lines;
  std::vector<RegistryGroup> groups;
  for (std::size_t first = 0; first < lines.size(); first += kLinesPerSet)
    groups.push_back(
        {lineAt(lines, first), lineAt(lines, first + 1), lineAt(lines, first + 2), lineAt(lines, first + 3)});
  return groups;
}

std::string HexTextToBytes(std::string_view hexText) {
  std::string digits;
  for (char c : hexText)
    if (c != ' ') digits += c;
  std::string bytes;
  for (std::size_t first = 0; first < digits.size(); first += 2) {
    int value = 0;
    // Only spaces are removed; any other non-digit ends its pair: "4G" gives 0x04 and "G1" gives
    // 0x00, while a lone last digit counts alone.
    for (std::size_t i = first; i < first + 2 && i < digits.size(); ++i) {
      const int digit = hexDigit(digits[i]);
      if (digit < 0) break;
      value = value * 16 + digit;
    }
    bytes += static_cast<char>(value);
  }
  return bytes;
}

std::optional<std::string> applyPlaceholders(const std::string& data, const core::Path& installFolder,
                                             const std::string& mainExecutable) {
  std::string text = data;
  const std::string& folder = installFolder.text();
  // not a path join: `std::string(kInstallLocation) + "\\"` the placeholder as the data writes it
  if (text.find(std::string(kInstallLocation) + "\\") != std::string::npos) {
    replaceAll(text, kInstallLocation, folder);
  } else if (text.find(kExecutableLocation) != std::string::npos) {
    const auto program = installFolder.join(mainExecutable);
    if (!program) return std::nullopt;
    replaceAll(text, kExecutableLocation, "\"" + program->text() + "\"");
  }
  return text;
}

}  // namespace installer
