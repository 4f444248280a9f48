// The size figures of the welcome page: megabytes installed and gigabytes left on
// the target drive, rounded to two decimals and written in the user's decimal form.
#pragma once

#include <string>

namespace installer {

// Two decimals; a value exactly halfway goes to the even neighbour.
double roundToCents(double value);

// The number as the user's locale writes it plainly: no thousands separator, no
// trailing zeros, `decimalSeparator` before the fraction ("2.5", "1,25", "3").
std::string localeDecimal(double value, const std::string& decimalSeparator);

// bytes / 1024 / 1024, rounded to two decimals.
double installedSizeMB(double installedSizeBytes);

// "Installed size: 2.5MB" (no space before the unit).
std::string installedSizeLine(double installedSizeMB, const std::string& decimalSeparator);

// "Space available on disk C:\ after install: 1.5 GB" for the bytes left after the
// installation; `installPath` gives the drive by its first three characters.
std::string spaceLeftLine(const std::string& installPath, double leftBytes, const std::string& decimalSeparator);

}  // namespace installer
