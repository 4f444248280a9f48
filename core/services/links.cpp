/*
 * Tells links apart from what they lead to and removes only the link. isLinkAt trusts the reparse
 * mark, else compares the entry's place with its final path. removeLink opens the entry without
 * following it and, where SetFileInformationByHandle exists and the handle's path is the place,
 * deletes through that handle. Otherwise a junction goes by RemoveDirectoryA on older systems, any
 * other folder is refused, and a file is overwritten by a fresh empty file of its name, which is
 * then deleted.
 */
#include "core/services/links.h"

#include <windows.h>

#include <atomic>
#include <optional>

#include "core/services/folder_text.h"
#include "core/services/handles.h"
#include "core/services/path.h"
#include "core/services/system_error.h"
#include "core/services/system_folder_guard.h"

namespace core {
namespace {

// On failure it must run right after the failed call, before any other call resets the last error.
FileChange changed(bool done) {
  if (done) return {true, 0, {}};
  const DWORD error = GetLastError();
  return {false, error, SystemErrorText(error)};
}

using SetFileInformation = BOOL(WINAPI*)(HANDLE, FILE_INFO_BY_HANDLE_CLASS, LPVOID, DWORD);

// SetFileInformationByHandle came with Vista.
SetFileInformation setFileInformationByHandle() {
  // Looked up once, on first use. It is null where kernel32 lacks the function, and callers must
  // test it.
  static const auto function = reinterpret_cast<SetFileInformation>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "SetFileInformationByHandle")));
  return function;
}

FileChange refused(DWORD error) { return {false, error, SystemErrorText(error)}; }

// A fresh empty file beside the link, named for this process and attempt.
std::optional<std::string> emptyFileBeside(const Path& link) {
  // Shared by every call, so each try in this process gets a new number, and the process id keeps
  // names from other runs apart.
  static std::atomic<unsigned> attempt{0};
  const auto folder = link.parent();
  if (!folder) return std::nullopt;
  // Up to 16 names are tried. Only a name already taken moves on, and any other failure ends the
  // search.
  for (int tries = 0; tries < 16; ++tries) {
    const std::string name =
        "~velmora-link-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt++) + ".tmp";
    const auto path = folder->join(name);
    if (!path) return std::nullopt;
    // CREATE_NEW never opens an existing file. The handle closes as the loop body ends, so the
    // file is left empty and closed before the caller moves it.
    const UniqueFile file(
        CreateFileA(path->text().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) return path->text();
    if (GetLastError() != ERROR_FILE_EXISTS) return std::nullopt;
  }
  return std::nullopt;
}

// A rename onto a name replaces what bears the name, never what a link there leads to.
FileChange replaceByEmptyFileAndDelete(const Path& link) {
  const auto empty = emptyFileBeside(link);
  if (!empty) return changed(false);
  // The rename replaces the entry that bears the link's name, so the link itself is gone. If it
  // fails, the empty file is deleted again.
  if (!MoveFileExA(empty->c_str(), link.text().c_str(), MOVEFILE_REPLACE_EXISTING)) {
    // Read before DeleteFileA can change the last error.
    const FileChange failed = changed(false);
    DeleteFileA(empty->c_str());
    return failed;
  }
  return changed(DeleteFileA(link.text().c_str()) != 0);
}

}  // namespace

bool isLinkAt(const Path& path) {
  const DWORD attributes = GetFileAttributesA(path.text().c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return true;
  const auto place = localVolumePlace(path);
  const auto final = localVolumePath(path);
  // Without a mark, a link is seen only when both paths are known and differ, and either unknown
  // counts as no link.
  return place && final && *place != *final;
}

FileChange removeLink(const Path& path) {
  const DWORD attributes = GetFileAttributesA(path.text().c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return changed(false);
  const auto place = localVolumePlace(path);
  // Without the place, the open handle cannot be checked against it, so nothing is removed.
  if (!place) return refused(ERROR_NOT_SUPPORTED);
  {
    // OPEN_REPARSE_POINT opens the link rather than its target, backup semantics allows a folder,
    // and full sharing lets others keep the entry open. The block closes this handle before any
    // removal by path below.
    const UniqueFile link(CreateFileA(path.text().c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!link) return changed(false);
    // Deleted through the handle that was checked: nothing can take the link's place in between.
    const auto setInformation = setFileInformationByHandle();
    // Only when the handle's path is the place itself is it the link. The delete disposition then
    // removes it when the handle closes.
    if (setInformation && localVolumePathOfOpen(link.get(), path) == place) {
      FILE_DISPOSITION_INFO disposition{TRUE};
      return changed(setInformation(link.get(), FileDispositionInfo, &disposition, sizeof disposition) != 0);
    }
  }
  // Before Vista only a junction is a link, and Windows removes it as one by its path.
  if (!setFileInformationByHandle() && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return changed(RemoveDirectoryA(path.text().c_str()) != 0);
  // A folder whose handle opened somewhere else cannot be removed apart from its target.
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return refused(ERROR_NOT_SUPPORTED);
  return replaceByEmptyFileAndDelete(*place);
}

}  // namespace core
