/*
 * Implements the removal's disk, registry, program and taskbar ports with Win32 and shell COM
 * calls. DiskFiles queries attributes, reads the head of a file and lists folder entries.
 * SystemRegistry hands most work to the core registry helpers but enumerates subkeys itself.
 * ShellTaskbarPins walks the shell's verbs for one item. SystemPrograms starts tools from the
 * system folder, either waiting through ShellAndWait or leaving them running through
 * CreateProcessA. Failures come back as an empty optional, false, an empty list or a FileChange
 * that carries the Win32 error and its text.
 */
#include "uninstaller/removal_ports_win32.h"

#include <windows.h>

#include <exdisp.h>
#include <oleauto.h>
#include <shldisp.h>

#include <string>
#include <string_view>

#include "core/formats/stopped_removals.h"
#include "core/services/com_apartment.h"
#include "core/services/com_ptr.h"
#include "core/services/com_values.h"
#include "core/services/handles.h"
#include "core/services/links.h"
#include "core/services/folder_text.h"
#include "core/services/path.h"
#include "core/services/registry.h"
#include "core/services/registry_key.h"
#include "core/services/shell_and_wait.h"
#include "core/services/system_error.h"
#include "core/services/system_folder.h"
#include "core/services/system_tool.h"
#include "uninstaller/services.h"

namespace uninstaller {
namespace {

// Find calls also report the folder's own "." and ".." entries, which are not children and must
// never be visited.
bool isDotName(const char* name) { return std::string_view(name) == "." || std::string_view(name) == ".."; }

template <class Visit>
void forEachEntry(const core::Path& folder, Visit visit) {
  WIN32_FIND_DATAA found{};
  const core::UniqueFindHandle search(FindFirstFileA(core::entriesPattern(folder).c_str(), &found));
  // A search that could not be opened, such as one for a missing folder, visits nothing, so
  // entries() gives an empty list rather than an error.
  if (!search) return;
  // A do-while loop is used because FindFirstFileA has already filled found with the first entry.
  do {
    if (!isDotName(found.cFileName)) visit(found);
  } while (FindNextFileA(search.get(), &found));
}

}  // namespace

bool DiskFiles::exists(const core::Path& path) {
  // This is true for folders as well as files; a path whose attributes cannot be read, for example
  // because access is denied, reads as absent.
  return GetFileAttributesA(path.text().c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Read beside the program that may hold it open, and never through a link at its end.
std::optional<std::string> DiskFiles::readStart(const core::Path& file, std::size_t bytes) {
  const core::UniqueFile read(CreateFileA(file.text().c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!read) return std::nullopt;
  // The buffer is sized to the request and cut to the bytes actually read. A 10-byte file asked
  // for 512 bytes gives 10 bytes, and an empty file gives an empty string rather than nothing.
  std::string start(bytes, '\0');
  DWORD got = 0;
  // A failed read gives nothing, which callers can tell apart from the empty string of an empty
  // file.
  if (!ReadFile(read.get(), start.data(), static_cast<DWORD>(bytes), &got, nullptr)) return std::nullopt;
  start.resize(got);
  return start;
}

bool DiskFiles::isFolder(const core::Path& path) {
  const DWORD attributes = GetFileAttributesA(path.text().c_str());
  // The invalid check is needed because INVALID_FILE_ATTRIBUTES has every bit set, including the
  // directory bit.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A folder link bears its mark everywhere; a file link under Wine only leads elsewhere.
bool DiskFiles::isLink(const core::Path& path) {
  const DWORD attributes = GetFileAttributesA(path.text().c_str());
  // This check comes first for the same reason: an unreadable path would otherwise carry the
  // reparse-point bit.
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return true;
  // Only non-folders reach core::isLinkAt; a folder without the reparse mark never counts as a
  // link.
  return !(attributes & FILE_ATTRIBUTE_DIRECTORY) && core::isLinkAt(path);
}

core::FileChange DiskFiles::removeLink(const core::Path& path) { return core::removeLink(path); }

std::vector<std::string> DiskFiles::entries(const core::Path& folder) {
  std::vector<std::string> names;
  forEachEntry(folder, [&](const WIN32_FIND_DATAA& found) { names.emplace_back(found.cFileName); });
  return names;
}

// Read-only files and folders refuse deletion; the removal takes them as "rd /s /q" would.
core::FileChange DiskFiles::clearReadOnly(const core::Path& path) {
  const DWORD attributes = GetFileAttributesA(path.text().c_str());
  // A missing path and one that is already writable both report success, with error 0 and no text.
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY)) return {true, 0, {}};
  // Only the read-only bit is dropped; hidden, system and the other attributes stay as they were.
  if (SetFileAttributesA(path.text().c_str(), attributes & ~FILE_ATTRIBUTE_READONLY)) return {true, 0, {}};
  // The error is read at once, before another call can overwrite it, and is returned with its
  // message text.
  const DWORD error = GetLastError();
  return {false, error, core::SystemErrorText(error)};
}

bool SystemRegistry::keyExists(const std::string& registryPath) { return core::RegistryKeyExists(registryPath); }

std::optional<std::string> SystemRegistry::stringValue(const std::string& registryPath, const std::string& valueName) {
  // Without this test a missing value and an empty one would look alike, since GetRegistryString
  // is passed "" as its fallback.
  if (!core::RegistryValueExists(registryPath, valueName)) return std::nullopt;
  return core::GetRegistryString(registryPath, valueName, "");
}

std::vector<std::string> SystemRegistry::subkeys(const std::string& registryPath) {
  std::vector<std::string> names;
  const core::UniqueRegKey key = core::openRegistryKey(registryPath, KEY_READ);
  // 256 characters hold the longest key name the registry allows (255) plus its terminator.
  char name[256];
  // The loop runs only if the key opened, so an unopened key gives an empty list. It stops at the
  // first non-success, normally ERROR_NO_MORE_ITEMS after the last subkey.
  for (DWORD index = 0; key; ++index) {
    // The length is in-out: it is reset to the buffer size on each pass, and it comes back as the
    // name's length without the terminator.
    DWORD length = sizeof name;
    if (RegEnumKeyExA(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name, length);
  }
  return names;
}

core::FileChange SystemRegistry::deleteKey(const std::string& registryPath) { return DeleteRegistryKey(registryPath); }

core::FileChange SystemRegistry::deleteValue(const std::string& registryPath, const std::string& valueName) {
  return DeleteRegistryValue(registryPath, valueName);
}

bool ShellTaskbarPins::unpin(const core::Path& taskBarFolder, const std::string& itemName) {
  // Declared first, so every interface below is released before COM ends.
  const core::ComApartmentScope com;
  core::ComPtr<IShellDispatch> shell;
  // Each later step runs only when the one before produced an interface. A failure anywhere leaves
  // count at 0, so the function returns false.
  CoCreateInstance(CLSID_Shell, nullptr, CLSCTX_INPROC_SERVER, IID_IShellDispatch,
                   reinterpret_cast<void**>(shell.ReleaseAndGetAddressOf()));
  core::ComPtr<Folder> folder;
  const core::UniqueVariant folderName(taskBarFolder.text());
  if (shell) shell->NameSpace(folderName.get(), folder.ReleaseAndGetAddressOf());
  core::ComPtr<FolderItem> folderItem;
  // ParseName looks the item up by its name within the taskbar folder.
  const core::UniqueBstr item = core::AnsiToBstr(itemName);
  if (folder) folder->ParseName(item.get(), folderItem.ReleaseAndGetAddressOf());
  core::ComPtr<FolderItemVerbs> verbs;
  if (folderItem) folderItem->Verbs(verbs.ReleaseAndGetAddressOf());
  long count = 0;
  if (verbs) verbs->get_Count(&count);
  bool unpinned = false;
  // Every verb is checked rather than stopping at the first match, and unpinned stays true once
  // any DoIt has succeeded.
  for (long i = 0; i < count; ++i) {
    const core::UniqueVariant index(i);
    core::ComPtr<FolderItemVerb> verb;
    verbs->Item(index.get(), verb.ReleaseAndGetAddressOf());
    core::UniqueBstr name;
    // A verb that cannot be fetched or named is skipped; the loop does not end there.
    if (!verb || FAILED(verb->get_Name(name.put()))) continue;
    // DoIt stands left of the || so that it is invoked for each matching verb, even after an
    // earlier success. The name comparison is exact and case-sensitive.
    if (name && std::wstring_view(name.get()) == L"Unpin from Tas&kbar") unpinned = SUCCEEDED(verb->DoIt()) || unpinned;
  }
  return unpinned;
}

core::ShellAndWaitResult SystemPrograms::runToolAndWait(core::FixedName tool, const std::string& parameters) {
  const auto system = core::systemFolder();
  if (!system) return {};  // not started: a tool of that name found elsewhere never runs
  // The parameters follow the tool's system path after a single space, exactly as given, and
  // SW_HIDE keeps any window hidden.
  return core::ShellAndWait(core::systemTool(*system, tool) + " " + parameters, SW_HIDE, 0);
}

namespace {

// The shell-error message for a program that cannot be found, as a failed start tells its own.
bool startFailed() {
  ShellErrorMessage(ERROR_FILE_NOT_FOUND);
  return false;
}

// A console program started without a console of its own, so it makes no window at all, and left
// running; false when it could not be started, which the shell-error message tells.
bool startWithoutWindow(const core::Path& program, std::string commandLine, const core::Path* folder) {
  // STARTF_USESHOWWINDOW makes wShowWindow apply, so a windowed program started here is hidden
  // too, while CREATE_NO_WINDOW covers console programs.
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process{};
  // commandLine is taken by value because CreateProcessA may write into its buffer. Handles are
  // not inherited, and with no folder the child starts in this process's current folder.
  if (!CreateProcessA(program.text().c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      folder ? folder->text().c_str() : nullptr, &startup, &process)) {
    const DWORD error = GetLastError();
    // Errors up to 32 are passed on as shell-style codes and larger ones as 0. For example,
    // ERROR_FILE_NOT_FOUND (2) passes as 2, while ERROR_ELEVATION_REQUIRED (740) passes as 0.
    ShellErrorMessage(error <= 32 ? static_cast<int>(error) : 0);
    return false;
  }
  // Both handles are wrapped only so that they close on return; the child keeps running and is
  // never waited for.
  const core::UniqueKernelHandle thread(process.hThread);
  const core::UniqueKernelHandle started(process.hProcess);
  return true;
}

}  // namespace

// Left running: the batch outlives the uninstaller. Only a name of the clean-up's own form reaches
// cmd's command line.
bool SystemPrograms::startBatch(const core::Path& batchFile) {
  const auto system = core::systemFolder();
  const auto folder = batchFile.parent();
  // With no system folder, a batch without a parent, or a name not of the clean-up batch's form,
  // nothing starts and the result is a file-not-found failure.
  if (!system || !folder || !core::namesCleanerBatch(batchFile.name())) return startFailed();
  // Only the batch's name reaches the command line; the batch's own folder is passed as cmd's
  // working folder.
  return startWithoutWindow(*system / "cmd.exe", core::workingFolderBatchCommand(*system, batchFile.name()), &*folder);
}

bool SystemPrograms::startTool(core::FixedName tool, const std::string& parameters) {
  const auto system = core::systemFolder();
  if (!system) return startFailed();
  const core::Path program = *system / tool;
  // The program path is quoted as the first word of the command line, so a system folder with
  // blanks still parses. With no parameters the line is the quoted path alone.
  return startWithoutWindow(program, "\"" + program.text() + "\"" + (parameters.empty() ? "" : " " + parameters),
                            nullptr);
}

}  // namespace uninstaller
