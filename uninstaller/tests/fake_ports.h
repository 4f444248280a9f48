// Recording stand-ins for the removal's file and registry ports, for the portable tests.
#pragma once

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/recording_file_system.h"
#include "uninstaller/removal_ports.h"

namespace uninstaller::test {

// The recording file system with the removal's own operations on the same files and folders;
// every deletion is recorded.
class FakeFiles final : public velmora::test::RecordingFileSystem, public RemovalFiles {
 public:
  std::set<std::string> links;
  std::vector<std::string> deleted;

  core::FileChange deleteFile(const std::string& path) override {
    const core::FileChange gone = RecordingFileSystem::deleteFile(path);
    if (gone) deleted.push_back(path);
    return gone;
  }
  bool exists(const std::string& path) override { return fileExists(path) || folderExists(path); }
  bool isLink(const std::string& path) override { return links.count(path) > 0; }
  std::vector<std::string> entries(const std::string& folder) override {
    std::set<std::string> names;
    for (const auto& path : allPaths()) {
      if (path.rfind(folder + "\\", 0) != 0) continue;
      const std::string rest = path.substr(folder.size() + 1);
      names.insert(rest.substr(0, rest.find('\\')));
    }
    return {names.begin(), names.end()};
  }
  void clearReadOnly(const std::string&) override {}
  void removeEmptyFolder(const std::string& path) override {
    if (!entries(path).empty()) return;
    folders.erase(path);
    deleted.push_back(path);
  }
  void removeFolderTree(const std::string& path, const std::vector<std::string>& kept) override {
    // As the disk compares names: letter case and a trailing backslash aside.
    const auto key = [](std::string path) {
      while (!path.empty() && path.back() == '\\') path.pop_back();
      std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
      return path;
    };
    const auto isKept = [&](const std::string& entry) {
      return std::any_of(kept.begin(), kept.end(), [&](const std::string& folder) {
        return key(entry) == key(folder) || key(entry).rfind(key(folder) + "\\", 0) == 0;
      });
    };
    std::erase_if(files, [&](const auto& f) {
      return f.first.rfind(path + "\\", 0) == 0 && locked.count(f.first) == 0 && !isKept(f.first);
    });
    // A folder goes unless a file that stays lies below it.
    const auto holdsAFile = [&](const std::string& folder) {
      return std::any_of(files.begin(), files.end(),
                         [&](const auto& f) { return f.first.rfind(folder + "\\", 0) == 0; });
    };
    std::erase_if(folders, [&](const auto& f) { return f.rfind(path + "\\", 0) == 0 && !holdsAFile(f) && !isKept(f); });
    if (!holdsAFile(path)) folders.erase(path);
    deleted.push_back(path + "\\*");
  }

 private:
  std::vector<std::string> allPaths() const {
    std::vector<std::string> paths(folders.begin(), folders.end());
    for (const auto& f : files) paths.push_back(f.first);
    return paths;
  }
};

// Keys by their path as written, with their string values ("" the default one).
class FakeRegistry final : public RemovalRegistry {
 public:
  std::vector<std::string> deleted;
  std::map<std::string, std::map<std::string, std::string>> keys;

  bool keyExists(const std::string& registryPath) override { return keys.count(registryPath) > 0; }
  std::optional<std::string> stringValue(const std::string& registryPath, const std::string& valueName) override {
    const auto key = keys.find(registryPath);
    if (key == keys.end() || key->second.count(valueName) == 0) return std::nullopt;
    return key->second.at(valueName);
  }
  std::vector<std::string> subkeys(const std::string& registryPath) override {
    std::vector<std::string> names;
    for (const auto& [path, values] : keys) {
      if (path.rfind(registryPath + "\\", 0) != 0) continue;
      const std::string rest = path.substr(registryPath.size() + 1);
      if (rest.find('\\') == std::string::npos) names.push_back(rest);
    }
    return names;
  }
  void deleteKey(const std::string& registryPath) override { deleted.push_back(registryPath); }
  void deleteValue(const std::string& registryPath, const std::string& valueName) override {
    deleted.push_back(registryPath + "!" + valueName);
  }
};

}  // namespace uninstaller::test
