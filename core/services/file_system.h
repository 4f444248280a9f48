// The file operations every program performs, behind one port: the programs'
// steps run against a recording stand-in natively and the real disk under Wine.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/services/directory_search.h"
#include "core/services/path.h"

namespace core {

// A file read whole, or the system's error number and description when it cannot be.
struct [[nodiscard]] FileRead {
  std::optional<std::string> bytes;
  unsigned long error = 0;
  std::string errorText;
};

// A change to the disk: done, or the system's error number and description of
// why not.
struct [[nodiscard]] FileChange {
  bool done = false;
  unsigned long error = 0;
  std::string errorText;
  explicit operator bool() const { return done; }
};

inline constexpr unsigned long kAlreadyExists = 183;  // ERROR_ALREADY_EXISTS

inline constexpr unsigned long kInvalidName = 123;  // ERROR_INVALID_NAME
// Windows' own text for kInvalidName, as the port tells text that is no path.
inline constexpr const char* kInvalidNameText = "The filename, directory name, or volume label syntax is incorrect.";

// Each operation takes the path value, and the stand-ins and the disk take it as it is: there the
// path leaves for Windows. The text forms are where text still enters the port: text that is no
// path touches nothing, as Windows would otherwise read it against the current folder.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The whole file, or why it could not be read.
  FileRead readFile(const Path& path) const { return readFileAt(path); }
  FileRead readFile(const std::string& path) const {
    return onPath(path, FileRead{std::nullopt, kInvalidName, kInvalidNameText},
                  [&](const Path& p) { return readFileAt(p); });
  }
  // Creates or truncates the file and writes the bytes.
  FileChange writeFile(const Path& path, const std::string& bytes) { return writeFileAt(path, bytes); }
  FileChange writeFile(const std::string& path, const std::string& bytes) {
    return onPath(path, notAPath(), [&](const Path& p) { return writeFileAt(p, bytes); });
  }
  // Writes only where nothing of that name is, hidden files included: what is there is kept.
  FileChange writeNewFile(const Path& path, const std::string& bytes) { return writeNewFileAt(path, bytes); }
  FileChange writeNewFile(const std::string& path, const std::string& bytes) {
    return onPath(path, notAPath(), [&](const Path& p) { return writeNewFileAt(p, bytes); });
  }
  // In the sense of a directory search: a plain file that is neither hidden nor system.
  bool fileExists(const Path& path) const { return fileExistsAt(path); }
  bool fileExists(const std::string& path) const {
    return onPath(path, false, [&](const Path& p) { return fileExistsAt(p); });
  }
  // A plain file whatever its attributes: a hidden or system file too.
  bool anyFileExists(const Path& path) const { return anyFileExistsAt(path); }
  bool anyFileExists(const std::string& path) const {
    return onPath(path, false, [&](const Path& p) { return anyFileExistsAt(p); });
  }
  // A folder whatever its attributes (AppData is hidden), or a plain file that is neither hidden
  // nor system.
  bool folderExists(const Path& path) const { return folderExistsAt(path); }
  bool folderExists(const std::string& path) const {
    return onPath(path, false, [&](const Path& p) { return folderExistsAt(p); });
  }
  // The folder's files and subfolders in listing order as a directory search finds them:
  // neither hidden nor system ones, nor "." and "..". visit returns false to stop early; a
  // folder that cannot be listed visits nothing.
  void listFolder(const Path& folder, const std::function<bool(const ListedEntry&)>& visit) const {
    listFolderAt(folder, visit);
  }
  void listFolder(const std::string& folder, const std::function<bool(const ListedEntry&)>& visit) const {
    if (const auto path = Path::from(folder)) listFolderAt(*path, visit);
  }
  // One level; done only when this call made it: something of that name already there fails
  // with kAlreadyExists, so what existed is never taken for the caller's own.
  FileChange createFolder(const Path& path) { return createFolderAt(path); }
  FileChange createFolder(const std::string& path) {
    return onPath(path, notAPath(), [&](const Path& p) { return createFolderAt(p); });
  }
  // Copies over an existing target, whole or not at all.
  FileChange copyFile(const Path& from, const Path& to) { return copyFileAt(from, to); }
  FileChange copyFile(const std::string& from, const std::string& to) {
    return onPaths(from, to, [&](const Path& f, const Path& t) { return copyFileAt(f, t); });
  }
  // Copies only where nothing of that name is, hidden files included: what is there is kept.
  FileChange copyNewFile(const Path& from, const Path& to) { return copyNewFileAt(from, to); }
  FileChange copyNewFile(const std::string& from, const std::string& to) {
    return onPaths(from, to, [&](const Path& f, const Path& t) { return copyNewFileAt(f, t); });
  }
  // Moves over an existing target, copying only when the target is on another volume.
  FileChange moveFile(const Path& from, const Path& to) { return moveFileAt(from, to); }
  FileChange moveFile(const std::string& from, const std::string& to) {
    return onPaths(from, to, [&](const Path& f, const Path& t) { return moveFileAt(f, t); });
  }
  // A folder renamed with everything in it, on its volume only and never over anything of
  // the new name: where it would have to be copied, nothing changes.
  FileChange renameFolder(const Path& from, const Path& to) { return renameFolderAt(from, to); }
  FileChange renameFolder(const std::string& from, const std::string& to) {
    return onPaths(from, to, [&](const Path& f, const Path& t) { return renameFolderAt(f, t); });
  }
  // Done when no such file remains.
  FileChange deleteFile(const Path& path) { return deleteFileAt(path); }
  FileChange deleteFile(const std::string& path) {
    return onPath(path, notAPath(), [&](const Path& p) { return deleteFileAt(p); });
  }
  // The file keeps the hidden and system attributes and no others.
  FileChange setHiddenAndSystem(const Path& path) { return setHiddenAndSystemAt(path); }
  FileChange setHiddenAndSystem(const std::string& path) {
    return onPath(path, notAPath(), [&](const Path& p) { return setHiddenAndSystemAt(p); });
  }
  // A folder and everything in it, read-only entries too; a link inside goes as the link alone,
  // never what it leads to. Done when no such folder remains.
  FileChange removeFolder(const Path& path) { return removeFolderAt(path, {}); }
  FileChange removeFolder(const std::string& path) {
    return onPath(path, notAPath(), [&](const Path& p) { return removeFolderAt(p, {}); });
  }
  // The same, but the folders kept stay with everything in them, and so do the folders that hold
  // them; an entry whose final path leads outside the folder stays as a kept one does.
  FileChange removeFolder(const Path& path, const std::vector<Path>& kept) { return removeFolderAt(path, kept); }
  // A folder to keep that is no path cannot be told apart inside: the whole folder stays.
  FileChange removeFolder(const std::string& path, const std::vector<std::string>& kept) {
    std::vector<Path> keptPaths;
    for (const std::string& folder : kept) {
      const auto keptPath = Path::from(folder);
      if (!keptPath) return notAPath();
      keptPaths.push_back(*keptPath);
    }
    return onPath(path, notAPath(), [&](const Path& p) { return removeFolderAt(p, keptPaths); });
  }
  // Only an empty folder, or a link to a folder as the link alone; a read-only one too (the
  // shell's folder icon sets that). Done when no such folder remains.
  FileChange removeEmptyFolder(const Path& path) { return removeEmptyFolderAt(path); }
  FileChange removeEmptyFolder(const std::string& path) {
    return onPath(path, notAPath(), [&](const Path& p) { return removeEmptyFolderAt(p); });
  }

 protected:
  virtual FileRead readFileAt(const Path& path) const = 0;
  virtual FileChange writeFileAt(const Path& path, const std::string& bytes) = 0;
  virtual FileChange writeNewFileAt(const Path& path, const std::string& bytes) = 0;
  virtual bool fileExistsAt(const Path& path) const = 0;
  virtual bool anyFileExistsAt(const Path& path) const = 0;
  virtual bool folderExistsAt(const Path& path) const = 0;
  virtual void listFolderAt(const Path& folder, const std::function<bool(const ListedEntry&)>& visit) const = 0;
  virtual FileChange createFolderAt(const Path& path) = 0;
  virtual FileChange copyFileAt(const Path& from, const Path& to) = 0;
  virtual FileChange copyNewFileAt(const Path& from, const Path& to) = 0;
  virtual FileChange moveFileAt(const Path& from, const Path& to) = 0;
  virtual FileChange renameFolderAt(const Path& from, const Path& to) = 0;
  virtual FileChange deleteFileAt(const Path& path) = 0;
  virtual FileChange setHiddenAndSystemAt(const Path& path) = 0;
  virtual FileChange removeFolderAt(const Path& path, const std::vector<Path>& kept) = 0;
  virtual FileChange removeEmptyFolderAt(const Path& path) = 0;

 private:
  static FileChange notAPath() { return {false, kInvalidName, kInvalidNameText}; }

  template <typename Result, typename Operation>
  static Result onPath(const std::string& text, Result refused, const Operation& operation) {
    const auto path = Path::from(text);
    return path ? operation(*path) : refused;
  }
  template <typename Operation>
  static FileChange onPaths(const std::string& from, const std::string& to, const Operation& operation) {
    const auto fromPath = Path::from(from);
    const auto toPath = Path::from(to);
    return fromPath && toPath ? operation(*fromPath, *toPath) : notAPath();
  }
};

}  // namespace core
