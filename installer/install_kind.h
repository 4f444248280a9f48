// First install, update, downgrade, edition change or repair: decided from the
// application's uninstall entry, and shown on the welcome page in the window's order.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/settings_file.h"
#include "installer/welcome_page.h"

namespace installer {

// A registry value that is missing reads as one NUL character.
inline constexpr std::string_view kMissingValue{"\0", 1};

// The uninstall entry's values the decision reads.
struct UninstallEntry {
  std::string editionInstalled{kMissingValue};      // EditionInstalled
  std::string editionInstalledName{kMissingValue};  // EditionInstalledName
  std::string installLocation{kMissingValue};       // InstallLocation
  std::string displayVersion{kMissingValue};        // DisplayVersion
  bool editionInstalledExists = false;
  bool installLocationExists = false;
};

// The installed copy of the application, as far as the decision looks at it, and where
// the others are installed.
class InstalledCopy {
 public:
  virtual ~InstalledCopy() = default;
  virtual UninstallEntry uninstallEntry(const std::string& appName) const = 0;
  // The folders other applications are registered in: all but the uninstall entry of appName and
  // the App Paths entry of mainExecutable.
  virtual std::vector<std::string> otherInstallFolders(const std::string& appName,
                                                       const std::string& mainExecutable) const = 0;
  // The bytes of the application's "setupsettings.cfg"; nothing when it cannot be read.
  virtual std::optional<std::string> setupRecord(const std::string& appName) const = 0;
};

enum class InstallKind { editionUpgrade, editionDowngrade, update, downgrade, repair, firstInstall };

// Editions are ordered as texts, character by character by code, a text that begins another
// being the smaller: "10" < "9", "" < "2".
bool textLess(std::string_view a, std::string_view b);

// Versions whose dot-separated fields are all numbers are ordered by those numbers, a missing
// field counting as 0: "1.9" < "1.10", "2.0" equals "2.0.0" and "1.01" equals "1.1", however
// many digits a field has. Any other pair is ordered as texts: "1.0" < "1.0a", "" < "1".
bool versionLess(std::string_view a, std::string_view b);

// Editions first (when EditionInstalled exists), then versions (when
// InstallLocation exists); otherwise a first install.
InstallKind decideInstallKind(const core::InstallerSettings& settings, const UninstallEntry& entry);

using OptionTicks = std::map<core::InstallerOption, bool>;

// The ticks of the previous installation from its setup record, each option whose line the
// record holds (of an install that did not complete, each it names as chosen); nothing when the
// record lacks lines every record has.
std::optional<OptionTicks> previousTicks(std::string_view setupRecord);

inline constexpr const char* kUnchangedSilentUpdate =
    "Your application provider updated their 'update string version' but they didn't update the "
    "application's string version. No changes will be applied. Press ok to exit";

// Decides and writes the outcome on the page; in an unattended update it starts
// the installation, or ends the installer when the same version is installed.
InstallKind checkIf_update_downgrade_installed(const core::InstallerSettings& settings, const InstalledCopy& installed,
                                               WelcomePage& page);

}  // namespace installer
