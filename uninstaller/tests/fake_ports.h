// Recording stand-ins for the removal's file, registry and program ports.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/recording_file_system.h"
#include "uninstaller/removal_ports.h"

namespace uninstaller::test {

// The recording file system with the removal's own operations on the same files and folders;
// every deletion and folder removal is recorded.
class FakeFiles final : public velmora::test::RecordingFileSystem, public RemovalFiles {
 public:
  std::set<std::string> links;
  std::vector<std::string> deleted;

  core::FileChange deleteFileAt(const core::Path& path) override {
    const core::FileChange gone = RecordingFileSystem::deleteFileAt(path);
    if (gone) deleted.push_back(path.text());
    return gone;
  }
  bool exists(const core::Path& path) override { return fileExists(path) || folderExists(path); }
  bool isFolder(const core::Path& path) override { return folders.count(path.text()) > 0; }
  bool isLink(const core::Path& path) override { return links.count(path.text()) > 0; }
  // A link planted in the tree goes alone; what it leads to is no entry of the tree.
  core::FileChange removeLink(const core::Path& path) override {
    if (links.erase(path.text()) == 0) return {false, 2, "not a link"};
    files.erase(path.text());
    folders.erase(path.text());
    deleted.push_back(path.text());
    return {true, 0, {}};
  }
  std::optional<std::string> readStart(const core::Path& file, std::size_t bytes) override {
    const auto read = readFile(file).bytes;
    if (!read) return std::nullopt;
    return read->substr(0, bytes);
  }
  std::vector<std::string> entries(const core::Path& path) override {
    const std::string& folder = path.text();
    std::set<std::string> names;
    for (const auto& path : allPaths()) {
      if (path.rfind(folder + "\\", 0) != 0) continue;
      const std::string rest = path.substr(folder.size() + 1);
      names.insert(rest.substr(0, rest.find('\\')));
    }
    return {names.begin(), names.end()};
  }
  core::FileChange clearReadOnly(const core::Path&) override { return {true, 0, {}}; }
  core::FileChange removeEmptyFolderAt(const core::Path& path) override {
    const core::FileChange gone = RecordingFileSystem::removeEmptyFolderAt(path);
    if (gone) deleted.push_back(path.text());
    return gone;
  }
  core::FolderRemoval removeFolderAt(const core::Path& path, const std::vector<core::Path>& kept) override {
    deleted.push_back(path.text() + "\\*");
    return RecordingFileSystem::removeFolderAt(path, kept);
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

  [[nodiscard]] bool keyExists(const std::string& registryPath) override { return keys.count(registryPath) > 0; }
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
  // Keys, and "key!value" names, whose deletion fails with that error; they stay.
  std::map<std::string, unsigned long> refused;

  core::FileChange deleteKey(const std::string& registryPath) override { return deletion(registryPath); }
  core::FileChange deleteValue(const std::string& registryPath, const std::string& valueName) override {
    return deletion(registryPath + "!" + valueName);
  }

 private:
  core::FileChange deletion(const std::string& name) {
    const auto refusal = refused.find(name);
    if (refusal != refused.end()) return {false, refusal->second, "refused"};
    deleted.push_back(name);
    return {true, 0, {}};
  }
};

// The system's programs the removal would start, recorded by their tool and parameters, or the
// batch file's full path; each starts and ends at once.
class RecordedPrograms final : public OutsidePrograms {
 public:
  std::vector<std::string> ran;
  core::ShellAndWaitResult runToolAndWait(core::FixedName tool, const std::string& parameters) override {
    ran.push_back(std::string(tool.text()) + " " + parameters);
    return {core::WaitStatus::Ended, 0};
  }
  bool startTool(core::FixedName tool, const std::string&) override {
    ran.push_back("start " + std::string(tool.text()));
    return true;
  }
  bool startBatch(const core::Path& batchFile) override {
    ran.push_back("batch " + batchFile.text());
    return true;
  }
};

}  // namespace uninstaller::test
