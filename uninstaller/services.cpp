#include "uninstaller/services.h"

#include <windows.h>

#include "core/dialogs/prompts.h"
#include "core/services/registry_key.h"
#include "core/services/shell.h"
#include "core/services/system_error.h"
#include "core/services/windows_version.h"
#include "uninstaller/system_texts.h"

namespace uninstaller {
namespace {

// KEY_ALL_ACCESS as the deletions have always asked for it.
constexpr REGSAM kFullAccess = 0xF003F;

// What is not there is removed: a key or value already gone counts as done.
core::FileChange removal(unsigned long error) {
  if (error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND) return {true, 0, {}};
  return {false, error, core::SystemErrorText(error)};
}

}  // namespace

void ShellErrorMessage(int code) {
  core::prompts().messageBox({shellErrorText(code), kShellErrorTitle, MB_OK | MB_ICONEXCLAMATION, nullptr});
}

std::string WindowsVersionName() {
  const core::WindowsVersion version = core::reportedWindowsVersion();
  return windowsVersionNameFor(version.major, version.minor);
}

core::FileChange DeleteRegistryKey(const std::string& registryPath) {
  const core::UniqueRegKey key = core::openRegistryKey(registryPath, kFullAccess);
  if (!key) return removal(GetLastError());
  // An empty subkey name deletes the opened key itself; it fails while the key has subkeys.
  return removal(static_cast<unsigned long>(RegDeleteKeyA(key.get(), "")));
}

core::FileChange DeleteRegistryValue(const std::string& registryPath, const std::string& valueName) {
  const core::UniqueRegKey key = core::openRegistryKey(registryPath, kFullAccess);
  if (!key) return removal(GetLastError());
  return removal(static_cast<unsigned long>(RegDeleteValueA(key.get(), valueName.c_str())));
}

void ShellOpen(const std::string& file) { core::ShellOpen(file, "", ShellErrorMessage); }

void ShellHidden(const core::Path& file) { core::ShellHidden(file, ShellErrorMessage); }

}  // namespace uninstaller
