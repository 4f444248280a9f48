/*
 * Collects what a removal leaves behind into six lists and turns them into the sentences that the
 * report and the end page show. Every add method, and += through them, keeps its list free of
 * repeats, so steps that report the same thing twice still give one sentence. keepsRecord decides
 * whether the uninstall entry and record must stay. endPageLine picks the end page's first
 * sentence from that decision and the kept-entry reason, then appends each sentence from lines()
 * in a fixed order.
 */
#include "uninstaller/what_stays.h"

#include <algorithm>

namespace uninstaller {
namespace {

// Linear search with the item's ==, so equality is the struct's defaulted one: the same path with
// a different reason is added again. Items keep the order in which they were first added.
template <class Item>
void addOnce(std::vector<Item>& items, const Item& item) {
  if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
}

// The system's reason ends in a full stop of its own, which would end the sentence inside the brackets.
std::string bracketed(std::string reason) {
  // For example "Access is denied." becomes " (Access is denied)", and the caller adds the
  // sentence's own full stop after the bracket.
  if (reason.ends_with('.')) reason.pop_back();
  return " (" + reason + ")";
}

// The folders in order, separated by commas.
std::string listed(const std::vector<core::Path>& folders) {
  std::string text;
  // For example the folders C:\A and C:\B give "C:\A, C:\B"; no folders give an empty string.
  for (const core::Path& folder : folders) text += (text.empty() ? "" : ", ") + folder.text();
  return text;
}

// A told fragment ("the shortcut ... could not be removed") as a sentence of its own.
std::string sentence(std::string what) {
  // Only an ASCII lowercase first letter is raised; an empty fragment comes back as "." alone.
  if (!what.empty() && what.front() >= 'a' && what.front() <= 'z')
    what.front() = static_cast<char>(what.front() - 'a' + 'A');
  return what + ".";
}

std::string otherInstallLine(const OtherInstallStay& other) {
  // For example folder "D:\Tools", holdsOwn set, registration "Tool" gives "D:\Tools stays, with
  // the application's files in it: another application is installed there (registered by Tool)."
  return other.folder + " stays" + (other.holdsOwn ? ", with the application's files in it" : "") +
         ": another application is installed there" +
         (other.registration.empty() ? "" : " (registered by " + other.registration + ")") + ".";
}

}  // namespace

void WhatStays::addFailed(const core::Path& path, const std::string& reason) { addOnce(failed, {path, reason}); }

void WhatStays::addByHand(const core::Path& folder) { addOnce(byHand, folder); }

void WhatStays::addOtherInstall(const OtherInstallStay& other) {
  // Unlike addOnce, folders match by their text alone. A repeat only widens holdsOwn; the first
  // registration is kept.
  const auto same = std::find_if(otherInstalls.begin(), otherInstalls.end(),
                                 [&](const OtherInstallStay& known) { return known.folder == other.folder; });
  if (same == otherInstalls.end()) {
    otherInstalls.push_back(other);
  } else {
    same->holdsOwn = same->holdsOwn || other.holdsOwn;
  }
}

void WhatStays::addNotPlaced(const core::Path& path, const std::string& reason) { addOnce(notPlaced, {path, reason}); }

void WhatStays::addRegistryEntry(const KeptRegistryEntry& entry) { addOnce(registryEntries, entry); }

void WhatStays::addLeft(const std::string& told) { addOnce(left, told); }

WhatStays& WhatStays::operator+=(const WhatStays& other) {
  // Each list goes through its own add method, so this object's items stay first and repeats from
  // other are dropped.
  for (const StayingItem& item : other.failed) addFailed(item.path, item.reason);
  for (const core::Path& folder : other.byHand) addByHand(folder);
  for (const OtherInstallStay& folder : other.otherInstalls) addOtherInstall(folder);
  for (const StayingItem& item : other.notPlaced) addNotPlaced(item.path, item.reason);
  for (const KeptRegistryEntry& entry : other.registryEntries) addRegistryEntry(entry);
  for (const std::string& told : other.left) addLeft(told);
  return *this;
}

bool WhatStays::keepsRecord() const {
  // Only failed items and other-install folders holding the application's own files count here;
  // by-hand folders, not-placed items, registry entries and told lines never keep the record.
  return !failed.empty() ||
         std::any_of(otherInstalls.begin(), otherInstalls.end(), [](const auto& other) { return other.holdsOwn; });
}

std::vector<std::string> WhatStays::lines() const {
  // Sentence order: failed items, other installs, not-placed items, registry entries, told lines,
  // then one sentence for every by-hand folder together.
  std::vector<std::string> told;
  for (const StayingItem& item : failed)
    told.push_back(item.path.text() + " stays: it could not be removed" + bracketed(item.reason) + ".");
  for (const OtherInstallStay& other : otherInstalls) told.push_back(otherInstallLine(other));
  for (const StayingItem& item : notPlaced) told.push_back(item.path.text() + " stays: " + item.reason + ".");
  for (const KeptRegistryEntry& entry : registryEntries)
    told.push_back(entry.entry + " stays: it could not be removed" + bracketed(entry.reason) + ".");
  for (const std::string& what : left) told.push_back(sentence(what));
  if (!byHand.empty())
    told.push_back("Its files in " + listed(byHand) +
                   " stay: the uninstaller does not remove them, so they must be removed by hand.");
  return told;
}

std::string endPageLine(const std::string& appName, const core::Path& installFolder, bool leftOver,
                        const WhatStays& stays, const std::optional<std::string>& entryKept) {
  // Full success only when nothing is left over, nothing stays and the entry was removed.
  if (!leftOver && stays.empty() && !entryKept)
    return appName + " was successfuly uninstalled from: " + installFolder.text();
  std::string line;
  // Leftovers take precedence over a kept entry, so entryKept's reason is not told in this first
  // branch. For example, with leftOver false, only a not-placed item, and no entryKept, the third
  // branch gives "X was uninstalled from: F." followed by that item's sentence.
  if (leftOver || stays.keepsRecord()) {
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
  // Each staying sentence follows the first one after a single space.
  for (const std::string& told : stays.lines()) line += " " + told;
  return line;
}

}  // namespace uninstaller
