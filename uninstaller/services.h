// The uninstaller's own versions of the common services (the shell-error message, the
// Windows version name), the shell requests that report through them, and the
// two registry deletions only the uninstaller needs.
#pragma once

#include <string>

namespace uninstaller {

// The message for a failed shell request, with the exclamation icon and an OK button;
// shown also for codes without a text.
void ShellErrorMessage(int code);

// The name of the version that GetVersionExA reports (see windowsVersionNameFor).
std::string WindowsVersionName();

// Opens the key with full access and deletes it; a key with subkeys stays. True when the
// key could be opened.
bool DeleteRegistryKey(const std::string& registryPath);

// Opens the key with full access and deletes the named value. True when the key could be opened.
bool DeleteRegistryValue(const std::string& registryPath, const std::string& valueName);

// The shell's default action in a normal window, without parameters; failures reach ShellErrorMessage.
void ShellOpen(const std::string& file);

// The shell's default action in a hidden window; failures reach ShellErrorMessage.
void ShellHidden(const std::string& file);

}  // namespace uninstaller
