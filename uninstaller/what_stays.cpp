#include "uninstaller/what_stays.h"

#include <algorithm>

namespace uninstaller {
namespace {

void addOnce(std::vector<std::string>& folders, const std::string& folder) {
  if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
}

std::string listed(const std::vector<std::string>& folders) {
  std::string text;
  for (const std::string& folder : folders) text += (text.empty() ? "" : ", ") + folder;
  return text;
}

}  // namespace

void WhatStays::addByHand(const std::string& folder) { addOnce(byHand, folder); }

void WhatStays::addOtherInstall(const std::string& folder) { addOnce(otherInstalls, folder); }

WhatStays& WhatStays::operator+=(const WhatStays& other) {
  for (const std::string& folder : other.byHand) addByHand(folder);
  for (const std::string& folder : other.otherInstalls) addOtherInstall(folder);
  return *this;
}

std::string endPageLine(const std::string& appName, const std::string& installFolder, bool leftOver,
                        const WhatStays& stays) {
  if (!leftOver && stays.empty()) return appName + " was successfuly uninstalled from: " + installFolder;
  std::string line =
      leftOver ? appName + " was uninstalled, but some of its files could not be removed from: " + installFolder +
                     ". Its uninstall entry was kept, so the uninstaller can be run again to remove them."
               : appName + " was uninstalled from: " + installFolder + ".";
  if (!stays.byHand.empty()) {
    line += " Its files in " + listed(stays.byHand) +
            " stay: the uninstaller does not remove them, so they must be removed by hand.";
  }
  if (!stays.otherInstalls.empty()) {
    line += " Its files in " + listed(stays.otherInstalls) + " stay: another application is installed there.";
  }
  return line;
}

}  // namespace uninstaller
