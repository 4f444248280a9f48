// What stays of an application after its removal that no second run of the uninstaller removes,
// and the end page's line that tells it with what a second run may still remove.
#pragma once

#include <string>
#include <vector>

namespace uninstaller {

struct WhatStays {
  std::vector<std::string> byHand;         // folders whose files of the application must be removed by hand
  std::vector<std::string> otherInstalls;  // other applications' install folders the record named files in

  void addByHand(const std::string& folder);
  void addOtherInstall(const std::string& folder);
  WhatStays& operator+=(const WhatStays& other);
  bool empty() const { return byHand.empty() && otherInstalls.empty(); }
};

// leftOver: something the removal was asked to delete remains that a second run may remove.
std::string endPageLine(const std::string& appName, const std::string& installFolder, bool leftOver,
                        const WhatStays& stays);

}  // namespace uninstaller
