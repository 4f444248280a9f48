// The settings file "mainsettings.cfg": 56 lines at fixed positions, the typed
// record the front end writes, and the front end's and the installer's readers.
#pragma once

#include <string>
#include <string_view>

namespace core {

inline constexpr int kSettingsLineCount = 56;

// How the front end's loader takes a line back.
enum class EditorRead {
  read,             // text as it stands, a word when it is one of its words, a number to the nearest state
  readUnlessEmpty,  // a text box that shows a hint while empty: an empty line leaves it
  integerPart,      // a number by its integer part
  notRead,          // the front end has no editor for the line
};

struct SettingLine {
  int number;
  std::string_view name;
  EditorRead editorRead = EditorRead::read;
};

// Line 24: which of the three uninstall-settings options is selected.
enum class UninstallSettingsOption { notSelected, deleteAll, deleteRegistry, deleteNothing };
// Line 44: standard or instant (unattended) update.
enum class UpdateMode { notSelected, standard, instant };

// The 56 settings under their setting names. Number lines hold Number, the two
// word lines Word24 and Word44, every other line a text.
template <class Number, class Word24, class Word44>
struct SettingsFields {
  std::string appName;
  std::string publisherName;
  Number offerStartMenuShortcut{};
  Number offerDesktopShortcut{};
  std::string fullLicenseTarget;
  std::string shortcutTooltip;
  Number offerRunAtStartup{};
  Number runAtStartupDefault{};
  std::string appWebsite;
  std::string appSize;
  Number offerQuickLaunchShortcut{};
  Number quickLaunchShortcutDefault{};
  std::string mainExecutable;
  Number noRepair{};
  Number noModify{};
  std::string appVersion;
  Number useRollEffect{};
  std::string defaultInstallLocation;
  std::string minWindowsVersion;
  Number createPublisherFolder{};
  Number instantInstall{};
  std::string licenseTitle;
  std::string fullLicenseButtonCaption;
  Word24 uninstallSettingsOption{};
  Number cleanItAll{};
  std::string anyFileName;
  Number lockInstallPath{};
  Number desktopShortcutDefault{};
  Number startMenuShortcutDefault{};
  std::string startupArguments;
  Number runAtStartupAllUsers{};
  std::string supportLink;
  std::string helpLink;
  std::string updateInfoLink;
  std::string packageFileName;
  std::string shortcutArguments;
  Number runAtStartupRequired{};
  Number appIconOnRootFolder{};
  Number noUninstaller{};
  std::string editionName;
  Number showEditionName{};
  Number justRunMode{};
  Number versionedPayload{};
  Word44 updateMode{};
  Number updateIgnoresLicense{};
  Number runAppWhenFinished{};
  Number silentUpdate{};
  Number createRestorePoint{};
  Number offerUpdateService{};
  Number showCopiedFileNames{};
  Number showInstalledSize{};
  Number showDiskSpace{};
  Number askBeforeUpdatingDefault{};
  Number app32bit{};
  Number app64bit{};
  std::string editionNumber;

  bool operator==(const SettingsFields&) const = default;
};

// The front end's record: check-box states and selected options. Lines without
// an editor keep the fixed values the front end always writes.
struct ProjectSettings : SettingsFields<int, UninstallSettingsOption, UpdateMode> {
  ProjectSettings() { app32bit = 1; }
};

// The installer's record: every line's text exactly as read, converted where
// it is used (numericValue, isOn).
struct InstallerSettings : SettingsFields<std::string, std::string, std::string> {};

// Calls visit(SettingLine, field&) for the 56 settings in line order.
template <class Record, class Visit>
void forEachSetting(Record& r, Visit&& visit) {
  using enum EditorRead;
  visit(SettingLine{1, "appName"}, r.appName);
  visit(SettingLine{2, "publisherName"}, r.publisherName);
  visit(SettingLine{3, "offerStartMenuShortcut", integerPart}, r.offerStartMenuShortcut);
  visit(SettingLine{4, "offerDesktopShortcut", integerPart}, r.offerDesktopShortcut);
  visit(SettingLine{5, "fullLicenseTarget", notRead}, r.fullLicenseTarget);
  visit(SettingLine{6, "shortcutTooltip", readUnlessEmpty}, r.shortcutTooltip);
  visit(SettingLine{7, "offerRunAtStartup", integerPart}, r.offerRunAtStartup);
  visit(SettingLine{8, "runAtStartupDefault", integerPart}, r.runAtStartupDefault);
  visit(SettingLine{9, "appWebsite"}, r.appWebsite);
  visit(SettingLine{10, "appSize"}, r.appSize);
  visit(SettingLine{11, "offerQuickLaunchShortcut", integerPart}, r.offerQuickLaunchShortcut);
  visit(SettingLine{12, "quickLaunchShortcutDefault", integerPart}, r.quickLaunchShortcutDefault);
  visit(SettingLine{13, "mainExecutable"}, r.mainExecutable);
  visit(SettingLine{14, "noRepair"}, r.noRepair);
  visit(SettingLine{15, "noModify"}, r.noModify);
  visit(SettingLine{16, "appVersion"}, r.appVersion);
  visit(SettingLine{17, "useRollEffect"}, r.useRollEffect);
  visit(SettingLine{18, "defaultInstallLocation"}, r.defaultInstallLocation);
  visit(SettingLine{19, "minWindowsVersion"}, r.minWindowsVersion);
  visit(SettingLine{20, "createPublisherFolder"}, r.createPublisherFolder);
  visit(SettingLine{21, "instantInstall"}, r.instantInstall);
  visit(SettingLine{22, "licenseTitle"}, r.licenseTitle);
  visit(SettingLine{23, "fullLicenseButtonCaption", notRead}, r.fullLicenseButtonCaption);
  visit(SettingLine{24, "uninstallSettingsOption"}, r.uninstallSettingsOption);
  visit(SettingLine{25, "cleanItAll"}, r.cleanItAll);
  visit(SettingLine{26, "anyFileName"}, r.anyFileName);
  visit(SettingLine{27, "lockInstallPath", integerPart}, r.lockInstallPath);
  visit(SettingLine{28, "desktopShortcutDefault", integerPart}, r.desktopShortcutDefault);
  visit(SettingLine{29, "startMenuShortcutDefault", integerPart}, r.startMenuShortcutDefault);
  visit(SettingLine{30, "startupArguments", readUnlessEmpty}, r.startupArguments);
  visit(SettingLine{31, "runAtStartupAllUsers", integerPart}, r.runAtStartupAllUsers);
  visit(SettingLine{32, "supportLink", readUnlessEmpty}, r.supportLink);
  visit(SettingLine{33, "helpLink", readUnlessEmpty}, r.helpLink);
  visit(SettingLine{34, "updateInfoLink", readUnlessEmpty}, r.updateInfoLink);
  visit(SettingLine{35, "packageFileName"}, r.packageFileName);
  visit(SettingLine{36, "shortcutArguments", readUnlessEmpty}, r.shortcutArguments);
  visit(SettingLine{37, "runAtStartupRequired"}, r.runAtStartupRequired);
  visit(SettingLine{38, "appIconOnRootFolder"}, r.appIconOnRootFolder);
  visit(SettingLine{39, "noUninstaller"}, r.noUninstaller);
  visit(SettingLine{40, "editionName", notRead}, r.editionName);
  visit(SettingLine{41, "showEditionName"}, r.showEditionName);
  visit(SettingLine{42, "justRunMode"}, r.justRunMode);
  visit(SettingLine{43, "versionedPayload", notRead}, r.versionedPayload);
  visit(SettingLine{44, "updateMode"}, r.updateMode);
  visit(SettingLine{45, "updateIgnoresLicense"}, r.updateIgnoresLicense);
  visit(SettingLine{46, "runAppWhenFinished"}, r.runAppWhenFinished);
  visit(SettingLine{47, "silentUpdate"}, r.silentUpdate);
  visit(SettingLine{48, "createRestorePoint"}, r.createRestorePoint);
  visit(SettingLine{49, "offerUpdateService", notRead}, r.offerUpdateService);
  visit(SettingLine{50, "showCopiedFileNames", notRead}, r.showCopiedFileNames);
  visit(SettingLine{51, "showInstalledSize", notRead}, r.showInstalledSize);
  visit(SettingLine{52, "showDiskSpace", notRead}, r.showDiskSpace);
  visit(SettingLine{53, "askBeforeUpdatingDefault", notRead}, r.askBeforeUpdatingDefault);
  visit(SettingLine{54, "app32bit", notRead}, r.app32bit);
  visit(SettingLine{55, "app64bit", notRead}, r.app64bit);
  visit(SettingLine{56, "editionNumber", notRead}, r.editionNumber);
}

// The words of lines 24 and 44 ("FULLDEL", "REGDEL", "NONE"; "s", "i"); the
// empty text when no option is selected.
std::string_view settingsWord(UninstallSettingsOption option);
std::string_view settingsWord(UpdateMode mode);

// The 56 lines, each ended by CR LF. A CR or LF inside a text is dropped.
std::string formatSettingsFile(const ProjectSettings& settings);
std::string formatSettingsFile(const InstallerSettings& settings);

// The front end's loader: lines 1 to 49 into the record by their read rules.
// A line the file does not have, a number that is no check-box state and a
// word that is none of its words leave their field unchanged. Returns the
// number of lines the file has (up to 56).
int readSettingsForEditor(std::string_view bytes, ProjectSettings& settings);

// The installer: exactly 56 lines, line ends removed, nothing trimmed; lines
// the file does not have stay empty, lines after the 56th are not read.
InstallerSettings readInstallerSettings(std::string_view bytes);

// True when the bytes hold more lines than the settings: a value was broken over lines by a CR
// or LF, which no save writes, and every setting after it would be read from another's line. A
// name the front end refuses for its line break (mainExecutable "app\n.exe") is refused so too.
bool settingsLinesBroken(std::string_view bytes);

}  // namespace core
