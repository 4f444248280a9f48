/*
 * Name and path checks built from a few shared helpers. pathNames splits a path at either
 * separator. depthAfter walks those names and tracks the depth. The path tests build on each
 * other: staysInsideBase, then isEntryInside, then isFolderInside, then isFileInside. Letter case
 * is folded for ASCII only.
 */
#include "core/services/file_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace core {
namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool dotsAndBlanksOnly(std::string_view name) { return name.find_first_not_of(". ") == std::string_view::npos; }

// The depth below the start after walking the components; nothing when a step
// climbs above the start or a name could be trimmed into a climbing one.
std::optional<int> depthAfter(std::string_view path) {
  // Example: "a\..\.." goes 1, then 0, then -1, so it yields nothing. "a\b\.." ends at depth 1.
  int depth = 0;
  for (std::string_view name : pathNames(path)) {
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (--depth < 0) return std::nullopt;
      continue;
    }
    if (dotsAndBlanksOnly(name)) return std::nullopt;
    ++depth;
  }
  return depth;
}

bool hasDrive(std::string_view path) { return path.size() >= 2 && path[1] == ':'; }

// Windows takes the superscript digits of Latin-1 as port numbers; they are one byte in the
// Western ANSI code page and two where the code page is UTF-8.
bool isPortNumber(std::string_view rest) {
  constexpr std::array<std::string_view, 6> kSuperscripts = {"\xB9",     "\xB2",     "\xB3",
                                                             "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};
  // Only one digit counts: "COM10" leaves "10" and is no device, while "COM0" is one.
  if (rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9') return true;
  return std::find(kSuperscripts.begin(), kSuperscripts.end(), rest) != kSuperscripts.end();
}

}  // namespace

bool endsWithIgnoringCase(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() && equalsIgnoringCase(text.substr(text.size() - ending.size()), ending);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // Only A–Z are folded; every other byte, including non-ASCII letters, must match exactly.
  const auto folded = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return folded(x) == folded(y); });
}

bool isPlacingName(std::string_view name) {
  const std::string_view prefix = kPlacingPrefix, suffix = ".tmp";
  // The prefix and suffix take 7 characters, so a name of 8 to 11 characters leaves 1 to 4 digits.
  // "vlm1A2B.tmp" has 11 and leaves "1A2B".
  if (name.size() <= prefix.size() + suffix.size() || name.size() > prefix.size() + 4 + suffix.size()) return false;
  const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  // Comparing the prefix-length head with endsWithIgnoringCase is a case-insensitive equality
  // test.
  return endsWithIgnoringCase(name.substr(0, prefix.size()), prefix) && endsWithIgnoringCase(name, suffix) &&
         std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::vector<std::string_view> pathNames(std::string_view path) {
  std::vector<std::string_view> names;
  std::size_t start = 0;
  // The loop also runs at i == size so the last name is emitted. Leading, doubled or trailing
  // separators yield empty names: "\a\" gives "", "a", "".
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && !isSeparator(path[i])) continue;
    names.push_back(path.substr(start, i - start));
    start = i + 1;
  }
  return names;
}

bool isForbiddenInName(char c) {
  return static_cast<unsigned char>(c) < 32 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
}

bool isDeviceName(std::string_view name) {
  // The base is the text before the first dot, with trailing blanks trimmed and letters
  // uppercased: "com1 .txt" becomes "COM1". An empty remainder, as in plain "COM", is no port.
  std::string base(name.substr(0, name.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (char& c : base)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || base == "CONIN$" || base == "CONOUT$")
    return true;
  return (base.starts_with("COM") || base.starts_with("LPT")) && isPortNumber(std::string_view(base).substr(3));
}

bool isPlainName(std::string_view name) {
  // The length limit is checked on bytes, so a multibyte name reaches it with fewer characters.
  if (name.size() > kMaxNameLength || dotsAndBlanksOnly(name) || isDeviceName(name)) return false;
  return std::none_of(name.begin(), name.end(), isForbiddenInName);
}

bool isApplicationName(std::string_view name) {
  return isPlainName(name) && !name.starts_with(' ') && !name.ends_with(' ');
}

std::string folderNameOf(std::string_view name) {
  // A name of dots and blanks only, such as "...", gives the empty string.
  const std::size_t kept = name.find_last_not_of(". ");
  return std::string(kept == std::string_view::npos ? std::string_view() : name.substr(0, kept + 1));
}

bool staysInsideBase(std::string_view entry) {
  if (!entry.empty() && isSeparator(entry.front())) return false;  // rooted, or a UNC or device path
  // This also rejects a drive-relative path such as "C:foo".
  if (hasDrive(entry)) return false;
  return depthAfter(entry).has_value();
}

bool isEntryInside(std::string_view entry) {
  if (!staysInsideBase(entry)) return false;
  for (std::string_view name : pathNames(entry))
    if (!name.empty() && name != "." && name != ".." && !isPlainName(name)) return false;
  return true;
}

// A depth of at least one rejects "." and "a\..". isEntryInside has already ensured depthAfter has
// a value, so value_or never applies.
bool isFolderInside(std::string_view path) { return isEntryInside(path) && depthAfter(path).value_or(0) >= 1; }

// Depth one or more guarantees at least one name, so path is not empty here. A trailing separator
// marks a folder: "Road Data\" fails.
bool isFileInside(std::string_view path) { return isFolderInside(path) && !isSeparator(path.back()); }

}  // namespace core
