// The installer preview's decisions without windows: the install path it shows,
// the drive and Windows checks, the size and free-space texts, the main button's
// step on each page, the finish countdown and the uninstall command it starts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/services/path.h"

namespace frontend {

inline constexpr const char* kInvalidPath = "Invalid path or drive letter is not upper case.";
inline constexpr const char* kAlreadyInstalled = "Already installed!";
inline constexpr const char* kNoDiskSpace = "Not enough disk space available!";
inline constexpr int kFinishCountdownStart = 8;

// The notice the welcome page shows: a drive without room for the application comes before an
// installed copy, whose notice brings the uninstall link and the "Reinstall" button.
enum class PreviewNotice { none, alreadyInstalled, noDiskSpace };
PreviewNotice previewNotice(bool installedCopy, bool enoughSpace);

// True when the path starts with an upper-case drive C to K, a colon and "\".
bool previewDriveAccepted(std::string_view path);

// Whether a project that needs `required` runs on the system named `running`;
// a requirement that names no known system asks nothing.
bool windowsAccepted(std::string_view required, std::string_view running);
std::string windowsRefusal(const std::string& appName, const std::string& required);

// "Installed size: 1.5MB": bytes in megabytes, two decimals, halves to even.
std::string installedSizeText(std::string_view appSizeBytes, const std::string& decimalSeparator);

// The free-space line for the bytes left on the path's drive after the install,
// in gigabytes with three decimals, halves to even.
std::string freeSpaceText(const std::string& installPath, double leftBytes, const std::string& decimalSeparator);

// "2/3 packages to install".
std::string packsToInstallLine(std::size_t packagesToInstall, std::size_t packageCount);

std::string finishCaption(int countdown);

// The wizard's pages in their order.
enum class PreviewPage { welcome, license, progress, end };

// What the main button does, first matching case wins.
enum class MainButtonStep {
  showEndPage,        // the progress page has finished
  runApplication,     // the end page's "Run " button
  startInstallation,  // the license page accepted
  showLicense,        // the welcome page of a project with a license text
  installAtOnce,      // the welcome page of a project without one
};
struct WizardView {
  bool welcomeVisible;
  bool licenseVisible;
  bool progressVisible;
  bool endPageShown;  // the end page has been shown, or is sliding in
  bool licenseFileExists;
};
MainButtonStep mainButtonStep(const WizardView& view);

// The command the uninstall link starts. This system's own entry ends with the
// application's name (or its quoted argument) and gets the shared uninstaller; another installer's
// command line is split into its program and its arguments, so the shell is
// never handed the whole line as one file name. Nothing for this system's own entry when the
// shared data folder is not known.
struct ShellCommand {
  std::string file;
  std::string parameters;
};
std::optional<ShellCommand> uninstallCommand(const std::string& uninstallString, const std::string& appName,
                                             const std::optional<core::Path>& sharedDataFolder);

}  // namespace frontend
