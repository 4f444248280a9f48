// What stays of an application after its removal that no second run of the uninstaller removes,
// and the end page's line that tells it with what a second run may still remove.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/services/path.h"

namespace uninstaller {

// A registry key, or a value of one, that could not be removed, with the system's reason.
struct KeptRegistryEntry {
  std::string entry;
  std::string reason;
  bool operator==(const KeptRegistryEntry&) const = default;
};

struct WhatStays {
  std::vector<core::Path> byHand;  // folders whose files of the application must be removed by hand
  // Other applications' install folders the record named files in, told as those applications
  // registered them.
  std::vector<std::string> otherInstalls;
  std::vector<KeptRegistryEntry> registryEntries;

  void addByHand(const core::Path& folder);
  void addOtherInstall(const std::string& registeredFolder);
  void addRegistryEntry(const KeptRegistryEntry& entry);
  WhatStays& operator+=(const WhatStays& other);
  bool empty() const { return byHand.empty() && otherInstalls.empty() && registryEntries.empty(); }
};

// leftOver: something the removal was asked to delete remains that a second run may remove.
// entryKept: the reason the uninstall entry could not be removed; it stays with the record.
std::string endPageLine(const std::string& appName, const core::Path& installFolder, bool leftOver,
                        const WhatStays& stays, const std::optional<std::string>& entryKept);

}  // namespace uninstaller
