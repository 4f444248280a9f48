// The two guards of the welcome page: the package's minimum Windows version, and the
// free space of the target drive against the size of what will be installed.
#pragma once

#include <string>
#include <string_view>

#include "core/formats/settings_file.h"
#include "installer/welcome_page.h"

namespace installer {

// True when a system of `systemName` meets the minimum; a minimum that is none
// of the four version names sets no minimum.
bool windowsVersionAccepted(std::string_view minWindowsVersion, std::string_view systemName);

// False after telling the user, when the system is older than the package's
// minimum; the caller then ends the installer.
bool systemRecentEnough(const core::InstallerSettings& settings, std::string_view systemName);

class FreeSpace {
 public:
  virtual ~FreeSpace() = default;
  // The free bytes of the drive as decimal text; "0" when it cannot be queried.
  virtual std::string DriveFreeSpace(const std::string& driveLetter) const = 0;
};

// The free space of the path box's drive against installedSizeBytes: true when
// some space is left, with the space-left line written; false with the shortage
// shown, the action button disabled and the process check stopped.
bool diskspace(WelcomePage& page, const FreeSpace& disks, double installedSizeBytes,
               const std::string& decimalSeparator);

}  // namespace installer
