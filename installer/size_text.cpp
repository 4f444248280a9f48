#include "installer/size_text.h"

#include <cmath>
#include <cstdio>

namespace installer {

double roundToCents(double value) {
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  return std::nearbyint(value * 100.0) / 100.0;
}

std::string localeDecimal(double value, const std::string& decimalSeparator) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.2f", roundToCents(value));
  std::string text = buffer;
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') {
    text.pop_back();
    if (text == "-0") text = "0";
    return text;
  }
  return text.substr(0, point) + decimalSeparator + text.substr(point + 1);
}

double installedSizeMB(double installedSizeBytes) { return roundToCents(installedSizeBytes / 1024 / 1024); }

std::string installedSizeLine(double installedSizeMB, const std::string& decimalSeparator) {
  return "Installed size: " + localeDecimal(installedSizeMB, decimalSeparator) + "MB";
}

std::string spaceLeftLine(const std::string& installPath, double leftBytes, const std::string& decimalSeparator) {
  const double gigabytes = roundToCents(leftBytes / 1024 / 1024 / 1024);
  return "Space available on disk " + installPath.substr(0, 3) +
         " after install: " + localeDecimal(gigabytes, decimalSeparator) + " GB";
}

}  // namespace installer
