// What stays of an application after its removal, each file, folder and entry with why, and the
// end page's line that tells it as the report does.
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

// A file or folder that stays, and why.
struct StayingItem {
  core::Path path;
  std::string reason;
  bool operator==(const StayingItem&) const = default;
};

// A folder another application is registered in, as registered, and the registration.
struct OtherInstallStay {
  std::string folder;
  std::string registration;  // empty where not known
  bool holdsOwn = false;     // the application's own files or folders stay in it
  bool operator==(const OtherInstallStay&) const = default;
};

struct WhatStays {
  // The application's files and folders that could not go: a second run may remove them.
  std::vector<StayingItem> failed;
  // Folders whose files of the application must be removed by hand: no run removes them.
  std::vector<core::Path> byHand;
  // Other applications' folders, kept with what they hold.
  std::vector<OtherInstallStay> otherInstalls;
  // What the install did not place and is not judged the application's: programs, the user's files.
  std::vector<StayingItem> notPlaced;
  std::vector<KeptRegistryEntry> registryEntries;
  // Whatever else a step told as left, as the report tells it ("the shortcut ... could not be removed").
  std::vector<std::string> left;

  void addFailed(const core::Path& path, const std::string& reason);
  void addByHand(const core::Path& folder);
  void addOtherInstall(const OtherInstallStay& other);
  void addNotPlaced(const core::Path& path, const std::string& reason);
  void addRegistryEntry(const KeptRegistryEntry& entry);
  void addLeft(const std::string& told);
  WhatStays& operator+=(const WhatStays& other);
  bool empty() const {
    return failed.empty() && byHand.empty() && otherInstalls.empty() && notPlaced.empty() && registryEntries.empty() &&
           left.empty();
  }
  // Something of the application's own stays that a second run may remove, once it can: its
  // uninstall entry and record stay for that run.
  bool keepsRecord() const;
  // One sentence for each thing that stays (those to remove by hand together), as the report and
  // the end page tell it.
  std::vector<std::string> lines() const;
};

// leftOver: something the removal was asked to delete remains that a second run may remove.
// entryKept: the reason the uninstall entry could not be removed; it stays with the record.
std::string endPageLine(const std::string& appName, const core::Path& installFolder, bool leftOver,
                        const WhatStays& stays, const std::optional<std::string>& entryKept);

}  // namespace uninstaller
