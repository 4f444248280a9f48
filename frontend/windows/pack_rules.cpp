#include "frontend/windows/pack_rules.h"

#include <array>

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
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part == "." || part == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

LocationVerdict checkPackLocation(std::string_view location) {
  if (isPrefix(location)) return LocationVerdict::RootFolder;
  const bool fullPath = location.size() >= 3 && location.substr(1, 2) == ":\\";
  if (!startsWithPrefix(location) && !fullPath) return LocationVerdict::WrongForm;
  if (hasDotComponent(location)) return LocationVerdict::RootFolder;
  return LocationVerdict::Accepted;
}

RemoveBox removeBoxFor(std::string_view location) {
  if (location.find(kInstallFolder) != std::string_view::npos) return {true, true};
  for (auto prefix : kSystemPrefixes)
    if (location == prefix) return {false, false};
  for (auto prefix : kSystemPrefixes)
    if (location.find(prefix) != std::string_view::npos) return {false, true};
  return {false, false};
}

std::string oneLine(std::string_view text) {
  std::string line;
  for (char c : text)
    if (c != '\r' && c != '\n') line += c;
  return line;
}

}  // namespace frontend
