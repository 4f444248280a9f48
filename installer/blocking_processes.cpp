/*
 * Decides whether the welcome page may go on. If the uninstaller or the application is running, it
 * shows a notice and disables the path, Browse and action controls. Otherwise it enables them and
 * runs the install-kind decision.
 */
#include "installer/blocking_processes.h"

#include <algorithm>

namespace installer {
namespace {

// Only ASCII letters are upper-cased; all other bytes compare unchanged.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// True for an empty name too, so an unset main executable is never looked for.
bool blank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace

bool processNameMatches(std::string_view exeName, std::string_view moduleBaseName) {
  // Comparing sizes first keeps std::equal from reading past the end of a shorter module name.
  return exeName.size() == moduleBaseName.size() && std::equal(exeName.begin(), exeName.end(), moduleBaseName.begin(),
                                                               // not a path join: `upper(a) == upper(b)` process names
                                                               [](char a, char b) { return upper(a) == upper(b); });
}

bool GetProcesses(const core::InstallerSettings& settings, const ProcessProbe& processes,
                  const InstalledCopy& installed, WelcomePage& page) {
  if (processes.IsProcessRunning(kUninstallerExe)) {
    page.setNoticeVisible(true);
    // This notice leaves the colour as it was; only the application's notice is set to red.
    page.setNoticeCaption("Close uninstaller before (re)installing.");
  } else if (!blank(settings.mainExecutable) && processes.IsProcessRunning(settings.mainExecutable)) {
    page.setNoticeCaption("Close " + settings.appName + " before installing/updating/repairing.");
    page.setNoticeColour({255, 0, 0});
    page.setNoticeVisible(true);
  } else {
    page.setNoticeVisible(false);
    page.setInstallPathEnabled(true);
    page.setBrowseEnabled(true);
    page.setActionEnabled(true);
    checkIf_update_downgrade_installed(settings, installed, page);
    return true;
  }
  page.setInstallPathEnabled(false);
  page.setBrowseEnabled(false);
  page.setActionEnabled(false);
  // With updateMode "i" the window closes instead of waiting for the user to close the program.
  if (settings.updateMode == "i") page.closeWindow();
  return false;
}

}  // namespace installer
