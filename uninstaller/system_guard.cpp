/*
 * Builds the machine's deletion guard from the shared data folder and the special folders Windows
 * reports. It hands the guard longPathName so that paths are compared in their long form.
 */
#include "uninstaller/system_guard.h"

#include <windows.h>

#include <shlobj.h>

#include <vector>

#include "core/services/special_folder.h"

namespace uninstaller {
namespace {

constexpr int kProtectedFolders[] = {
    CSIDL_WINDOWS,
    CSIDL_SYSTEM,
    CSIDL_SYSTEMX86,
    CSIDL_PROGRAM_FILES,
    CSIDL_PROGRAM_FILESX86,
    CSIDL_PROGRAM_FILES_COMMON,
    CSIDL_PROGRAM_FILES_COMMONX86,
    CSIDL_PROFILE,
    CSIDL_PERSONAL,
    CSIDL_COMMON_DOCUMENTS,
    CSIDL_DESKTOPDIRECTORY,
    CSIDL_COMMON_DESKTOPDIRECTORY,
    CSIDL_STARTMENU,
    CSIDL_COMMON_STARTMENU,
    CSIDL_PROGRAMS,
    CSIDL_COMMON_PROGRAMS,
    CSIDL_STARTUP,
    CSIDL_COMMON_STARTUP,
    CSIDL_APPDATA,
    CSIDL_LOCAL_APPDATA,
    CSIDL_COMMON_APPDATA,
    CSIDL_RESOURCES,
};

// Short (8.3) names open the same folder as the long ones, so both sides compare long names.
std::string longPathName(const std::string& path) {
  char buffer[MAX_PATH] = {};
  const DWORD length = GetLongPathNameA(path.c_str(), buffer, MAX_PATH);
  // A failed call returns 0, and a buffer that is too small makes it return the size it needs, at
  // least MAX_PATH; in both cases the path stays as given.
  return length > 0 && length < MAX_PATH ? std::string(buffer, length) : path;
}

}  // namespace

DeletionGuard systemDeletionGuard(const std::string& sharedDataFolder) {
  std::vector<std::string> folders{sharedDataFolder};
  for (int csidl : kProtectedFolders) {
    const std::string folder = core::GetSpecialFolder(csidl);
    // A folder Windows gives no path for is left out rather than guarding an empty path.
    if (!folder.empty()) folders.push_back(folder);
  }
  return DeletionGuard(folders, longPathName);
}

}  // namespace uninstaller
