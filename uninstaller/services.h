// The uninstaller's own versions of the common services (the shell-error message, the
// Windows version name), the shell requests that report through them, and the
// two registry deletions only the uninstaller needs.
#pragma once

#include <string>

#include "core/services/file_system.h"

namespace uninstaller {

// The message for a failed shell request, with the exclamation icon and an OK button;
// shown also for codes without a text.
void ShellErrorMessage(int code);

// The name of the version that GetVersionExA reports (see windowsVersionNameFor).
std::string WindowsVersionName();

// Opens the key with full access and deletes it; a key with subkeys stays. Done when no such key
// remains, one that was never there included; otherwise with the system's reason.
core::FileChange DeleteRegistryKey(const std::string& registryPath);

// Opens the key with full access and deletes the named value. Done when no such value remains.
core::FileChange DeleteRegistryValue(const std::string& registryPath, const std::string& valueName);

// The shell's default action in a normal window, without parameters; failures reach ShellErrorMessage.
void ShellOpen(const std::string& file);

// The shell's default action in a hidden window; failures reach ShellErrorMessage.
void ShellHidden(const core::Path& file);

}  // namespace uninstaller
