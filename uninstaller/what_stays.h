// What stays of an application after its removal that no second run of the uninstaller removes,
// and the end page's line that tells it with what a second run may still remove.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace uninstaller {

// A registry key, or a value of one, that could not be removed, with the system's reason.
struct KeptRegistryEntry {
  std::string entry;
  std::string reason;
  bool operator==(const KeptRegistryEntry&) const = default;
};

struct WhatStays {
  std::vector<std::string> byHand;         // folders whose files of the application must be removed by hand
  std::vector<std::string> otherInstalls;  // other applications' install folders the record named files in
  std::vector<KeptRegistryEntry> registryEntries;

  void addByHand(const std::string& folder);
  void addOtherInstall(const std::string& folder);
  void addRegistryEntry(const KeptRegistryEntry& entry);
  WhatStays& operator+=(const WhatStays& other);
  bool empty() const { return byHand.empty() && otherInstalls.empty() && registryEntries.empty(); }
};

// leftOver: something the removal was asked to delete remains that a second run may remove.
// entryKept: the reason the uninstall entry could not be removed; it stays with the record.
std::string endPageLine(const std::string& appName, const std::string& installFolder, bool leftOver,
                        const WhatStays& stays, const std::optional<std::string>& entryKept);

}  // namespace uninstaller
