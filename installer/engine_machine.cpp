/*
 * Implements the engine's Windows ports over Win32, the registry, COM and the shell.
 * WindowsEngineFiles adds attribute, permission and append operations on top of a shared
 * core::FileSystem, and WindowsEngineRegistry wraps the core registry helpers.
 * WindowsEngineProcesses starts programs and asks WMI's SystemRestore for a restore point through
 * DispatchObject. ShellFontFolder and ScriptShortcuts drive Shell.Application and WScript.Shell.
 * WindowsEngineMachine holds one of each, and ports hands them to the engine by reference with
 * plain functions for the user name, environment, random numbers and clock.
 */
#include "installer/engine_machine.h"

#include <windows.h>
#include <shldisp.h>

#include <optional>
#include <random>

#include "core/services/ansi_text.h"
#include "core/services/com_ptr.h"
#include "core/services/com_values.h"
#include "core/services/folder_text.h"
#include "core/services/handles.h"
#include "core/services/links.h"
#include "core/services/path.h"
#include "core/services/registry.h"
#include "core/services/registry_key.h"
#include "core/services/shell.h"
#include "core/services/shell_and_wait.h"
#include "core/services/system_error.h"
#include "core/services/system_folder.h"
#include "core/services/windows_version.h"
#include "installer/folder_security.h"
#include "installer/folder_tree.h"
#include "installer/payload_links.h"
#include "installer/side_by_side.h"

namespace installer {

namespace {

constexpr const char* kRestorePointMoniker = "winmgmts:\\\\.\\root\\default:Systemrestore";
// Passed as the restore point type, the second argument of CreateRestorePoint.
constexpr long kApplicationInstall = 0;
// Passed as the event type, the third argument of CreateRestorePoint.
constexpr long kBeginSystemChange = 100;
// Compared verbatim with each verb's name, ampersand accelerator included, so only a verb with
// exactly this text is run.
constexpr wchar_t kPinVerb[] = L"Pin to Tas&kbar";
// Moves on one volume wait on the file system's server most of their time: more threads gain little.
constexpr unsigned kMostMovingThreads = 2;

// Creates a fresh in-process Shell.Application on every call; a failed creation or NameSpace
// lookup gives an empty pointer.
core::ComPtr<Folder> shellNamespace(const core::UniqueVariant& folder) {
  core::ComPtr<IShellDispatch> shell;
  core::ComPtr<Folder> result;
  if (FAILED(CoCreateInstance(CLSID_Shell, nullptr, CLSCTX_INPROC_SERVER, IID_IShellDispatch,
                              reinterpret_cast<void**>(shell.ReleaseAndGetAddressOf()))))
    return result;
  if (FAILED(shell->NameSpace(folder.get(), result.ReleaseAndGetAddressOf()))) result.Reset();
  return result;
}

// A path without a parent stands for its own folder.
core::Path folderOf(const core::Path& file) { return file.parent().value_or(file); }

}  // namespace

std::vector<std::string> WindowsEngineFiles::treeBelow(const core::Path& folder) const {
  std::vector<std::string> tree;
  // The attributes argument is ignored; only the relative paths are kept, in the order the walk
  // reports them.
  walkTree(folder, [&tree](const std::string& relative, unsigned long) {
    tree.push_back(relative);
    return true;
  });
  return tree;
}

bool WindowsEngineFiles::carryFolderAttributes(const core::Path& from, const core::Path& to) {
  const DWORD source = GetFileAttributesA(from.text().c_str());
  // Only the hidden and system bits travel, and an unreadable source carries none, which counts as
  // success without touching the target.
  const DWORD carried =
      source == INVALID_FILE_ATTRIBUTES ? 0 : source & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  if (carried == 0) return true;
  const DWORD made = GetFileAttributesA(to.text().c_str());
  // The carried bits are added to the target's own attributes rather than replacing them.
  return made != INVALID_FILE_ATTRIBUTES && SetFileAttributesA(to.text().c_str(), made | carried) != 0;
}

// The copy lands whole; then it takes the source's hidden and system attributes and drops
// read-only, as xcopy /h without /k leaves a file. A file left read-only only fails the next copy
// over it, which tells it.
core::FileChange WindowsEngineFiles::copyPackFile(const core::Path& from, const core::Path& to) {
  const core::FileChange copied = files_.copyFile(from, to);
  const DWORD source = copied ? GetFileAttributesA(from.text().c_str()) : INVALID_FILE_ATTRIBUTES;
  const DWORD made = copied ? GetFileAttributesA(to.text().c_str()) : INVALID_FILE_ATTRIBUTES;
  // A failed copy, or attributes that cannot be read, returns the copy's outcome with no attribute
  // change.
  if (source == INVALID_FILE_ATTRIBUTES || made == INVALID_FILE_ATTRIBUTES) return copied;
  // Example: a source that is hidden and read-only, copied to a file that is read-only and
  // archive, leaves the copy archive and hidden.
  const DWORD kept = (made & ~FILE_ATTRIBUTE_READONLY) | (source & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  if (kept != made) SetFileAttributesA(to.text().c_str(), kept);
  return copied;
}

// The disk's moves keep nothing between calls, so they run side by side.
std::vector<core::FileChange> WindowsEngineFiles::moveFiles(const std::vector<FileMove>& moves) {
  // Each worker writes only its own slot, so outcomes[i] always belongs to moves[i] whatever order
  // the threads finish in.
  std::vector<core::FileChange> outcomes(moves.size());
  sideBySide(moves.size(), kMostMovingThreads,
             [&](std::size_t i) { outcomes[i] = files_.moveFile(moves[i].from, moves[i].to); });
  return outcomes;
}

PayloadJudgement WindowsEngineFiles::judgePayload(const core::Path& folder) const { return judgePayloadFolder(folder); }

bool WindowsEngineFiles::hideAsSystemFile(const core::Path& path) {
  // Sets exactly hidden and system, replacing every other attribute (read-only and archive
  // included) instead of adding to them.
  return SetFileAttributesA(path.text().c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM) != 0;
}

bool WindowsEngineFiles::markReadOnly(const core::Path& folder) {
  const DWORD attributes = GetFileAttributesA(folder.text().c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         SetFileAttributesA(folder.text().c_str(), attributes | FILE_ATTRIBUTE_READONLY) != 0;
}

bool WindowsEngineFiles::appendToFile(const core::Path& path, const std::string& bytes) {
  // OPEN_ALWAYS creates a missing file, and FILE_APPEND_DATA places every write at the end; other
  // handles may read the file meanwhile.
  const core::UniqueFile file(CreateFileA(path.text().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD done = 0;
  // Success requires every byte written in the one call.
  return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) && done == bytes.size();
}

bool WindowsEngineFiles::writeUtf16File(const core::Path& path, const std::string& text) {
  const std::wstring wide = core::AnsiToWide(text);
  std::string bytes = "\xFF\xFE";
  for (wchar_t c : wide) {
    // Each UTF-16 unit is written low byte first after the FF FE mark: 'A' (0x41) becomes 41 00.
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>((c >> 8) & 0xFF);
  }
  return files_.writeFile(path, bytes).done;
}

bool WindowsEngineFiles::inheritPermissions(const core::Path& path) { return inheritParentPermissions(path); }

bool WindowsEngineFiles::sameFolderPermissions(const core::Path& from, const core::Path& to) {
  // Keyed by the folders that hold the two files, so every move between the same two folders
  // shares one judgement, a false one included.
  const auto key = std::make_pair(folderOf(from), folderOf(to));
  const auto known = alikeFolders_.find(key);
  if (known != alikeFolders_.end()) return known->second;
  return alikeFolders_[key] = foldersPassDownAlike(key.first, key.second);
}

bool WindowsEngineFiles::makeFolderWithAccess(const core::Path& path, const std::string& accessList) {
  return installer::makeFolderWithAccess(path, accessList);
}

bool WindowsEngineFiles::madeByAdministrators(const core::Path& folder) {
  return installer::madeByAdministrators(folder);
}

bool WindowsEngineRegistry::keyExists(const std::string& path) const { return core::RegistryKeyExists(path); }

bool WindowsEngineRegistry::createKey(const std::string& path) { return core::CreateRegistryKey(path); }

bool WindowsEngineRegistry::setString(const std::string& path, const std::string& name, const std::string& data) {
  return core::SetRegistryString(path, name, data);
}

bool WindowsEngineRegistry::setDword(const std::string& path, const std::string& name, std::int32_t data) {
  return core::SetRegistryDword(path, name, data);
}

// Like the string and number writes, only into a key that exists.
bool WindowsEngineRegistry::setBinary(const std::string& path, const std::string& name, const std::string& bytes) {
  if (!core::RegistryKeyExists(path)) return false;
  // Opened with KEY_WRITE only after the existence check, so a missing key is never created here.
  core::UniqueRegKey key = core::openRegistryKey(path, KEY_WRITE);
  if (!key) return false;
  return RegSetValueExA(key.get(), name.c_str(), 0, REG_BINARY, reinterpret_cast<const BYTE*>(bytes.data()),
                        static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
}

std::optional<std::string> WindowsEngineRegistry::getString(const std::string& path, const std::string& name) const {
  // A missing value gives nothing, so it stays distinct from a value that holds an empty string.
  if (!core::RegistryValueExists(path, name)) return std::nullopt;
  return core::GetRegistryString(path, name, "");
}

bool WindowsEngineRegistry::deleteKey(const std::string& path) {
  // A path that cannot be split into a parent and a name fails before anything is touched.
  const std::optional<core::RegistryKeyParent> key = core::registryParentOf(path);
  if (!key) return false;
  if (core::UniqueRegKey parent = core::openRegistryKey(key->parent, KEY_ALL_ACCESS))
    RegDeleteTreeA(parent.get(), key->name.c_str());
  // Success is judged by whether the key is gone afterwards, so a key that was already absent
  // reports true.
  return !core::RegistryKeyExists(path);
}

bool WindowsEngineRegistry::deleteValue(const std::string& path, const std::string& name) {
  // A value that is already absent counts as deleted.
  if (!core::RegistryValueExists(path, name)) return true;
  core::UniqueRegKey key = core::openRegistryKey(path, KEY_SET_VALUE);
  return key && RegDeleteValueA(key.get(), name.c_str()) == ERROR_SUCCESS;
}

std::string get_user_name() {
  char buffer[255];
  DWORD size = sizeof buffer;
  // A name that does not fit the 255-byte buffer makes GetUserNameA fail, giving an empty name.
  if (!GetUserNameA(buffer, &size) || size == 0) return {};
  // The returned size counts the terminating null, hence size - 1.
  return std::string(buffer, size - 1);
}

int RandomInteger(int min, int max) {
  // A new generator is seeded from random_device on every call.
  std::random_device seed;
  std::mt19937 generator(seed());
  // Draws 0 to max - 1 and adds min: min 1 and max 6 give 1 to 6. The distribution needs max of at
  // least 1.
  return min + std::uniform_int_distribution<int>(0, max - 1)(generator);
}

bool WindowsEngineProcesses::start(const std::string& commandLine, int windowStyle) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  // STARTF_USESHOWWINDOW makes the new process honour windowStyle.
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(windowStyle);
  PROCESS_INFORMATION started{};
  // CreateProcessA may write into its command-line buffer, so it gets a copy.
  std::string line = commandLine;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
    return false;
  // The process is not waited for; both handles close when these owners leave scope, and the
  // process runs on.
  core::UniqueKernelHandle process(started.hProcess);
  core::UniqueKernelHandle thread(started.hThread);
  return true;
}

bool WindowsEngineProcesses::runAndWait(const std::string& commandLine, int windowStyle) {
  // Any outcome but NotStarted counts as success, whatever the program's exit or the wait's
  // result.
  return core::ShellAndWait(commandLine, windowStyle, 0).status != core::WaitStatus::NotStarted;
}

void WindowsEngineProcesses::startHidden(const core::Path& file) { core::ShellHidden(file); }

long WindowsEngineProcesses::createRestorePoint(const std::string& description) {
  // A System Restore that cannot be reached counts as a failed restore point.
  DispatchObject restore = DispatchObject::bind(kRestorePointMoniker);
  core::UniqueVariant result;
  // Arguments are written in call order (description, type, event); VariantArguments reverses them
  // for Invoke.
  if (!restore.call("CreateRestorePoint", {{description}, {{}, kApplicationInstall}, {{}, kBeginSystemChange}}, &result,
                    DISPATCH_METHOD))
    return -1;
  // The result is converted in place to a 32-bit integer, and a result that will not convert gives
  // -1.
  if (FAILED(VariantChangeType(&result.get(), &result.get(), 0, VT_I4))) return -1;
  return result.get().lVal;
}

bool ShellFontFolder::CopyHere(const core::Path& fontPath) {
  const std::optional<core::Path> fonts = folders_.specialFolderPath(core::FolderRole::fonts);
  // The target is the font's file name in the Fonts folder; no Fonts folder means no target and
  // false.
  const std::optional<core::Path> target = fonts ? fonts->join(fontPath.name()) : std::nullopt;
  if (!target) return false;
  // The shell's copy counts only when the file then exists in the Fonts folder; otherwise the font
  // is copied and registered here.
  if (shellCopyHere(fontPath) && files_.fileExists(*target)) return true;
  return copyAndRegister(fontPath, *target);
}

bool ShellFontFolder::shellCopyHere(const core::Path& fontPath) {
  // The Fonts folder is named to NameSpace by the numeric value of FolderRole::fonts.
  const core::UniqueVariant fonts(static_cast<long>(core::FolderRole::fonts));
  core::ComPtr<Folder> folder = shellNamespace(fonts);
  if (folder.Get() == nullptr) return false;
  const core::UniqueVariant item(fontPath.text());
  const core::UniqueVariant options(0L);
  return SUCCEEDED(folder->CopyHere(item.get(), options.get()));
}

bool ShellFontFolder::copyAndRegister(const core::Path& fontPath, const core::Path& target) {
  if (!files_.copyFile(fontPath, target)) return false;
  const std::string fileName(fontPath.name());
  // The registry data is the bare file name, under the name fontValueName builds.
  if (!core::SetRegistryString(kFontsKey, fontValueName(fileName), fileName)) return false;
  // Loading the font and broadcasting WM_FONTCHANGE do not decide the result; the broadcast skips
  // hung windows and waits at most 1000 ms.
  if (AddFontResourceA(target.text().c_str()) > 0)
    SendMessageTimeoutA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0, SMTO_ABORTIFHUNG, 1000, nullptr);
  return true;
}

std::string fontValueName(const std::string& fileName) {
  const std::size_t dot = fileName.find_last_of('.');
  // Only the last dot splits: "a.b.otf" gives "a.b (OpenType)", and a name without a dot stays
  // whole with no extension.
  const std::string name = fileName.substr(0, dot);
  std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
  // Only the extension is lowered for the comparison, so "Arial.TTF" gives "Arial (TrueType)" with
  // the name kept as written.
  CharLowerBuffA(extension.data(), static_cast<DWORD>(extension.size()));
  if (extension == "ttf" || extension == "ttc") return name + " (TrueType)";
  if (extension == "otf") return name + " (OpenType)";
  return name;
}

DispatchObject& ScriptShortcuts::shell() {
  // Created on first use; after a failed creation shell_ stays empty and the next call tries
  // again.
  if (!shell_) shell_ = DispatchObject::create("WScript.Shell");
  return shell_;
}

std::string ScriptShortcuts::SpecialFolders(const std::string& name) {
  core::UniqueVariant folders;
  if (!shell().call("SpecialFolders", {}, &folders, DISPATCH_PROPERTYGET)) return {};
  // A result that holds no object gives an empty collection, whose Item call then fails and yields
  // empty text.
  DispatchObject collection = objectOf(folders.get());
  core::UniqueVariant path;
  if (!collection.call("Item", {{name}}, &path)) return {};
  return textOf(path.get());
}

bool ScriptShortcuts::save(const Shortcut& shortcut) {
  core::UniqueVariant made;
  if (!shell().call("CreateShortcut", {{shortcut.path.text()}}, &made, DISPATCH_METHOD)) return false;
  DispatchObject link = objectOf(made.get());
  // The && chain stops at the first failed write, so Save runs only once every property is set.
  return link.put("TargetPath", {shortcut.targetPath.text()}) && link.put("Description", {shortcut.description}) &&
         link.put("Arguments", {shortcut.arguments}) &&
         link.put("WorkingDirectory", {core::closedFolderText(shortcut.workingDirectory.text())}) &&
         link.put("WindowStyle", {{}, shortcut.windowStyle}) && link.call("Save", {}, nullptr, DISPATCH_METHOD);
}

bool ScriptShortcuts::pinToTaskbar(const core::Path& shortcut) {
  const std::optional<core::Path> folder = shortcut.parent();
  if (!folder) return false;
  const core::UniqueVariant where(core::closedFolderText(folder->text()));
  core::ComPtr<Folder> shellFolder = shellNamespace(where);
  if (shellFolder.Get() == nullptr) return false;
  const core::UniqueBstr name = core::AnsiToBstr(std::string(shortcut.name()));
  core::ComPtr<FolderItem> item;
  if (FAILED(shellFolder->ParseName(name.get(), item.ReleaseAndGetAddressOf())) || item.Get() == nullptr) return false;
  core::ComPtr<FolderItemVerbs> verbs;
  if (FAILED(item->Verbs(verbs.ReleaseAndGetAddressOf())) || verbs.Get() == nullptr) return false;
  long count = 0;
  if (FAILED(verbs->get_Count(&count))) return false;
  bool pinned = false;
  // Every verb is checked and every matching one is run; one success is enough for true.
  for (long i = 0; i < count; ++i) {
    const core::UniqueVariant index(i);
    core::ComPtr<FolderItemVerb> verb;
    if (FAILED(verbs->Item(index.get(), verb.ReleaseAndGetAddressOf())) || verb.Get() == nullptr) continue;
    core::UniqueBstr verbName;
    if (FAILED(verb->get_Name(verbName.put()))) continue;
    if (verbName && std::wstring(verbName.get()) == kPinVerb && SUCCEEDED(verb->DoIt())) pinned = true;
  }
  return pinned;
}

std::string environmentValue(const char* name) {
  char buffer[MAX_PATH * 4];
  const DWORD length = GetEnvironmentVariableA(name, buffer, sizeof buffer);
  // Zero means unset or empty; a length that reaches the buffer size is the size the value would
  // need, so a value that does not fit also gives empty.
  if (length == 0 || length >= sizeof buffer) return {};
  return std::string(buffer, length);
}

// The lookup and disk are held by reference and must outlive the machine; files, engineFiles and
// fonts all work on the same disk.
WindowsEngineMachine::WindowsEngineMachine(const core::FolderLookup& lookup, core::FileSystem& disk)
    : folders(lookup), files(disk), engineFiles(disk), fonts(lookup, disk) {}

EnginePorts WindowsEngineMachine::ports(EngineWindow& window,
                                        std::function<std::unique_ptr<TaskbarButton>()> makeTaskbar) {
  // Every port refers to this machine's members, so the machine must outlive the returned ports;
  // the system folder is read once, here.
  return {.window = window,
          .files = files,
          .engineFiles = engineFiles,
          .processes = processes,
          .registry = registry,
          .fonts = fonts,
          .shortcuts = shortcuts,
          .folders = folders,
          .systemFolder = core::systemFolder(),
          .makeTaskbar = std::move(makeTaskbar),
          .windowsVersionName = core::WindowsVersionName,
          .environment = environmentValue,
          .userName = get_user_name,
          .randomInteger = RandomInteger,
          .milliseconds = [] { return static_cast<std::uint64_t>(GetTickCount64()); },
          .isLink = core::isLinkAt};
}

}  // namespace installer
