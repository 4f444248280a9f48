// Recording stand-ins for the removal's file and registry ports, for the portable tests.
#pragma once

#include <algorithm>
#include <map>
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
  void removeFolderTree(const std::string& path) override {
    std::erase_if(files,
                  [&](const auto& f) { return f.first.rfind(path + "\\", 0) == 0 && locked.count(f.first) == 0; });
    // A folder goes unless a file that stays lies below it.
    const auto holdsAFile = [&](const std::string& folder) {
      return std::any_of(files.begin(), files.end(),
                         [&](const auto& f) { return f.first.rfind(folder + "\\", 0) == 0; });
    };
    std::erase_if(folders, [&](const auto& f) { return f.rfind(path + "\\", 0) == 0 && !holdsAFile(f); });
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

class FakeRegistry final : public RemovalRegistry {
 public:
  std::vector<std::string> deleted;
  void deleteKey(const std::string& registryPath) override { deleted.push_back(registryPath); }
  void deleteValue(const std::string& registryPath, const std::string& valueName) override {
    deleted.push_back(registryPath + "!" + valueName);
  }
};

}  // namespace uninstaller::test
