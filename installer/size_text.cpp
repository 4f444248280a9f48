/*
 * Formats the welcome page's size figures by rounding to two decimals with halves to even and
 * writing them with the given decimal separator.
 */
#include "installer/size_text.h"

#include "core/formats/numbers.h"

namespace installer {

double roundToCents(double value) { return core::roundHalfEven(value, 2); }

std::string localeDecimal(double value, const std::string& decimalSeparator) {
  return core::decimalText(value, 2, decimalSeparator);
}

double installedSizeMB(double installedSizeBytes) { return roundToCents(installedSizeBytes / 1024 / 1024); }

std::string installedSizeLine(double installedSizeMB, const std::string& decimalSeparator) {
  return "Installed size: " + localeDecimal(installedSizeMB, decimalSeparator) + "MB";
}

std::string spaceLeftLine(const std::string& installPath, double leftBytes, const std::string& decimalSeparator) {
  // 1610612736 bytes left give 1.5; a path shorter than three characters is used whole as the
  // drive.
  const double gigabytes = roundToCents(leftBytes / 1024 / 1024 / 1024);
  return "Space available on disk " + installPath.substr(0, 3) +
         " after install: " + localeDecimal(gigabytes, decimalSeparator) + " GB";
}

}  // namespace installer
