#include "uninstaller/services.h"

#include <windows.h>

#include "core/dialogs/prompts.h"
#include "core/services/registry_key.h"
#include "core/services/shell.h"
#include "core/services/windows_version.h"
#include "uninstaller/system_texts.h"

namespace uninstaller {
namespace {

// KEY_ALL_ACCESS as the deletions have always asked for it.
constexpr REGSAM kFullAccess = 0xF003F;

}  // namespace

void ShellErrorMessage(int code) {
  core::prompts().messageBox({shellErrorText(code), kShellErrorTitle, MB_OK | MB_ICONEXCLAMATION, nullptr});
}

std::string WindowsVersionName() {
  const core::WindowsVersion version = core::reportedWindowsVersion();
  return windowsVersionNameFor(version.major, version.minor);
}

bool DeleteRegistryKey(const std::string& registryPath) {
  const core::UniqueRegKey key = core::openRegistryKey(registryPath, kFullAccess);
  if (!key) return false;
  // An empty subkey name deletes the opened key itself; it fails while the key has subkeys.
  RegDeleteKeyA(key.get(), "");
  return true;
}

bool DeleteRegistryValue(const std::string& registryPath, const std::string& valueName) {
  const core::UniqueRegKey key = core::openRegistryKey(registryPath, kFullAccess);
  if (!key) return false;
  RegDeleteValueA(key.get(), valueName.c_str());
  return true;
}

void ShellOpen(const std::string& file) { core::ShellOpen(file, "", ShellErrorMessage); }

void ShellHidden(const std::string& file) { core::ShellHidden(file, ShellErrorMessage); }

}  // namespace uninstaller
