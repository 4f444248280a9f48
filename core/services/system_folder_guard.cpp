/*
 * Builds the folders a FolderGuard protects and the path resolution it judges with.
 * systemProtectedFolders sorts three groups: the system trees; the user's and all users' known
 * folders, repeated inside every profile found on disk or under ProfileList; and folders such as
 * program files, application data and temp. localVolumePath asks the system for a path's final
 * spelling and refuses anything not on a fixed or removable local disk. systemFolderGuard joins
 * the two.
 */
#include "core/services/system_folder_guard.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <vector>

#include "core/services/ansi_text.h"
#include "core/services/handles.h"
#include "core/services/folder_text.h"
#include "core/services/path.h"
#include "core/services/registry_key.h"
#include "core/services/special_folder.h"

namespace core {
namespace {

// Folders whose whole tree belongs to the system, kept in systemTrees.
constexpr int kSystemTrees[] = {CSIDL_WINDOWS, CSIDL_SYSTEM, CSIDL_SYSTEMX86, CSIDL_FONTS, CSIDL_RESOURCES};

// The user's own known folders; their places inside the profile name those of every other profile.
constexpr int kUserKnownFolders[] = {CSIDL_PERSONAL,  CSIDL_MYPICTURES, CSIDL_MYMUSIC,
                                     CSIDL_MYVIDEO,   CSIDL_FAVORITES,  CSIDL_DESKTOPDIRECTORY,
                                     CSIDL_STARTMENU, CSIDL_PROGRAMS,   CSIDL_STARTUP};
// The all-users counterparts, protected as trees but giving no names to repeat in other profiles.
constexpr int kCommonKnownFolders[] = {CSIDL_COMMON_DOCUMENTS, CSIDL_COMMON_PICTURES,         CSIDL_COMMON_MUSIC,
                                       CSIDL_COMMON_VIDEO,     CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_COMMON_STARTMENU,
                                       CSIDL_COMMON_PROGRAMS,  CSIDL_COMMON_STARTUP,          CSIDL_COMMON_FAVORITES};
// Known folders under their usual names, for profiles laid out unlike the user's own.
constexpr const char* kUsualKnownFolderNames[] = {"Documents", "Pictures",  "Music",  "Videos",
                                                  "Downloads", "Favorites", "Desktop"};

// Kept in the folders group, not a tree group.
constexpr int kRootFolders[] = {CSIDL_PROGRAM_FILES,           CSIDL_PROGRAM_FILESX86, CSIDL_PROGRAM_FILES_COMMON,
                                CSIDL_PROGRAM_FILES_COMMONX86, CSIDL_PROFILE,          CSIDL_APPDATA,
                                CSIDL_LOCAL_APPDATA,           CSIDL_COMMON_APPDATA};

constexpr char kProfileList[] = "HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";

using FinalPathName = DWORD(WINAPI*)(HANDLE, LPSTR, DWORD, DWORD);

// Each drive letter is asked once: the guard judges hundreds of paths on the same few drives.
bool isLocalDisk(const Path& path) {
  // The cache is shared by every thread, so reads and fills happen under the lock.
  static std::mutex lock;
  static std::array<UINT, 26> known{};  // 0: not asked yet (DRIVE_UNKNOWN)
  if (path.isShare()) return false;
  // The first character, in either case, picks the slot: "D:\x" gives 3. Text outside a to z
  // counts as not local.
  const int letter = std::tolower(static_cast<unsigned char>(path.text()[0])) - 'a';
  if (letter < 0 || letter >= 26) return false;
  const std::lock_guard<std::mutex> held(lock);
  // DRIVE_UNKNOWN is 0, so a drive the system cannot type is asked again next time rather than
  // cached.
  if (known[letter] == DRIVE_UNKNOWN) known[letter] = GetDriveTypeA(path.root().text().c_str());
  // Network, optical and RAM drives, and a missing root, are not local.
  return known[letter] == DRIVE_FIXED || known[letter] == DRIVE_REMOVABLE;
}

// The final path of an open file or folder; GetFinalPathNameByHandle came with Vista, before it
// only short names are made long.
std::optional<Path> finalPathOf(HANDLE file, const Path& path) {
  static const auto finalPathName = reinterpret_cast<FinalPathName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetFinalPathNameByHandleA")));
  if (finalPathName == nullptr) {
    char buffer[MAX_PATH] = {};
    const DWORD length = GetLongPathNameA(path.text().c_str(), buffer, MAX_PATH);
    // Without the call, a failed or too long result keeps the path as given.
    return length > 0 && length < MAX_PATH ? Path::from(std::string_view(buffer, length)) : path;
  }
  std::string buffer(MAX_PATH, '\0');
  DWORD length = finalPathName(file, buffer.data(), static_cast<DWORD>(buffer.size()), VOLUME_NAME_DOS);
  // The returned length then is the size needed, terminator included, so one retry is made at that
  // size.
  if (length >= buffer.size()) {
    buffer.resize(length + 1);
    length = finalPathName(file, buffer.data(), static_cast<DWORD>(buffer.size()), VOLUME_NAME_DOS);
  }
  // A failure, or a path that grew between the two calls, gives nothing.
  if (length == 0 || length >= buffer.size()) return std::nullopt;
  buffer.resize(length);
  // "\\?\C:\..." on a local volume; "\\?\UNC\..." when the path led to a share.
  const auto final = Path::from(buffer);
  if (!final || final->isShare()) return std::nullopt;
  return final;
}

// Opened without following a link at its end, so a link is judged where it lies.
core::UniqueKernelHandle openWithoutFollowing(const Path& path) {
  // Attribute access with every share mode reaches files others hold open; backup semantics are
  // needed to open a folder at all.
  const HANDLE file =
      CreateFileA(path.text().c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  return core::UniqueKernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

std::optional<Path> resolved(const Path& path) {
  if (const auto file = openWithoutFollowing(path)) return finalPathOf(file.get(), path);
  // A path that does not exist yet is resolved through its nearest existing ancestor, and each
  // missing name is joined back: with only C:\Data present, C:\Data\New\a.txt becomes C:\Data's
  // final path plus New and a.txt.
  const auto parent = path.parent();
  const auto resolvedParent = parent ? resolved(*parent) : std::nullopt;
  // A root that cannot be opened gives nothing, which ends the recursion.
  return resolvedParent ? resolvedParent->join(path.name()) : std::nullopt;
}

// Empty text, a folder the system could not name, is left out of every group.
void addFolder(std::vector<std::string>& to, const std::string& folder) {
  if (!folder.empty()) to.push_back(folder);
}

std::string downloadsFolder() {
  using KnownFolderPath = HRESULT(WINAPI*)(REFKNOWNFOLDERID, DWORD, HANDLE, PWSTR*);
  // The call is looked up by name because older systems lack it. shell32 must already be loaded,
  // or Downloads is left out.
  const HMODULE shell = GetModuleHandleA("shell32.dll");
  const auto knownFolderPath = reinterpret_cast<KnownFolderPath>(
      reinterpret_cast<void*>(shell ? GetProcAddress(shell, "SHGetKnownFolderPath") : nullptr));
  core::UniqueCoTaskMem<PWSTR> wide;
  if (knownFolderPath == nullptr || FAILED(knownFolderPath(FOLDERID_Downloads, 0, nullptr, wide.put()))) return {};
  return core::WideToAnsi(wide.get());
}

// Every folder of the profiles folder (hidden ones such as "Default" included) and every
// profile the system lists, wherever it lies.
std::vector<std::string> profileFolders(const Path& ownProfile, const std::optional<Path>& profilesFolder) {
  // The user's own profile comes first even when neither source lists it.
  std::vector<std::string> profiles{ownProfile.text()};
  if (const auto& folder = profilesFolder) {
    WIN32_FIND_DATAA found{};
    const core::UniqueFindHandle search(FindFirstFileA(entriesPattern(*folder).c_str(), &found));
    for (bool more = static_cast<bool>(search); more; more = FindNextFileA(search.get(), &found) != 0) {
      const std::string name = found.cFileName;
      // Only folders count, and the . and .. entries are passed over.
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == "." || name == "..") continue;
      if (const auto profile = folder->join(name)) profiles.push_back(profile->text());
    }
  }
  const core::UniqueRegKey list = core::openRegistryKey(kProfileList, KEY_READ);
  char sid[256];
  // The loop runs only when the key opened, and stops at the first index that gives no name,
  // including one longer than sid.
  for (DWORD index = 0; list; ++index) {
    DWORD length = sizeof sid;
    if (RegEnumKeyExA(list.get(), index, sid, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    char raw[MAX_PATH] = {};
    DWORD size = sizeof raw - 1;
    // A REG_EXPAND_SZ path comes back expanded, since RRF_NOEXPAND is not given; a path that fails
    // or does not fit raw is skipped.
    if (RegGetValueA(list.get(), sid, "ProfileImagePath", RRF_RT_REG_SZ, nullptr, raw, &size) == ERROR_SUCCESS) {
      addFolder(profiles, raw);
    }
  }
  return profiles;
}

}  // namespace

std::optional<Path> localVolumePath(const Path& path) {
  // Judged by its text before anything is opened: a share is never contacted.
  if (!isLocalDisk(path)) return std::nullopt;
  // Judged again after resolving, since a local path may lead through a link to a share or another
  // drive.
  const auto local = resolved(path);
  if (!local || !isLocalDisk(*local)) return std::nullopt;
  return local;
}

// Only the folder is resolved and the name is joined as given, so a file not yet made still gets a
// place.
std::optional<Path> localVolumePlace(const Path& path) {
  const auto parent = path.parent();
  if (!parent) return localVolumePath(path);
  const auto folder = localVolumePath(*parent);
  return folder ? folder->join(path.name()) : std::nullopt;
}

std::optional<Path> localVolumePathOfOpen(void* file, const Path& path) {
  const auto final = finalPathOf(file, path);
  return final && isLocalDisk(*final) ? final : std::nullopt;
}

ProtectedFolders systemProtectedFolders(const std::optional<Path>& sharedDataFolder) {
  ProtectedFolders folders;
  for (int csidl : kSystemTrees) addFolder(folders.systemTrees, core::GetSpecialFolder(csidl));
  const auto ownProfilePath = core::GetSpecialFolderPath(CSIDL_PROFILE);
  // The usual names gain each known folder's place inside the user's own profile, so a renamed
  // Documents folder is found in other profiles too.
  std::vector<std::string> knownNames(std::begin(kUsualKnownFolderNames), std::end(kUsualKnownFolderNames));
  std::vector<std::string> ownKnownFolders{downloadsFolder()};
  for (int csidl : kUserKnownFolders) ownKnownFolders.push_back(core::GetSpecialFolder(csidl));
  for (const std::string& folder : ownKnownFolders) {
    addFolder(folders.userTrees, folder);
    const auto known = Path::from(folder);
    const auto entry = ownProfilePath && known ? known->entryBelow(*ownProfilePath) : std::nullopt;
    if (entry) knownNames.push_back(*entry);
  }
  for (int csidl : kCommonKnownFolders) addFolder(folders.userTrees, core::GetSpecialFolder(csidl));
  // A profile that is no path protects nothing the guard could name.
  if (ownProfilePath) {
    const auto profilesFolder = ownProfilePath->parent();
    const std::vector<std::string> profiles = profileFolders(*ownProfilePath, profilesFolder);
    if (profilesFolder) addFolder(folders.folders, profilesFolder->text());
    for (const std::string& profile : profiles) {
      addFolder(folders.folders, profile);
      const auto profilePath = Path::from(profile);
      // Every name is joined to every profile, so the same known folders of other accounts are
      // protected as well.
      for (const std::string& name : knownNames) {
        const auto known = profilePath ? profilePath->join(name) : std::nullopt;
        if (known) addFolder(folders.userTrees, known->text());
      }
    }
  }
  for (int csidl : kRootFolders) addFolder(folders.folders, core::GetSpecialFolder(csidl));
  if (sharedDataFolder) addFolder(folders.folders, sharedDataFolder->text());
  char temp[MAX_PATH + 1] = {};
  // GetTempPath returns the needed size when the buffer is too small, so only a length that fits
  // is used.
  const DWORD tempLength = GetTempPathA(sizeof temp, temp);
  const auto tempFolder = tempLength > 0 && tempLength < sizeof temp ? Path::from(temp) : std::nullopt;
  if (tempFolder) addFolder(folders.folders, tempFolder->text());
  return folders;
}

std::optional<Path> ownFolderBelowThemes(const Path& installFolder) {
  const std::optional<Path> themes = core::GetSpecialFolderPath(CSIDL_RESOURCES);
  if (!themes || !installFolder.isBelow(*themes)) return std::nullopt;
  // A folder within either of the system's own theme folders gives nothing.
  for (const FixedName windowsOwn : {FixedName("Themes"), FixedName("Ease of Access Themes")}) {
    if (installFolder.isWithin(*themes / windowsOwn)) return std::nullopt;
  }
  return installFolder;
}

FolderGuard systemFolderGuard(const std::optional<Path>& sharedDataFolder) {
  // The folders are gathered once, here, and each later path is judged with localVolumePath.
  return FolderGuard(systemProtectedFolders(sharedDataFolder), localVolumePath);
}

}  // namespace core
