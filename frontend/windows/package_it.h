// The main window's "Package it!": the checks over its fields, their
// corrections and messages, and the packaging options they open.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frontend/windows/package_checks.h"

namespace frontend {

class mainfrm;

// The Windows version name the packaging messages go by: the one Windows
// reports to the program, unless a test chose another (nullopt: Windows').
std::string packagingWindowsVersion();
void setPackagingWindowsVersion(std::optional<std::string> versionName);

// Runs the checks over the main window, applying their corrections and showing
// their messages; true when the packaging options may open.
bool packageItChecks(mainfrm& mainWindow);

// A task dialog titled "Velmora" with a Close button on Windows Vista and 7,
// an exclamation message box elsewhere.
void showPackageItWarning(PackageItMessage message, const PackageItFields& fields, std::string_view windowsVersionName);

}  // namespace frontend
