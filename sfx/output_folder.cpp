#include "sfx/output_folder.h"

#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "sfx/handle.h"

namespace sfx {
namespace {

constexpr wchar_t kFolderPrefix[] = L"VelmoraSetup";
constexpr size_t kFolderNameLength = 12 + 8;  // the prefix and eight hexadecimal digits
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
constexpr int kRemoveAttempts = 20;
// Twenty tries 250 ms apart wait at most 19 × 250 = 4750 ms before removeFolderTree gives up.
constexpr DWORD kRemoveRetryMs = 250;

// Long-form paths pass unchanged; \\server\share\a becomes \\?\UNC\server\share\a and C:\t becomes
// \\?\C:\t.
std::wstring longForm(const std::wstring& path) {
  if (path.rfind(L"\\\\?\\", 0) == 0) return path;
  if (path.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + path.substr(2);
  return L"\\\\?\\" + path;
}

class DiskFile : public OutputFile {
 public:
  DiskFile(HANDLE h, std::wstring path) : file_(h), path_(std::move(path)) {}

  // Writes chunks of at most 2^30 bytes, since WriteFile takes a DWORD count, and loops over
  // partial writes; a call that writes nothing fails the whole write rather than looping forever.
  bool write(const uint8_t* data, size_t size) override {
    while (size != 0) {
      DWORD written = 0;
      const DWORD chunk = DWORD(std::min<size_t>(size, 1u << 30));
      if (!WriteFile(file_.get(), data, chunk, &written, nullptr) || written == 0) return false;
      data += written;
      size -= written;
    }
    return true;
  }

  // The 64-bit time splits into FILETIME's low and high halves and is set through the handle;
  // attributes are set by path after it closes. Failures of either call are ignored, so closing
  // always reports success.
  bool close(const FileDetails& details) override {
    if (details.modified) {
      FILETIME time{DWORD(*details.modified), DWORD(*details.modified >> 32)};
      SetFileTime(file_.get(), nullptr, nullptr, &time);
    }
    file_.reset();  // CloseHandle reports no write errors worth acting on here
    if (details.attributes && (*details.attributes & kKeptAttributes) != 0)
      SetFileAttributesW(path_.c_str(), *details.attributes & kKeptAttributes);
    return true;
  }

 private:
  UniqueHandle file_;
  std::wstring path_;
};

// Deletes everything below the folder, depth first, but not the folder itself; an empty listing
// counts as success, any other listing failure does not. Each entry is still tried after one
// failed, since the call comes before && ok.
bool removeContents(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  UniqueFind find(FindFirstFileW((folder + L"\\*").c_str(), &found));
  if (!find) return GetLastError() == ERROR_FILE_NOT_FOUND;
  bool ok = true;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::wstring path = folder + L"\\" + name;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
      SetFileAttributesW(path.c_str(), found.dwFileAttributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // A junction or link is removed as itself; what it points to stays.
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) ok = removeContents(path) && ok;
      ok = RemoveDirectoryW(path.c_str()) && ok;
    } else {
      ok = DeleteFileW(path.c_str()) && ok;
    }
  } while (FindNextFileW(find.get(), &found));
  return ok;
}

bool removeTree(const std::wstring& folder, int attempts) {
  const std::wstring root = longForm(folder);
  for (int attempt = 0; attempt < attempts; ++attempt) {
    if (attempt != 0) Sleep(kRemoveRetryMs);  // a process the installer started may still hold a file
    if (removeContents(root) && RemoveDirectoryW(root.c_str())) return true;
    // A folder that no longer exists counts as removed, even when the calls above failed.
    if (GetFileAttributesW(root.c_str()) == INVALID_FILE_ATTRIBUTES) return true;
  }
  return false;
}

// Opening the claim without sharing fails while its run holds it.
UniqueHandle claimFolder(const std::wstring& folder, DWORD disposition) {
  // Delete-on-close needs DELETE access. OPEN_ALWAYS creates a missing lock; CREATE_NEW fails when
  // the lock exists.
  return UniqueHandle(CreateFileW(longForm(folder + L".lock").c_str(), GENERIC_WRITE | DELETE, 0, nullptr, disposition,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
}

bool isUnpackFolderName(const std::wstring& name) {
  // Takes only names of the exact length with the prefix followed by 0-9 and A-F, the uppercase
  // digits createUniqueFolder prints; lowercase hex is refused.
  if (name.size() != kFolderNameLength || name.compare(0, lstrlenW(kFolderPrefix), kFolderPrefix) != 0) return false;
  for (size_t i = lstrlenW(kFolderPrefix); i < name.size(); ++i)
    if (!((name[i] >= L'0' && name[i] <= L'9') || (name[i] >= L'A' && name[i] <= L'F'))) return false;
  return true;
}

// Whether a running program's file lies inside the folder. Programs whose
// path cannot be read are not counted; Windows keeps their files from being
// deleted anyway.
bool programRunsFrom(const std::wstring& folder) {
  UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return true;
  // Program paths are long names; the temporary folder may be given in short ones.
  wchar_t longName[MAX_PATH * 2];
  const DWORD n = GetLongPathNameW(folder.c_str(), longName, DWORD(std::size(longName)));
  // GetLongPathNameW gives the length without terminator, or a larger needed size when the buffer
  // is short; then the folder is used as given. The trailing backslash keeps a folder ending in A1
  // from matching programs under A12.
  const std::wstring inside = (n != 0 && n < std::size(longName) ? std::wstring(longName, n) : folder) + L"\\";
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
    UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
    wchar_t image[MAX_PATH * 2];
    DWORD length = DWORD(std::size(image));
    if (!process || !QueryFullProcessImageNameW(process.get(), 0, image, &length)) continue;
    if (length > inside.size() &&
        CompareStringOrdinal(image, int(inside.size()), inside.c_str(), int(inside.size()), TRUE) == CSTR_EQUAL)
      return true;
  }
  return false;
}

}  // namespace

void removeLeftoverFolders(const std::wstring& parent) {
  if (parent.empty()) return;
  const std::wstring base = parent + (parent.back() == L'\\' ? L"" : L"\\");
  WIN32_FIND_DATAW found;
  UniqueFind find(FindFirstFileW((base + kFolderPrefix + L"*").c_str(), &found));
  if (!find) return;
  do {
    // A link of that name is not ours: whatever it points to stays untouched.
    const DWORD attributes = found.dwFileAttributes;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
        !isUnpackFolderName(found.cFileName))
      continue;
    const std::wstring folder = base + found.cFileName;
    // Held until this iteration ends, the claim stops other runs from creating or cleaning the
    // folder meanwhile; a run already holding it makes the open fail and the folder is skipped.
    const UniqueHandle claim = claimFolder(folder, OPEN_ALWAYS);
    if (!claim || programRunsFrom(folder)) continue;
    // One attempt only: a busy folder waits for a later run rather than delaying this one.
    removeTree(folder, 1);
  } while (FindNextFileW(find.get(), &found));
}

std::wstring temporaryFolder() {
  wchar_t path[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, path);
  // A length above the buffer means it was too small, 0 a failure; both give an empty folder,
  // which the callers treat as failure.
  if (n == 0 || n > MAX_PATH) return {};
  std::wstring folder(path, n);
  while (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
  return folder;
}

std::optional<UnpackFolder> createUniqueFolder(const std::wstring& parent) {
  if (parent.empty()) return std::nullopt;
  ULONGLONG seed = GetTickCount64() ^ (ULONGLONG(GetCurrentProcessId()) << 20);
  for (int attempt = 0; attempt < 100; ++attempt) {
    wchar_t name[32];
    _snwprintf(name, 32, L"%ls%08lX", kFolderPrefix,
               static_cast<unsigned long>(DWORD(seed + ULONGLONG(attempt) * 7919)));
    const std::wstring folder = parent + (parent.back() == L'\\' ? L"" : L"\\") + name;
    UniqueHandle claim = claimFolder(folder, CREATE_NEW);
    if (!claim) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_SHARING_VIOLATION) continue;
      return std::nullopt;
    }
    if (CreateDirectoryW(longForm(folder).c_str(), nullptr)) return UnpackFolder{folder, std::move(claim)};
    // A directory already there without a lock is passed over too, its fresh claim closing and the
    // lock deleted as the loop goes on; any other error ends the search.
    if (GetLastError() != ERROR_ALREADY_EXISTS) return std::nullopt;
  }
  return std::nullopt;
}

bool removeFolderTree(const std::wstring& folder) { return removeTree(folder, kRemoveAttempts); }

OutputFolder::OutputFolder(const std::wstring& folder) : root_(longForm(folder)) {}

std::wstring OutputFolder::resolve(const std::u16string& path) const {
  return root_ + L"\\" + std::wstring(path.begin(), path.end());
}

bool OutputFolder::makeFolder(const std::u16string& path) {
  return CreateDirectoryW(resolve(path).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

std::unique_ptr<OutputFile> OutputFolder::createFile(const std::u16string& path) {
  std::wstring full = resolve(path);
  // Never over an existing file: each name of a package is written once.
  HANDLE h = CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Null on any failure, a name that already exists included.
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<DiskFile>(h, std::move(full));
}

}  // namespace sfx
