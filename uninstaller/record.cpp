/*
 * Derives the welcome page's settings rows from the first lines of the two removal lists and the
 * author's preselection. It also builds the page's texts and turns the shown ticks into the
 * settings-removal choice.
 */
#include "uninstaller/record.h"

#include "core/formats/text_lines.h"

namespace uninstaller {
namespace {

constexpr std::size_t kRecordTextLines = 51;

}  // namespace

std::string recordText(std::string_view bytes) {
  return core::writeLines(core::readLines(bytes, kRecordTextLines).lines);
}

WelcomeOptions welcomeOptionsFor(const std::string& firstRegistryKeyLine, const std::string& firstAppDataLine) {
  WelcomeOptions o;
  // A list whose first line is the empty marker names nothing to remove.
  const bool noKeys = firstRegistryKeyLine == core::emptyMarker;
  const bool noFolders = firstAppDataLine == core::emptyMarker;
  // Traced: no keys with folders hides row 2 and okay2 and keeps okay shown, so AllSettings. Both
  // lists empty hides everything and the welcome line's request, so None.
  if (noKeys) {
    o.row2Shown = false;
    o.okay2.shown = false;
    if (noFolders) {
      o.askToSelectSettings = false;
      o.row1Shown = false;
      o.okay.shown = false;
    }
  }
  // Keys without folders hides row 1 and okay and shows okay2 at full opacity, so
  // GeneralSettingsOnly.
  if (noFolders && !noKeys) {
    o.row1Shown = false;
    o.okay.shown = false;
    o.okay2 = {true, 100};
  }
  return o;
}

void preselect(WelcomeOptions& options, const std::string& uninstallSettingsOption) {
  // The preselection sets ticks without looking at the rows, so "REGDEL" can show okay2 while row
  // 2 stays hidden.
  if (uninstallSettingsOption == "FULLDEL") {
    options.okay = {true, 100};
    options.okay2 = {false, 0};
  } else if (uninstallSettingsOption == "REGDEL") {
    options.okay = {false, 0};
    options.okay2 = {true, 100};
  } else if (uninstallSettingsOption == "NONE") {
    options.okay = {false, 0};
    options.okay2 = {false, 0};
  }
}

std::string welcomeLine(const std::string& argumentAppName, bool askToSelectSettings) {
  return "You are about to uninstall " + argumentAppName +
         (askToSelectSettings ? ". Make sure you select the desired settings to delete." : ".");
}

std::string incompleteInstallWords(const std::string& appName) {
  return "The installation of " + appName +
         " did not complete. Uninstalling removes what it placed before it stopped, files of an earlier version "
         "included.";
}

std::string unreadableRecordAdvice(const std::string& appName) {
  return "Run the installer of " + appName +
         " again: it repairs the record, and the uninstaller can then remove the application.";
}

// Exactly one shown tick decides; both shown or neither gives None.
SettingsRemovalChoice settingsRemovalChoiceOf(bool okayShown, bool okay2Shown) {
  if (okayShown && !okay2Shown) return SettingsRemovalChoice::AllSettings;
  if (okay2Shown && !okayShown) return SettingsRemovalChoice::GeneralSettingsOnly;
  return SettingsRemovalChoice::None;
}

}  // namespace uninstaller
