// The file operations every program performs, behind one port: the programs'
// steps run against a recording stand-in natively and the real disk under Wine.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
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

// A folder removal: done when no such folder remains; otherwise each entry that could not go, with
// why, as the removal met it. The folders kept, and the folders that stay only for what they hold,
// are not among them.
struct [[nodiscard]] FolderRemoval {
  FileChange change;
  std::vector<std::pair<Path, FileChange>> stayed{};
};

inline constexpr unsigned long kAlreadyExists = 183;  // ERROR_ALREADY_EXISTS

inline constexpr unsigned long kInvalidName = 123;  // ERROR_INVALID_NAME
// Windows' own text for kInvalidName, for a name that can be no path.
inline constexpr const char* kInvalidNameText = "The filename, directory name, or volume label syntax is incorrect.";

// Each operation takes the path value, and the stand-ins and the disk take it as it is: there the
// path leaves for Windows. Text is made a path where it enters, so nothing reaches Windows to be
// read against the current folder.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The whole file, or why it could not be read.
  FileRead readFile(const Path& path) const { return readFileAt(path); }
  // Creates or truncates the file and writes the bytes.
  FileChange writeFile(const Path& path, const std::string& bytes) { return writeFileAt(path, bytes); }
  // Writes the bytes as a new file beside the path, which then takes the path's place: a reader,
  // or a run killed at any moment, finds the old file whole or the new one whole, never one cut.
  FileChange replaceFile(const Path& path, const std::string& bytes) { return replaceFileAt(path, bytes); }
  // Writes only where nothing of that name is, hidden files included: what is there is kept.
  FileChange writeNewFile(const Path& path, const std::string& bytes) { return writeNewFileAt(path, bytes); }
  // In the sense of a directory search: a plain file that is neither hidden nor system.
  bool fileExists(const Path& path) const { return fileExistsAt(path); }
  // A plain file whatever its attributes: a hidden or system file too.
  bool anyFileExists(const Path& path) const { return anyFileExistsAt(path); }
  // A folder whatever its attributes (AppData is hidden), or a plain file that is neither hidden
  // nor system.
  bool folderExists(const Path& path) const { return folderExistsAt(path); }
  // The folder's files and subfolders in listing order as a directory search finds them:
  // neither hidden nor system ones, nor "." and "..". visit returns false to stop early; a
  // folder that cannot be listed visits nothing.
  void listFolder(const Path& folder, const std::function<bool(const ListedEntry&)>& visit) const {
    listFolderAt(folder, visit);
  }
  // One level; done only when this call made it: something of that name already there fails
  // with kAlreadyExists, so what existed is never taken for the caller's own.
  FileChange createFolder(const Path& path) { return createFolderAt(path); }
  // Copies over an existing target, whole or not at all.
  FileChange copyFile(const Path& from, const Path& to) { return copyFileAt(from, to); }
  // Copies only where nothing of that name is, hidden files included: what is there is kept.
  FileChange copyNewFile(const Path& from, const Path& to) { return copyNewFileAt(from, to); }
  // Moves over an existing target, copying only when the target is on another volume.
  FileChange moveFile(const Path& from, const Path& to) { return moveFileAt(from, to); }
  // A folder renamed with everything in it, on its volume only and never over anything of
  // the new name: where it would have to be copied, nothing changes.
  FileChange renameFolder(const Path& from, const Path& to) { return renameFolderAt(from, to); }
  // Done when no such file remains.
  FileChange deleteFile(const Path& path) { return deleteFileAt(path); }
  // The file keeps the hidden and system attributes and no others.
  FileChange setHiddenAndSystem(const Path& path) { return setHiddenAndSystemAt(path); }
  // A folder and everything in it, read-only entries too; a link inside goes as the link alone,
  // never what it leads to. Done when no such folder remains.
  FileChange removeFolder(const Path& path) { return removeFolderAt(path, {}).change; }
  // The same, but the folders kept stay with everything in them, and so do the folders that hold
  // them; an entry whose final path leads outside the folder stays as a kept one does.
  FolderRemoval removeFolder(const Path& path, const std::vector<Path>& kept) { return removeFolderAt(path, kept); }
  // Only an empty folder, or a link to a folder as the link alone; a read-only one too (the
  // shell's folder icon sets that). Done when no such folder remains.
  FileChange removeEmptyFolder(const Path& path) { return removeEmptyFolderAt(path); }

 protected:
  virtual FileRead readFileAt(const Path& path) const = 0;
  virtual FileChange writeFileAt(const Path& path, const std::string& bytes) = 0;
  virtual FileChange replaceFileAt(const Path& path, const std::string& bytes) = 0;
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
  virtual FolderRemoval removeFolderAt(const Path& path, const std::vector<Path>& kept) = 0;
  virtual FileChange removeEmptyFolderAt(const Path& path) = 0;
};

}  // namespace core
