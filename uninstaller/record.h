// What the installer left in the application's record folder for the uninstaller: its texts,
// and the option rows of the welcome page that the first lines of the removal lists and the
// chosen settings option decide.
#pragma once

#include <string>
#include <string_view>

namespace uninstaller {

// The lines of a record text ("uninstallIntro.cfg"), at most 51, each followed by CR LF.
std::string recordText(std::string_view bytes);

struct Tick {
  bool shown = false;
  int opacity = 0;
};

// The welcome page's two settings-removal rows: row 1 removes all settings, row 2 the
// application's general settings only. The ticks decide; a hidden row may keep a shown tick.
struct WelcomeOptions {
  bool row1Shown = true;
  bool row2Shown = true;
  Tick okay{true, 100};
  Tick okay2{false, 0};
  bool askToSelectSettings = true;  // the welcome line asks for the settings to delete
};

// The rows by the first lines of "registrylocations.cfg" and "appdatalocations.cfg".
WelcomeOptions welcomeOptionsFor(const std::string& firstRegistryKeyLine, const std::string& firstAppDataLine);

// The author's preselection "FULLDEL", "REGDEL" or "NONE"; anything else keeps the ticks.
void preselect(WelcomeOptions& options, const std::string& uninstallSettingsOption);

std::string welcomeLine(const std::string& argumentAppName, bool askToSelectSettings);

// Put before the intro text when the record is the journal of an install that did not complete.
std::string incompleteInstallWords(const std::string& appName);

// What the user can do when the record cannot be read.
std::string unreadableRecordAdvice(const std::string& appName);

enum class SettingsRemovalChoice { AllSettings, GeneralSettingsOnly, None };

SettingsRemovalChoice settingsRemovalChoiceOf(bool okayShown, bool okay2Shown);

}  // namespace uninstaller
