#include "installer/system_requirements.h"

#include <algorithm>
#include <array>

#include "core/dialogs/prompts.h"
#include "core/formats/numbers.h"
#include "installer/installer_state.h"
#include "installer/size_text.h"
#include "installer/wizard_rules.h"

namespace installer {
namespace {

// From the newest: a minimum accepts its own name and every name before it.
constexpr std::array<std::string_view, 4> kVersionsNewestFirst{"Windows 7", "Windows Vista", "Windows XP",
                                                               "Windows 2000"};
constexpr unsigned kPlainOk = 0;  // MB_OK, no icon
constexpr Rgb kRed{255, 0, 0};

}  // namespace

bool windowsVersionAccepted(std::string_view minWindowsVersion, std::string_view systemName) {
  const auto minimum = std::find(kVersionsNewestFirst.begin(), kVersionsNewestFirst.end(), minWindowsVersion);
  if (minimum == kVersionsNewestFirst.end()) return true;
  return std::find(kVersionsNewestFirst.begin(), minimum + 1, systemName) != minimum + 1;
}

bool systemRecentEnough(const core::InstallerSettings& settings, std::string_view systemName) {
  if (windowsVersionAccepted(settings.minWindowsVersion, systemName)) return true;
  core::prompts().messageBox(
      {settings.appName + " requires " + settings.minWindowsVersion + " at least. Press OK to exit.", kInstallerTitle,
       kPlainOk, nullptr});
  return false;
}

bool diskspace(WelcomePage& page, const FreeSpace& disks, double installedSizeBytes,
               const std::string& decimalSeparator) {
  const std::string path = page.installPath();
  // A share or device path ("\\server\apps") has no drive to measure: it is told as the
  // invalid path it is, not as a full disk.
  // not a path join: `path[0] == '\\'` the path as typed
  const bool noDrive = !path.empty() && (path[0] == '\\' || path[0] == '/');
  const double freeBytes = noDrive ? 0 : core::numericValue(disks.DriveFreeSpace(path.substr(0, 1)));
  const double leftBytes = freeBytes - installedSizeBytes;
  if (noDrive || leftBytes <= 0) {
    page.setNoticeCaption(noDrive ? kInvalidPath : "Not enough disk space available!");
    page.setNoticeColour(kRed);
    // Stopped so that the process check cannot enable the button again.
    page.stopProcessCheck();
    page.setNoticeVisible(true);
    page.setActionEnabled(false);
    return false;
  }
  page.setNoticeCaption("");
  page.setNoticeVisible(false);
  page.setActionEnabled(true);
  page.setSpaceLine(spaceLeftLine(path, leftBytes, decimalSeparator));
  return true;
}

}  // namespace installer
