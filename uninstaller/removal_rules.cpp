#include "uninstaller/removal_rules.h"

#include <algorithm>
#include <array>

#include "core/formats/text_lines.h"
#include "core/services/registry_path.h"
#include "core/services/folder_guard.h"

namespace uninstaller {
namespace {

constexpr std::size_t kListLines = 51;
constexpr std::size_t kValueEntries = 101;
constexpr std::size_t kAppDataPathLength = 999;

bool sameLetters(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<AppDataFolder> appDataFolderFor(const std::string& line, const AppDataRoots& roots) {
  const std::array<std::pair<std::string_view, const std::string*>, 3> prefixes = {
      {{"ALL\\", &roots.all}, {"LOCAL\\", &roots.local}, {"ROAMING\\", &roots.roaming}}};
  for (const auto& [prefix, root] : prefixes) {
    if (line.rfind(prefix, 0) != 0) continue;
    const std::string rest = line.substr(prefix.size(), kAppDataPathLength);
    if (rest.empty() || root->empty()) return std::nullopt;
    return AppDataFolder{*root + rest, *root};
  }
  return std::nullopt;
}

std::vector<RegistryValueEntry> registryValueEntries(std::string_view bytes) {
  const auto lines = core::readLines(bytes, kValueEntries).lines;
  std::vector<RegistryValueEntry> entries;
  if (lines.empty() || trimmed(lines.front()) == core::emptyMarker) return entries;
  for (const std::string& line : lines) {
    const std::size_t bang = line.find('!');
    if (bang == std::string::npos) continue;
    entries.push_back({line.substr(0, bang), line.substr(bang + 1)});
  }
  return entries;
}

std::vector<std::string> removalListLines(std::string_view bytes) { return core::readLines(bytes, kListLines).lines; }

bool isRemovableRegistryKey(const std::string& registryPath) {
  std::string path = registryPath;
  std::string subKey;
  const std::uint32_t root = core::SplitRegistryPath(path, subKey);
  if (root == 0) return false;
  while (!subKey.empty() && subKey.back() == '\\') subKey.pop_back();
  if (subKey.empty()) return false;
  std::vector<std::string_view> names = core::backslashSeparated(subKey);
  if (std::any_of(names.begin(), names.end(), [](std::string_view name) { return name.empty(); })) return false;
  // Below HKEY_USERS each user's hive begins one name further down.
  if (root == core::kUsers) {
    names.erase(names.begin());
    if (names.empty()) return false;
  }
  if (names.size() >= 2 && sameLetters(names[0], "Software") && sameLetters(names[1], "Wow6432Node")) {
    names.erase(names.begin() + 1);
  }
  constexpr std::array<std::array<std::string_view, 4>, 8> kVital = {{
      {"Software"},
      {"Software", "Classes"},
      {"Software", "Microsoft"},
      {"Software", "Microsoft", "Windows"},
      {"Software", "Microsoft", "Windows", "CurrentVersion"},
      {"SYSTEM"},
      {"SYSTEM", "CurrentControlSet"},
      {"SYSTEM", "CurrentControlSet", "Services"},
  }};
  return std::none_of(kVital.begin(), kVital.end(), [&](const auto& vital) {
    const auto length = static_cast<std::size_t>(
        std::count_if(vital.begin(), vital.end(), [](std::string_view name) { return !name.empty(); }));
    return length == names.size() && std::equal(names.begin(), names.end(), vital.begin(), sameLetters);
  });
}

bool isSingleRegistryName(const std::string& name) { return !name.empty() && name.find('\\') == std::string::npos; }

std::optional<std::string> publisherFolderOf(const std::string& installFolder, const std::string& publisherFolderName) {
  if (publisherFolderName.empty() || publisherFolderName == core::emptyMarker) return std::nullopt;
  std::string folder = installFolder;
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  const std::size_t slash = folder.rfind('\\');
  if (slash == std::string::npos) return std::nullopt;
  const std::string parent = folder.substr(0, slash);
  const std::size_t parentSlash = parent.rfind('\\');
  if (parentSlash == std::string::npos) return std::nullopt;
  if (!sameLetters(std::string_view(parent).substr(parentSlash + 1), publisherFolderName)) return std::nullopt;
  return parent;
}

bool isShortcutFile(const std::string& path) {
  return path.size() > 4 && sameLetters(std::string_view(path).substr(path.size() - 4), ".lnk");
}

}  // namespace uninstaller
