#include "uninstaller/removal_ports_win32.h"

#include <windows.h>

#include <exdisp.h>
#include <shellapi.h>
#include <oleauto.h>
#include <shldisp.h>

#include <string>
#include <string_view>

#include "core/formats/folder_on_disk.h"
#include "core/services/com_apartment.h"
#include "core/services/file_checks.h"
#include "core/services/handles.h"
#include "core/services/shell_and_wait.h"
#include "uninstaller/services.h"

namespace uninstaller {
namespace {

bool isDotName(const char* name) { return std::string_view(name) == "." || std::string_view(name) == ".."; }

// Read-only files and folders refuse deletion; the removal takes them as "rd /s /q" would.
void clearReadOnly(const std::string& path, DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
}

template <class Visit>
void forEachEntry(const std::string& folder, Visit visit) {
  WIN32_FIND_DATAA found{};
  const core::UniqueFindHandle search(FindFirstFileA((folder + "\\*").c_str(), &found));
  if (!search) return;
  do {
    if (!isDotName(found.cFileName)) visit(found);
  } while (FindNextFileA(search.get(), &found));
}

template <class T>
struct ComRelease {
  using Handle = T*;
  static Handle empty() { return nullptr; }
  static void close(Handle p) { p->Release(); }
};
template <class T>
using ComOwner = core::UniqueHandle<ComRelease<T>>;

struct Variant {
  VARIANT value;
  Variant() { VariantInit(&value); }
  ~Variant() { VariantClear(&value); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
};

BSTR allocatedString(const std::string& ansi) {
  const int length = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, nullptr, 0);
  std::wstring wide(length > 0 ? length - 1 : 0, L'\0');
  if (length > 1) MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, wide.data(), length);
  return SysAllocString(wide.c_str());
}

struct Bstr {
  BSTR text;
  explicit Bstr(const std::string& ansi) : text(allocatedString(ansi)) {}
  ~Bstr() { SysFreeString(text); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
};

}  // namespace

std::optional<std::string> DiskFiles::read(const std::string& path) { return core::readWholeFile(path); }

bool DiskFiles::writeFile(const std::string& path, const std::string& bytes) {
  return core::writeWholeFile(path, bytes);
}

bool DiskFiles::fileExists(const std::string& path) { return core::FileExists(path); }

bool DiskFiles::folderExists(const std::string& path) { return FolderExists(path); }

bool DiskFiles::isLink(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::vector<std::string> DiskFiles::entries(const std::string& folder) {
  std::vector<std::string> names;
  forEachEntry(folder, [&](const WIN32_FIND_DATAA& found) { names.emplace_back(found.cFileName); });
  return names;
}

void DiskFiles::deleteFile(const std::string& path) {
  clearReadOnly(path, GetFileAttributesA(path.c_str()));
  DeleteFileA(path.c_str());
}

void DiskFiles::removeEmptyFolder(const std::string& path) { RemoveDirectoryA(path.c_str()); }

void DiskFiles::removeFolderTree(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  // A junction or symbolic link goes as the link alone: what it points to lies outside.
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    forEachEntry(path, [&](const WIN32_FIND_DATAA& found) {
      const std::string entry = path + "\\" + found.cFileName;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        removeFolderTree(entry);
      } else {
        clearReadOnly(entry, found.dwFileAttributes);
        DeleteFileA(entry.c_str());
      }
    });
  }
  clearReadOnly(path, attributes);
  RemoveDirectoryA(path.c_str());
}

void SystemRegistry::deleteKey(const std::string& registryPath) { DeleteRegistryKey(registryPath); }

void SystemRegistry::deleteValue(const std::string& registryPath, const std::string& valueName) {
  DeleteRegistryValue(registryPath, valueName);
}

void ShellTaskbarPins::unpin(const std::string& taskBarFolder, const std::string& itemName) {
  // Declared first, so every interface below is released before COM ends.
  const core::ComApartmentScope com;
  IShellDispatch* rawShell = nullptr;
  CoCreateInstance(CLSID_Shell, nullptr, CLSCTX_INPROC_SERVER, IID_IShellDispatch, reinterpret_cast<void**>(&rawShell));
  const ComOwner<IShellDispatch> shell(rawShell);
  Folder* rawFolder = nullptr;
  Variant folderName;
  folderName.value.vt = VT_BSTR;
  folderName.value.bstrVal = allocatedString(taskBarFolder);
  if (shell) shell.get()->NameSpace(folderName.value, &rawFolder);
  const ComOwner<Folder> folder(rawFolder);
  FolderItem* rawItem = nullptr;
  const Bstr item(itemName);
  if (folder) folder.get()->ParseName(item.text, &rawItem);
  const ComOwner<FolderItem> folderItem(rawItem);
  FolderItemVerbs* rawVerbs = nullptr;
  if (folderItem) folderItem.get()->Verbs(&rawVerbs);
  const ComOwner<FolderItemVerbs> verbs(rawVerbs);
  long count = 0;
  if (verbs) verbs.get()->get_Count(&count);
  for (long i = 0; i < count; ++i) {
    Variant index;
    index.value.vt = VT_I4;
    index.value.lVal = i;
    FolderItemVerb* rawVerb = nullptr;
    verbs.get()->Item(index.value, &rawVerb);
    const ComOwner<FolderItemVerb> verb(rawVerb);
    BSTR name = nullptr;
    if (verb && SUCCEEDED(verb.get()->get_Name(&name)) && name) {
      if (std::wstring_view(name) == L"Unpin from Tas&kbar") verb.get()->DoIt();
      SysFreeString(name);
    }
  }
}

void SystemPrograms::runAndWait(const std::string& commandLine) { core::ShellAndWait(commandLine, SW_HIDE, 0); }

void SystemPrograms::startBatch(const std::string& folder, const std::string& name) {
  char system[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryA(system, MAX_PATH);
  const std::string interpreter = std::string(system, length < MAX_PATH ? length : 0) + "\\cmd.exe";
  std::string commandLine = "cmd.exe /c " + name;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(interpreter.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      folder.c_str(), &startup, &process)) {
    const DWORD error = GetLastError();
    ShellErrorMessage(error <= 32 ? static_cast<int>(error) : 0);
    return;
  }
  // Left running: the batch outlives the uninstaller.
  const core::UniqueKernelHandle thread(process.hThread);
  const core::UniqueKernelHandle started(process.hProcess);
}

void SystemPrograms::start(const std::string& file, const std::string& parameters) {
  const auto result = reinterpret_cast<INT_PTR>(ShellExecuteA(
      nullptr, nullptr, file.c_str(), parameters.empty() ? nullptr : parameters.c_str(), nullptr, SW_HIDE));
  if (result <= 32) ShellErrorMessage(static_cast<int>(result));
}

}  // namespace uninstaller
