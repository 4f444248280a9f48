// Files and folders held in memory by their exact paths, with every change
// recorded in order and the failures a test names: the one stand-in for the
// file-system port.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/services/file_system.h"

namespace velmora::test {

class RecordingFileSystem : public core::FileSystem {
 public:
  std::map<std::string, std::string> files;
  std::set<std::string> folders;       // without a trailing backslash
  std::set<std::string> failCopiesTo;  // copies and moves to these targets fail
  std::set<std::string> failFoldersAt, failWritesTo;
  std::set<std::string> locked;  // held open by another program: they stay, and cannot be read
  // "copy a -> b", "move a -> b", "delete a", "mkdir a", "write a"
  std::vector<std::string> log;
  mutable std::vector<std::string> reads;  // every file read, in order

  // A missing or locked file fails as Windows reports it.
  core::FileRead readFile(const std::string& path) const override {
    reads.push_back(path);
    if (locked.count(path) != 0)
      return {std::nullopt, 32, "The process cannot access the file because it is being used by another process."};
    const auto found = files.find(path);
    if (found == files.end()) return {std::nullopt, 2, "The system cannot find the file specified."};
    return {found->second, 0, {}};
  }
  bool writeFile(const std::string& path, const std::string& bytes) override {
    log.push_back("write " + path);
    if (failWritesTo.count(path) != 0) return false;
    files[path] = bytes;
    return true;
  }
  bool fileExists(const std::string& path) const override { return files.count(path) != 0; }
  bool folderExists(const std::string& path) const override {
    const std::string p = withoutTrailingBackslash(path);
    return folders.count(p) != 0 || files.count(p) != 0;
  }
  bool createFolder(const std::string& path) override {
    log.push_back("mkdir " + path);
    const std::string p = withoutTrailingBackslash(path);
    if (failFoldersAt.count(p) != 0) return false;
    folders.insert(p);
    return true;
  }
  bool copyFile(const std::string& from, const std::string& to) override {
    log.push_back("copy " + from + " -> " + to);
    if (failCopiesTo.count(to) != 0 || files.count(from) == 0) return false;
    files[to] = files[from];
    return true;
  }
  bool moveFile(const std::string& from, const std::string& to) override {
    log.push_back("move " + from + " -> " + to);
    if (failCopiesTo.count(to) != 0 || files.count(from) == 0) return false;
    files[to] = files[from];
    files.erase(from);
    return true;
  }
  bool deleteFile(const std::string& path) override {
    log.push_back("delete " + path);
    if (locked.count(path) != 0) return false;
    files.erase(path);
    return true;
  }

  // The log's entries that begin with this word ("delete"), without it.
  std::vector<std::string> logged(const std::string& word) const {
    std::vector<std::string> found;
    for (const std::string& entry : log)
      if (entry.rfind(word + " ", 0) == 0) found.push_back(entry.substr(word.size() + 1));
    return found;
  }

 private:
  static std::string withoutTrailingBackslash(std::string path) {
    if (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
  }
};

}  // namespace velmora::test
