// The uninstaller's own texts for the system: the name of the Windows version and the
// message for a failed shell request. Pure tables, tested natively.
#pragma once

#include <string>

namespace uninstaller {

// "Windows 2000" (5.0), "Windows XP" (5.1, 5.2), "Windows Vista" (6.0), "Windows 7" (any later
// 6.x, as the installer names them, so that what it registered there is found again), empty
// for other 5.x, and "Windows 7" for any other major version.
std::string windowsVersionNameFor(unsigned long major, unsigned long minor);

// The message for a ShellExecute result of 32 or less; empty for codes without one.
std::string shellErrorText(int code);

// The title of that message.
inline constexpr char kShellErrorTitle[] = "Erro a correr programa!";

}  // namespace uninstaller
