#include "sfx/output_folder.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "sfx/handle.h"

namespace sfx {
namespace {

constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
constexpr int kRemoveAttempts = 20;
constexpr DWORD kRemoveRetryMs = 250;

std::wstring longForm(const std::wstring& path) {
  if (path.rfind(L"\\\\?\\", 0) == 0) return path;
  if (path.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + path.substr(2);
  return L"\\\\?\\" + path;
}

class DiskFile : public OutputFile {
 public:
  DiskFile(HANDLE h, std::wstring path) : file_(h), path_(std::move(path)) {}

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

}  // namespace

std::wstring temporaryFolder() {
  wchar_t path[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, path);
  if (n == 0 || n > MAX_PATH) return {};
  std::wstring folder(path, n);
  while (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
  return folder;
}

std::optional<std::wstring> createUniqueFolder(const std::wstring& parent) {
  if (parent.empty()) return std::nullopt;
  ULONGLONG seed = GetTickCount64() ^ (ULONGLONG(GetCurrentProcessId()) << 20);
  for (int attempt = 0; attempt < 100; ++attempt) {
    wchar_t name[32];
    wsprintfW(name, L"VelmoraSetup%08X", DWORD(seed + ULONGLONG(attempt) * 7919));
    const std::wstring folder = parent + (parent.back() == L'\\' ? L"" : L"\\") + name;
    if (CreateDirectoryW(longForm(folder).c_str(), nullptr)) return folder;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return std::nullopt;
  }
  return std::nullopt;
}

bool removeFolderTree(const std::wstring& folder) {
  const std::wstring root = longForm(folder);
  for (int attempt = 0; attempt < kRemoveAttempts; ++attempt) {
    if (removeContents(root) && RemoveDirectoryW(root.c_str())) return true;
    if (GetFileAttributesW(root.c_str()) == INVALID_FILE_ATTRIBUTES) return true;
    Sleep(kRemoveRetryMs);  // a process the installer started may still hold a file
  }
  return false;
}

OutputFolder::OutputFolder(const std::wstring& folder) : root_(longForm(folder)) {}

std::wstring OutputFolder::resolve(const std::u16string& path) const {
  return root_ + L"\\" + std::wstring(path.begin(), path.end());
}

bool OutputFolder::makeFolder(const std::u16string& path) {
  return CreateDirectoryW(resolve(path).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

std::unique_ptr<OutputFile> OutputFolder::createFile(const std::u16string& path) {
  std::wstring full = resolve(path);
  HANDLE h = CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<DiskFile>(h, std::move(full));
}

}  // namespace sfx
