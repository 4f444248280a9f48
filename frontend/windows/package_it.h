// The main window's "Package it!": the checks over its fields, their
// corrections and messages, and the packaging options they open.
#pragma once

#include <string>
#include <string_view>

#include "frontend/common/package_checks.h"

namespace frontend {

class mainfrm;

// Runs the checks over the main window's record, shows the record they corrected
// and their messages in the form of the Windows version named; true when the
// packaging options may open.
bool packageItChecks(mainfrm& mainWindow, std::string_view windowsVersionName);

// A task dialog titled "Velmora" with a Close button on Windows Vista and 7,
// an exclamation message box elsewhere.
void showPackageItWarning(PackageItMessage message, const PackageItFields& fields, std::string_view windowsVersionName);
void showPackageItWarning(const PackageItText& text, std::string_view windowsVersionName);

}  // namespace frontend
