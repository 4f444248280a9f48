#include "core/services/windows_file_system.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/services/directory_search.h"
#include "core/services/file_names.h"
#include "core/services/handles.h"
#include "core/services/links.h"
#include "core/services/folder_text.h"
#include "core/services/path.h"
#include "core/services/system_error.h"
#include "core/services/system_folder_guard.h"

namespace core {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Reads the last error at once, before anything else can change it.
FileChange changed(bool done) {
  if (done) return {true, 0, {}};
  const DWORD error = GetLastError();
  return {false, error, SystemErrorText(error)};
}

// Read-only entries refuse deletion; a removal takes them as "rd /s /q" would.
void clearReadOnly(const std::string& path, DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
}

// The first failure is the one reported: the ones after it follow from it. Each entry that fails
// for itself is told.
void keepFailure(FolderRemoval& outcome, const Path& entry, const FileChange& step) {
  if (step) return;
  if (outcome.change) outcome.change = step;
  outcome.stayed.emplace_back(entry, step);
}

// Each entry is judged where it lies, before anything opens it: one outside the folder being
// removed, or in a folder kept, stays, and so does the folder that holds it. A link goes as the
// link alone: one marked as a link, and one whose final path is not where it lies (under Wine a
// file link bears no mark and opens as its target). kept: in local form. True when the folder
// stays for what it holds that was kept.
bool removeWithin(const Path& path, DWORD attributes, const Path& root, const std::vector<Path>& kept,
                  FolderRemoval& outcome) {
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    keepFailure(outcome, path, removeLink(path));
    return false;
  }
  const auto folder = localVolumePath(path);
  const std::size_t stayedBefore = outcome.stayed.size();
  bool holdsKept = false;
  WIN32_FIND_DATAA found{};
  const UniqueFindHandle search(FindFirstFileA(entriesPattern(path).c_str(), &found));
  for (bool more = static_cast<bool>(search); more; more = FindNextFileA(search.get(), &found) != 0) {
    const std::string_view name = found.cFileName;
    if (name == "." || name == "..") continue;
    // A listed name no path holds cannot be judged where it lies: it stays as a kept one does.
    const auto entryPath = path.join(found.cFileName);
    const auto place = folder && entryPath ? folder->join(found.cFileName) : std::nullopt;
    if (!place || !place->isWithin(root) ||
        std::any_of(kept.begin(), kept.end(), [&](const Path& keptFolder) { return place->isWithin(keptFolder); })) {
      if (outcome.change) outcome.change = {false, ERROR_DIR_NOT_EMPTY, SystemErrorText(ERROR_DIR_NOT_EMPTY)};
      holdsKept = true;
      continue;
    }
    const std::string& entry = entryPath->text();
    const auto final =
        found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT ? std::nullopt : localVolumePath(*entryPath);
    if (!final || *final != *place) {
      keepFailure(outcome, *entryPath, removeLink(*entryPath));
    } else if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      holdsKept = removeWithin(*entryPath, found.dwFileAttributes, root, kept, outcome) || holdsKept;
    } else {
      clearReadOnly(entry, found.dwFileAttributes);
      keepFailure(outcome, *entryPath, changed(DeleteFileA(entry.c_str()) != 0));
    }
  }
  clearReadOnly(path.text(), attributes);
  const FileChange removed = changed(RemoveDirectoryA(path.text().c_str()) != 0);
  // A folder that stays for what stays in it is told by those entries.
  if (!removed && !holdsKept && outcome.stayed.size() == stayedBefore) {
    keepFailure(outcome, path, removed);
  } else if (!removed && outcome.change) {
    outcome.change = removed;
  }
  return holdsKept;
}

// The attributes of a folder named for removal; or the outcome already settled: a missing folder
// counts as removed, and a file is no folder.
struct FolderToRemove {
  DWORD attributes = 0;
  std::optional<FileChange> settled{};
};

FolderToRemove folderToRemove(const Path& path) {
  FolderToRemove folder{GetFileAttributesA(path.text().c_str())};
  if (folder.attributes == INVALID_FILE_ATTRIBUTES) {
    const FileChange missing = changed(false);
    const bool gone = missing.error == ERROR_FILE_NOT_FOUND || missing.error == ERROR_PATH_NOT_FOUND;
    folder.settled = gone ? FileChange{true, 0, {}} : missing;
  } else if (!(folder.attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    folder.settled = FileChange{false, ERROR_DIRECTORY, SystemErrorText(ERROR_DIRECTORY)};
  }
  return folder;
}

}  // namespace

FileRead WindowsFileSystem::readFileAt(const Path& path) const {
  FileRead read;
  const UniqueFile file(CreateFileA(path.text().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
  std::string bytes;
  bool whole = static_cast<bool>(file);
  char block[64 * 1024];
  DWORD got = 0;
  while (whole && (whole = ReadFile(file.get(), block, sizeof block, &got, nullptr) != FALSE) && got > 0)
    bytes.append(block, got);
  if (whole) {
    read.bytes = std::move(bytes);
    return read;
  }
  read.error = GetLastError();
  read.errorText = SystemErrorText(read.error);
  return read;
}

FileChange WindowsFileSystem::writeFileAt(const Path& path, const std::string& bytes) {
  FilePtr file(std::fopen(path.text().c_str(), "wb"));
  if (!file) return changed(false);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  const DWORD error = GetLastError();
  const bool closed = std::fclose(file.release()) == 0;
  if (!written) SetLastError(error);  // closing may change it
  return changed(closed && written);
}

// The directory search answers the same for a name without wildcards, but costs a folder
// listing where the attributes are one look-up: placing thousands of files asks it for each.
bool WindowsFileSystem::fileExistsAt(const Path& path) const {
  // A root is a folder, and a search finds nothing for its name.
  if (path.isRoot()) return false;
  QuietDriveErrors quiet;
  const DWORD attributes = GetFileAttributesA(path.text().c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == 0;
}

FileChange WindowsFileSystem::writeNewFileAt(const Path& path, const std::string& bytes) {
  const UniqueFile file(
      CreateFileA(path.text().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return changed(false);
  DWORD written = 0;
  return changed(WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0 &&
                 written == bytes.size());
}

// Asked of the entry itself, not through a directory search: a search finds nothing for a
// trailing backslash and passes over hidden and system folders.
bool WindowsFileSystem::anyFileExistsAt(const Path& path) const {
  const DWORD attributes = GetFileAttributesA(path.text().c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool WindowsFileSystem::folderExistsAt(const Path& path) const {
  const DWORD attributes = GetFileAttributesA(path.text().c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return true;
  return (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == 0;
}

void WindowsFileSystem::listFolderAt(const Path& folder, const std::function<bool(const ListedEntry&)>& visit) const {
  listEntries(entriesPattern(folder), true,
              [&visit](const ListedEntry& entry) { return entry.name == "." || entry.name == ".." || visit(entry); });
}

FileChange WindowsFileSystem::createFolderAt(const Path& path) {
  return changed(CreateDirectoryA(path.text().c_str(), nullptr) != 0);
}

namespace {

// The new file is made under a temporary name in the target's folder and takes the target's
// name only once written whole: a write that fails (a full disk) or is cut short (the program
// killed) leaves no cut file under the target's name, and a file it was to replace stays as it was.
template <class Fill>
FileChange placeWhole(const Path& to, DWORD moveFlags, Fill fill) {
  const auto folder = to.parent();
  if (!folder) return {false, ERROR_DIRECTORY, SystemErrorText(ERROR_DIRECTORY)};  // a root is no file
  char temporary[MAX_PATH] = {};
  if (GetTempFileNameA(folder->text().c_str(), kPlacingPrefix, 0, temporary) == 0) return changed(false);
  const FileChange placed = changed(fill(temporary) && MoveFileExA(temporary, to.text().c_str(), moveFlags));
  if (placed) return placed;
  SetFileAttributesA(temporary, FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(temporary);
  return placed;
}

// The bytes written into a file that is there, from its start; false with the system's error when
// not all of them went in.
bool writeInto(const char* path, const std::string& bytes) {
  bool whole = false;
  DWORD error = 0;
  {
    const UniqueFile file(CreateFileA(path, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, 0, nullptr));
    DWORD written = 0;
    whole = file && WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0 &&
            written == bytes.size();
    error = GetLastError();
  }
  if (!whole) SetLastError(error);  // closing may change it
  return whole;
}

}  // namespace

FileChange WindowsFileSystem::copyFileAt(const Path& from, const Path& to) {
  return placeWhole(to, MOVEFILE_REPLACE_EXISTING,
                    [&](const char* temporary) { return copyBytes(from.text(), temporary); });
}

// The rename goes to the disk before the call returns, so a save that has ended stays saved.
FileChange WindowsFileSystem::replaceFileAt(const Path& path, const std::string& bytes) {
  // The new file stays hidden or system where the one it replaces was, as a write in place keeps it.
  const DWORD before = GetFileAttributesA(path.text().c_str());
  const DWORD kept = before == INVALID_FILE_ATTRIBUTES ? 0 : before & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  const FileChange replaced =
      placeWhole(path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH, [&](const char* temporary) {
        return writeInto(temporary, bytes) &&
               (kept == 0 || SetFileAttributesA(temporary, kept | FILE_ATTRIBUTE_ARCHIVE) != 0);
      });
  // No temporary name is given in a missing folder ("the directory name is invalid"): told as a
  // write into it is told.
  const auto folder = path.parent();
  if (replaced.error == ERROR_DIRECTORY && folder &&
      GetFileAttributesA(folder->text().c_str()) == INVALID_FILE_ATTRIBUTES)
    return {false, ERROR_PATH_NOT_FOUND, SystemErrorText(ERROR_PATH_NOT_FOUND)};
  // A file another program holds open refuses to be replaced as "access denied": told as a write
  // into it is told, when that is the cause.
  if (replaced.error == ERROR_ACCESS_DENIED) {
    const UniqueFile held(CreateFileA(path.text().c_str(), DELETE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                      nullptr));
    if (!held && GetLastError() == ERROR_SHARING_VIOLATION)
      return {false, ERROR_SHARING_VIOLATION, SystemErrorText(ERROR_SHARING_VIOLATION)};
  }
  return replaced;
}

FileChange WindowsFileSystem::copyNewFileAt(const Path& from, const Path& to) {
  return changed(CopyFileA(from.text().c_str(), to.text().c_str(), TRUE) != 0);
}

bool WindowsFileSystem::copyBytes(const std::string& from, const std::string& to) {
  return CopyFileA(from.c_str(), to.c_str(), FALSE) != 0;
}

// On one volume a rename, which is whole or nothing; onto another a whole copy, then the source goes.
FileChange WindowsFileSystem::moveFileAt(const Path& from, const Path& to) {
  const FileChange renamed =
      changed(MoveFileExA(from.text().c_str(), to.text().c_str(), MOVEFILE_REPLACE_EXISTING) != 0);
  if (renamed || renamed.error != ERROR_NOT_SAME_DEVICE) return renamed;
  const FileChange copied = copyFile(from, to);
  if (copied) DeleteFileA(from.text().c_str());
  return copied;
}

FileChange WindowsFileSystem::renameFolderAt(const Path& from, const Path& to) {
  return changed(MoveFileExA(from.text().c_str(), to.text().c_str(), 0) != 0);
}

FileChange WindowsFileSystem::deleteFileAt(const Path& path) {
  const FileChange deleted = changed(DeleteFileA(path.text().c_str()) != 0);
  if (deleted.error == ERROR_FILE_NOT_FOUND || deleted.error == ERROR_PATH_NOT_FOUND) return {true, 0, {}};
  return deleted;
}

FileChange WindowsFileSystem::setHiddenAndSystemAt(const Path& path) {
  return changed(SetFileAttributesA(path.text().c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM) != 0);
}

FolderRemoval WindowsFileSystem::removeFolderAt(const Path& path, const std::vector<Path>& kept) {
  const FolderToRemove folder = folderToRemove(path);
  if (folder.settled) {
    FolderRemoval settled{*folder.settled};
    if (!settled.change) settled.stayed.emplace_back(path, settled.change);
    return settled;
  }
  const auto root = localVolumePath(path);
  const FileChange unsupported{false, ERROR_NOT_SUPPORTED, SystemErrorText(ERROR_NOT_SUPPORTED)};
  if (!root) return {unsupported, {{path, unsupported}}};
  std::vector<Path> keptLocal;
  for (const Path& keptFolder : kept) {
    // A folder to keep that cannot be found again keeps the whole folder.
    const auto local = localVolumePath(keptFolder);
    const FileChange notEmpty{false, ERROR_DIR_NOT_EMPTY, SystemErrorText(ERROR_DIR_NOT_EMPTY)};
    if (!local) return {notEmpty, {{path, notEmpty}}};
    keptLocal.push_back(*local);
  }
  FolderRemoval outcome{{true, 0, {}}};
  removeWithin(path, folder.attributes, *root, keptLocal, outcome);
  return outcome;
}

// A folder that stays keeps its read-only attribute, and with it the shell's folder icon.
FileChange WindowsFileSystem::removeEmptyFolderAt(const Path& path) {
  const FolderToRemove folder = folderToRemove(path);
  if (folder.settled) return *folder.settled;
  clearReadOnly(path.text(), folder.attributes);
  const FileChange removed = changed(RemoveDirectoryA(path.text().c_str()) != 0);
  if (!removed && (folder.attributes & FILE_ATTRIBUTE_READONLY))
    SetFileAttributesA(path.text().c_str(), folder.attributes);
  return removed;
}

}  // namespace core
