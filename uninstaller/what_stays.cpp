#include "uninstaller/what_stays.h"

#include <algorithm>

namespace uninstaller {
namespace {

template <class Item>
void addOnce(std::vector<Item>& items, const Item& item) {
  if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
}

// The system's reason ends in a full stop of its own, which would end the sentence inside the brackets.
std::string bracketed(std::string reason) {
  if (reason.ends_with('.')) reason.pop_back();
  return " (" + reason + ")";
}

std::string textOf(const std::string& folder) { return folder; }
std::string textOf(const core::Path& folder) { return folder.text(); }
std::string textOf(const KeptRegistryEntry& kept) { return kept.entry + bracketed(kept.reason); }

// The items in order, separated by commas.
template <class Item>
std::string listed(const std::vector<Item>& items) {
  std::string text;
  for (const Item& item : items) text += (text.empty() ? "" : ", ") + textOf(item);
  return text;
}

}  // namespace

void WhatStays::addByHand(const core::Path& folder) { addOnce(byHand, folder); }

void WhatStays::addOtherInstall(const std::string& registeredFolder) { addOnce(otherInstalls, registeredFolder); }

void WhatStays::addRegistryEntry(const KeptRegistryEntry& entry) { addOnce(registryEntries, entry); }

WhatStays& WhatStays::operator+=(const WhatStays& other) {
  for (const core::Path& folder : other.byHand) addByHand(folder);
  for (const std::string& folder : other.otherInstalls) addOtherInstall(folder);
  for (const KeptRegistryEntry& entry : other.registryEntries) addRegistryEntry(entry);
  return *this;
}

std::string endPageLine(const std::string& appName, const core::Path& installFolder, bool leftOver,
                        const WhatStays& stays, const std::optional<std::string>& entryKept) {
  if (!leftOver && stays.empty() && !entryKept)
    return appName + " was successfuly uninstalled from: " + installFolder.text();
  std::string line;
  if (leftOver) {
    line = appName + " was uninstalled, but some of its files could not be removed from: " + installFolder.text() +
           ". Its uninstall entry was kept, so the uninstaller can be run again to remove them.";
  } else if (entryKept) {
    line = appName + " was uninstalled from: " + installFolder.text() +
           ", but its uninstall entry could not be removed" + bracketed(*entryKept) +
           ". The entry stays in the list of installed programs, and so does its record, so the uninstaller can be "
           "run again to remove it.";
  } else {
    line = appName + " was uninstalled from: " + installFolder.text() + ".";
  }
  if (!stays.registryEntries.empty()) {
    line += " Its registry entries " + listed(stays.registryEntries) + " stay: they could not be removed.";
  }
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
