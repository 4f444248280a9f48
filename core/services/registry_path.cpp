/*
 * Splits and builds registry paths as plain text, with no system call. SplitRegistryPath first
 * shortens a leading long root name to its four-letter abbreviation inside the caller's string. It
 * then compares the upper-cased root part with the same kRoots table to find the predefined key
 * value. The other functions cut or join keys at backslashes and keep every name's spelling and
 * case.
 */
#include "core/services/registry_path.h"

#include <array>
#include <cctype>
#include <string_view>

namespace core {
namespace {

// One row of kRoots: both spellings of a root and the value SplitRegistryPath returns for it.
struct RootName {
  std::string_view abbreviation;
  std::string_view longName;
  std::uint32_t key;
};

constexpr std::array<RootName, 7> kRoots{{
    {"HKCU", "HKEY_CURRENT_USER", kCurrentUser},
    {"HKLM", "HKEY_LOCAL_MACHINE", kLocalMachine},
    {"HKCR", "HKEY_CLASSES_ROOT", kClassesRoot},
    {"HKUS", "HKEY_USERS", kUsers},
    {"HKPD", "HKEY_PERFORMANCE_DATA", kPerformanceData},
    {"HKDD", "HKEY_DYN_DATA", kDynData},
    {"HKCC", "HKEY_CURRENT_CONFIG", kCurrentConfig},
}};

std::string upperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

bool startsWithRootName(const std::string& path, std::string_view name) {
  // Only the path's first name.size() characters are upper-cased and compared, so "hkey_users\x"
  // matches, while a path shorter than the name never does.
  return path.size() >= name.size() && upperCase(std::string_view(path).substr(0, name.size())) == name;
}

}  // namespace

std::uint32_t SplitRegistryPath(std::string& path, std::string& subKey) {
  // Only the root element is renamed: a key further down may well be called HKEY_USERS.
  for (const RootName& root : kRoots) {
    if (startsWithRootName(path, root.longName)) {
      // "HKEY_LOCAL_MACHINE\Software" becomes "HKLM\Software" in the caller's string.
      path.replace(0, root.longName.size(), root.abbreviation);
      break;
    }
  }
  std::string rootText;
  const std::size_t slash = path.find('\\');
  if (slash != std::string::npos) {
    // With a backslash, the root is taken from the first four characters: "hklm\Software" gives
    // "HKLM" and the sub-key "Software".
    rootText = upperCase(std::string_view(path).substr(0, 4));
    subKey = path.substr(slash + 1);
  } else {
    // Without a backslash, the whole path must be the root, and the empty sub-key opens the root
    // itself.
    rootText = upperCase(path);
    subKey.clear();
  }
  for (const RootName& root : kRoots) {
    if (rootText == root.abbreviation) return root.key;
  }
  return kNoRegistryRoot;
}

std::string registryKeyBelow(std::string_view key, std::string_view name) {
  return std::string(key) + "\\" + std::string(name);
}

std::vector<std::string_view> registryKeyNames(std::string_view key) {
  std::vector<std::string_view> names;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = key.find('\\', start);
    names.push_back(key.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) return names;
    start = slash + 1;
  }
}

std::string_view withoutClosingBackslashes(std::string_view key) {
  while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
  return key;
}

std::optional<RegistryKeyParent> registryParentOf(std::string_view key) {
  const std::size_t last = key.rfind('\\');
  // "HKCU\Software\" has the parent "HKCU\Software" and an empty name, since only the last
  // backslash counts.
  if (last == std::string_view::npos) return std::nullopt;
  return RegistryKeyParent{std::string(key.substr(0, last)), std::string(key.substr(last + 1))};
}

}  // namespace core
