/*
 * Checks pack location strings and picks the state of the remove boxes for a location. A location
 * is either rooted at the install folder token or one of six system folder names, each ending in a
 * backslash, or a full drive path.
 */
#include "frontend/windows/pack_rules.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/services/file_names.h"

namespace frontend {
namespace {

constexpr std::string_view kInstallFolder = "<>\\";
constexpr std::array<std::string_view, 6> kSystemPrefixes = {"Program Files\\",
                                                             "Allusers ApplicationData\\",
                                                             "User Local ApplicationData\\",
                                                             "User ApplicationData (Roaming)\\",
                                                             "User MyDocuments\\",
                                                             "Themes\\"};

bool isPrefix(std::string_view location) {
  if (location == kInstallFolder) return true;
  for (auto prefix : kSystemPrefixes)
    if (location == prefix) return true;
  return false;
}

bool startsWithPrefix(std::string_view location) {
  if (location.starts_with(kInstallFolder)) return true;
  for (auto prefix : kSystemPrefixes)
    if (location.starts_with(prefix)) return true;
  return false;
}

bool hasDotComponent(std::string_view path) {
  const std::vector<std::string_view> names = core::pathNames(path);
  return std::any_of(names.begin(), names.end(), [](std::string_view name) { return name == "." || name == ".."; });
}

}  // namespace

LocationVerdict checkPackLocation(std::string_view location) {
  // A bare root, such as "Themes\", is refused as a root folder.
  if (isPrefix(location)) return LocationVerdict::RootFolder;
  // The second and third characters must be ":\". For example, "C:\x" passes, while "C:" is too
  // short to check.
  const bool fullPath = location.size() >= 3 && location.substr(1, 2) == ":\\";
  if (!startsWithPrefix(location) && !fullPath) return LocationVerdict::WrongForm;
  // Any "." or ".." name, as in "<>\..\x", gets the same verdict as a bare root.
  if (hasDotComponent(location)) return LocationVerdict::RootFolder;
  return LocationVerdict::Accepted;
}

// The order matters. The install token anywhere gives both flags, an exact system root gives
// neither, and a location containing a system root gives only the second.
RemoveBox removeBoxFor(std::string_view location) {
  // not a path join: `location.find(kInstallFolder)` a pack location's root token
  if (location.find(kInstallFolder) != std::string_view::npos) return {true, true};
  for (auto prefix : kSystemPrefixes)
    if (location == prefix) return {false, false};
  for (auto prefix : kSystemPrefixes)
    if (location.find(prefix) != std::string_view::npos) return {false, true};
  return {false, false};
}

// Line breaks are dropped, not replaced, so "a\r\nb" becomes "ab".
std::string oneLine(std::string_view text) {
  std::string line;
  for (char c : text)
    if (c != '\r' && c != '\n') line += c;
  return line;
}

}  // namespace frontend
