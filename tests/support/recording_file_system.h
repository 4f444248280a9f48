// Files and folders held in memory by the texts of their paths, with every change
// recorded in order and the failures a test names: the one stand-in for the
// file-system port.
#pragma once

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/services/file_system.h"
#include "core/services/folder_text.h"

namespace velmora::test {

class RecordingFileSystem : public core::FileSystem {
 public:
  std::map<std::string, std::string> files;
  std::set<std::string> folders;       // hidden ones too
  std::set<std::string> failCopiesTo;  // copies and moves to these targets fail
  std::set<std::string> failFoldersAt, failWritesTo;
  std::set<std::string> locked;  // held open by another program: they stay, and cannot be read
  // Hidden files: there, but unseen by the existence tests; nothing new is made over them. Hidden
  // folders are in folders too, and only a listing leaves them out.
  std::set<std::string> hidden;
  // "copy a -> b", "copy-new a -> b", "move a -> b", "rename a -> b", "delete a", "mkdir a", "rmdir a",
  // "rmdir-empty a", "write a", "replace a", "write-new a", "hide a"
  std::vector<std::string> log;
  mutable std::vector<std::string> reads;   // every file read, in order
  mutable std::vector<std::string> listed;  // every folder listed, in order

  // A missing or locked file fails as Windows reports it.
  core::FileRead readFileAt(const core::Path& file) const override {
    const std::string& path = file.text();
    reads.push_back(path);
    if (locked.count(path) != 0) return {std::nullopt, 32, kInUse};
    const auto found = files.find(path);
    if (found == files.end()) return {std::nullopt, 2, kNotFound};
    return {found->second, 0, {}};
  }
  core::FileChange writeFileAt(const core::Path& file, const std::string& bytes) override {
    return overwrite("write", file, bytes);
  }
  // Whole or not at all, as the disk's does it.
  core::FileChange replaceFileAt(const core::Path& file, const std::string& bytes) override {
    return overwrite("replace", file, bytes);
  }
  core::FileChange writeNewFileAt(const core::Path& file, const std::string& bytes) override {
    const std::string& path = file.text();
    log.push_back("write-new " + path);
    if (files.count(path) != 0 || hidden.count(path) != 0) return {false, 80, "The file exists."};
    if (failWritesTo.count(path) != 0) return denied();
    files[path] = bytes;
    return done();
  }
  bool fileExistsAt(const core::Path& path) const override { return files.count(path.text()) != 0; }
  bool anyFileExistsAt(const core::Path& path) const override {
    return files.count(path.text()) != 0 || (hidden.count(path.text()) != 0 && folders.count(path.text()) == 0);
  }
  bool folderExistsAt(const core::Path& path) const override {
    return folders.count(path.text()) != 0 || files.count(path.text()) != 0;
  }
  // The entries right below the folder by name, hidden ones left out, as a directory search lists them.
  void listFolderAt(const core::Path& folder,
                    const std::function<bool(const core::ListedEntry&)>& visit) const override {
    const std::string prefix = core::closedFolderText(folder.text());
    listed.push_back(folder.text());
    const auto child = [&](const std::string& path) {
      return path.rfind(prefix, 0) == 0 && path.find('\\', prefix.size()) == std::string::npos &&
             hidden.count(path) == 0;
    };
    std::map<std::string, core::ListedEntry> entries;
    for (const auto& [path, bytes] : files)
      if (child(path)) entries[path] = {path.substr(prefix.size()), false, bytes.size()};
    for (const std::string& path : folders)
      if (child(path)) entries[path] = {path.substr(prefix.size()), true, 0};
    for (const auto& [path, entry] : entries)
      if (!visit(entry)) return;
  }
  core::FileChange createFolderAt(const core::Path& path) override {
    const std::string& p = path.text();
    log.push_back("mkdir " + p);
    if (failFoldersAt.count(p) != 0) return denied();
    if (folderExists(path) || hidden.count(p) != 0) return alreadyThere();
    folders.insert(p);
    return done();
  }
  core::FileChange copyFileAt(const core::Path& from, const core::Path& to) override {
    log.push_back("copy " + from.text() + " -> " + to.text());
    return copy(from.text(), to.text());
  }
  core::FileChange copyNewFileAt(const core::Path& from, const core::Path& to) override {
    log.push_back("copy-new " + from.text() + " -> " + to.text());
    if (files.count(to.text()) != 0 || hidden.count(to.text()) != 0) return {false, 80, "The file exists."};
    return copy(from.text(), to.text());
  }
  core::FileChange moveFileAt(const core::Path& from, const core::Path& to) override {
    log.push_back("move " + from.text() + " -> " + to.text());
    const core::FileChange moved = copy(from.text(), to.text());
    if (moved) files.erase(from.text());
    return moved;
  }
  // The folder and everything under it take the new name.
  core::FileChange renameFolderAt(const core::Path& fromPath, const core::Path& toPath) override {
    const std::string& from = fromPath.text();
    const std::string& to = toPath.text();
    log.push_back("rename " + from + " -> " + to);
    if (folders.count(from) == 0) return {false, 3, "The system cannot find the path specified."};
    if (folderExists(toPath) || hidden.count(to) != 0) return alreadyThere();
    const auto renamed = [&](const std::string& path) { return to + path.substr(from.size()); };
    for (const std::string& folder : std::set<std::string>(folders))
      if (folder == from || folder.rfind(from + "\\", 0) == 0) {
        folders.erase(folder);
        folders.insert(renamed(folder));
      }
    for (const auto& [path, bytes] : std::map<std::string, std::string>(files))
      if (path.rfind(from + "\\", 0) == 0) {
        files.erase(path);
        files[renamed(path)] = bytes;
      }
    return done();
  }
  core::FileChange deleteFileAt(const core::Path& file) override {
    const std::string& path = file.text();
    log.push_back("delete " + path);
    if (locked.count(path) != 0) return {false, 32, kInUse};
    files.erase(path);
    return done();
  }

  // A hidden file keeps no bytes here (see hidden).
  core::FileChange setHiddenAndSystemAt(const core::Path& file) override {
    const std::string& path = file.text();
    log.push_back("hide " + path);
    if (files.erase(path) == 0 && folders.count(path) == 0 && hidden.count(path) == 0) return {false, 2, kNotFound};
    hidden.insert(path);
    return done();
  }

  // Everything under the folder goes but locked files and the folders kept, which keep the folders
  // that hold them. Kept folders are compared as the disk compares names: letter case aside.
  core::FolderRemoval removeFolderAt(const core::Path& path, const std::vector<core::Path>& kept) override {
    const std::string& folder = path.text();
    log.push_back("rmdir " + folder);
    if (files.count(folder) != 0) return {notAFolder(), {{path, notAFolder()}}};
    const auto within = [&](const std::string& entry) { return entry.rfind(folder + "\\", 0) == 0; };
    const auto isKept = [&](const std::string& entry) {
      return std::any_of(kept.begin(), kept.end(), [&](const core::Path& keptFolder) {
        const std::string key = lowerCase(keptFolder.text());
        return lowerCase(entry) == key || lowerCase(entry).rfind(key + "\\", 0) == 0;
      });
    };
    core::FolderRemoval outcome{done()};
    for (const auto& [file, bytes] : std::map<std::string, std::string>(files)) {
      if (!within(file) || isKept(file)) continue;
      if (locked.count(file) != 0) {
        if (outcome.change) outcome.change = {false, 32, kInUse};
        outcome.stayed.emplace_back(*core::Path::from(file), core::FileChange{false, 32, kInUse});
        continue;
      }
      files.erase(file);
    }
    std::erase_if(hidden, [&](const std::string& entry) { return within(entry) && !isKept(entry); });
    const auto holdsWhatStays = [&](const std::string& left) {
      const auto below = [&](const std::string& entry) { return entry.rfind(left + "\\", 0) == 0; };
      return std::any_of(files.begin(), files.end(), [&](const auto& file) { return below(file.first); }) ||
             std::any_of(hidden.begin(), hidden.end(), below) ||
             std::any_of(folders.begin(), folders.end(),
                         [&](const std::string& other) { return below(other) && isKept(other); });
    };
    for (const std::string& left : std::set<std::string>(folders))
      if ((left == folder || within(left)) && !isKept(left) && !holdsWhatStays(left)) folders.erase(left);
    if (outcome.change && folders.count(folder) != 0) outcome.change = notEmpty();
    return outcome;
  }
  // Nothing of that name counts as removed; hidden entries hold a folder as any other.
  core::FileChange removeEmptyFolderAt(const core::Path& path) override {
    const std::string& folder = path.text();
    log.push_back("rmdir-empty " + folder);
    if (files.count(folder) != 0) return notAFolder();
    const auto within = [&](const std::string& entry) { return entry.rfind(folder + "\\", 0) == 0; };
    if (std::any_of(files.begin(), files.end(), [&](const auto& file) { return within(file.first); }) ||
        std::any_of(folders.begin(), folders.end(), within) || std::any_of(hidden.begin(), hidden.end(), within))
      return notEmpty();
    folders.erase(folder);
    return done();
  }

  // The log's entries that begin with this word ("delete"), without it.
  std::vector<std::string> logged(const std::string& word) const {
    std::vector<std::string> found;
    for (const std::string& entry : log)
      if (entry.rfind(word + " ", 0) == 0) found.push_back(entry.substr(word.size() + 1));
    return found;
  }

 private:
  core::FileChange overwrite(const char* word, const core::Path& file, const std::string& bytes) {
    const std::string& path = file.text();
    log.push_back(word + (" " + path));
    if (failWritesTo.count(path) != 0) return denied();
    files[path] = bytes;
    return done();
  }
  static constexpr const char* kNotFound = "The system cannot find the file specified.";
  static constexpr const char* kInUse =
      "The process cannot access the file because it is being used by another process.";

  static core::FileChange done() { return {true, 0, {}}; }
  static core::FileChange notAFolder() { return {false, 267, "The directory name is invalid."}; }
  static core::FileChange notEmpty() { return {false, 145, "The directory is not empty."}; }
  static core::FileChange alreadyThere() {
    return {false, core::kAlreadyExists, "Cannot create a file when that file already exists."};
  }
  // Failures the test arranged come back as Windows reports a refused change.
  static core::FileChange denied() { return {false, 5, "Access is denied."}; }

  core::FileChange copy(const std::string& from, const std::string& to) {
    if (failCopiesTo.count(to) != 0) return denied();
    const auto found = files.find(from);
    if (found == files.end()) return {false, 2, kNotFound};
    files[to] = found->second;
    return done();
  }

  static std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
  }
};

}  // namespace velmora::test
