// The file operations every program performs, behind one port: the programs'
// steps run against a recording stand-in natively and the real disk under Wine.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/services/directory_search.h"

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

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The whole file, or why it could not be read.
  virtual FileRead readFile(const std::string& path) const = 0;
  // Creates or truncates the file and writes the bytes.
  virtual FileChange writeFile(const std::string& path, const std::string& bytes) = 0;
  // Writes only where nothing of that name is, hidden files included: what is there is kept.
  virtual FileChange writeNewFile(const std::string& path, const std::string& bytes) = 0;
  // In the sense of a directory search: a plain file that is neither hidden nor system.
  virtual bool fileExists(const std::string& path) const = 0;
  // A plain file whatever its attributes: a hidden or system file too.
  virtual bool anyFileExists(const std::string& path) const = 0;
  // A folder whatever its attributes (AppData is hidden) and with or without a trailing
  // backslash, or a plain file that is neither hidden nor system.
  virtual bool folderExists(const std::string& path) const = 0;
  // The folder's files and subfolders in listing order as a directory search finds them:
  // neither hidden nor system ones, nor "." and "..". visit returns false to stop early; a
  // folder that cannot be listed visits nothing.
  virtual void listFolder(const std::string& folder, const std::function<bool(const ListedEntry&)>& visit) const = 0;
  // One level; done only when this call made it: something of that name already there fails
  // with kAlreadyExists, so what existed is never taken for the caller's own.
  virtual FileChange createFolder(const std::string& path) = 0;
  // Copies over an existing target, whole or not at all.
  virtual FileChange copyFile(const std::string& from, const std::string& to) = 0;
  // Copies only where nothing of that name is, hidden files included: what is there is kept.
  virtual FileChange copyNewFile(const std::string& from, const std::string& to) = 0;
  // Moves over an existing target, copying only when the target is on another volume.
  virtual FileChange moveFile(const std::string& from, const std::string& to) = 0;
  // A folder renamed with everything in it, on its volume only and never over anything of
  // the new name: where it would have to be copied, nothing changes.
  virtual FileChange renameFolder(const std::string& from, const std::string& to) = 0;
  // Done when no such file remains.
  virtual FileChange deleteFile(const std::string& path) = 0;
  // The file keeps the hidden and system attributes and no others.
  virtual FileChange setHiddenAndSystem(const std::string& path) = 0;
  // A folder and everything in it, read-only entries too; a link inside goes as the link alone,
  // never what it leads to. Done when no such folder remains.
  FileChange removeFolder(const std::string& path) { return removeFolder(path, {}); }
  // The same, but the folders kept stay with everything in them, and so do the folders that hold
  // them; an entry whose final path leads outside the folder stays as a kept one does.
  virtual FileChange removeFolder(const std::string& path, const std::vector<std::string>& kept) = 0;
  // Only an empty folder, or a link to a folder as the link alone; a read-only one too (the
  // shell's folder icon sets that). Done when no such folder remains.
  virtual FileChange removeEmptyFolder(const std::string& path) = 0;
};

}  // namespace core
