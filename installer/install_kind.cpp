/*
 * Decides from the installed copy's uninstall entry whether this run is a first install, a repair,
 * an update, a downgrade or an edition change, then sets the welcome page to match: notice caption
 * and colour, action caption, welcome text, a fixed install path, and the ticks the earlier
 * install recorded. Editions compare as plain text, application versions by numeric fields when
 * both are only digits and dots. An unattended update may hide the window and start at once, and
 * an unattended silent repair ends the installer after a message.
 */
#include "installer/install_kind.h"

#include <algorithm>

#include "core/dialogs/prompts.h"
#include "core/formats/numbers.h"
#include "core/formats/setup_record_file.h"
#include "core/formats/text_lines.h"
#include "installer/installer_state.h"

namespace installer {
namespace {

constexpr unsigned kExclamationOk = 0x30;  // MB_ICONEXCLAMATION | MB_OK
constexpr const char* kCrLf = "\r\n";

// The texts of the kinds that change the page; a first install writes nothing.
struct KindTexts {
  const char* notice;
  Rgb colour;
  const char* action;
};

// Repair and firstInstall share the already-installed texts; the caller shows them only for a
// repair.
KindTexts textsOf(InstallKind kind) {
  switch (kind) {
    case InstallKind::editionUpgrade:
      return {"Edition upgrade", {82, 163, 0}, "Upgrade"};
    case InstallKind::editionDowngrade:
      return {"Edition downgrade", {230, 0, 0}, "Downgrade"};
    case InstallKind::update:
      return {"Update process", {100, 200, 0}, "Update"};
    case InstallKind::downgrade:
      return {"Downgrade process", {255, 0, 0}, "Downgrade"};
    case InstallKind::repair:
    case InstallKind::firstInstall:
      break;
  }
  return {"Already installed!", {255, 0, 0}, "Repair"};
}

std::string welcomeText(InstallKind kind, const std::string& appName) {
  const std::string welcome = "Welcome to " + appName;
  switch (kind) {
    case InstallKind::editionUpgrade:
      return welcome + " edition upgrade program !" + kCrLf +
             "Choose your preferred settings and when ready, click Upgrade button! ";
    case InstallKind::editionDowngrade:
      return welcome + " edition downgrade program !" + kCrLf +
             "Choose your preferred settings and when ready, click Downgrade button! ";
    case InstallKind::update:
      return welcome + " update program !" + kCrLf +
             "Choose your preferred settings and when ready, click Update button! ";
    case InstallKind::downgrade:
      return welcome + " install program !" + kCrLf + "This installer version of " + appName +
             " is lower than the installed one.";
    case InstallKind::repair:
    case InstallKind::firstInstall:
      break;
  }
  return welcome + " installation program !" + kCrLf + "It seems that " + appName +
         " is already installed on your system ! ";
}

void showNotice(WelcomePage& page, const KindTexts& texts) {
  page.setNoticeCaption(texts.notice);
  page.setNoticeColour(texts.colour);
  page.setNoticeVisible(true);
}

// The installed location, fixed: the path box locked and Browse disabled.
void fixPath(WelcomePage& page, const UninstallEntry& entry) {
  page.setInstallPath(entry.installLocation);
  page.lockInstallPath();
  page.setBrowseEnabled(false);
}

// A record that cannot be read whole leaves the ticks as they are.
void restoreTicks(WelcomePage& page, const InstalledCopy& installed, const std::string& appName) {
  const std::optional<std::string> record = installed.setupRecord(appName);
  if (!record) return;
  const std::optional<OptionTicks> ticks = previousTicks(*record);
  if (!ticks) return;
  for (const auto& [option, ticked] : *ticks) page.setTicked(option, ticked);
}

bool unattended(const core::InstallerSettings& settings) { return settings.updateMode == "i"; }

// The fields of a version made of numbers, each without its leading zeros ("0" and "00" as
// ""); nothing for a text with any other character or an empty field.
std::optional<std::vector<std::string_view>> numberFields(std::string_view version) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t dot = version.find('.', start);
    // With no dot left, npos as the length takes the rest of the text.
    std::string_view field = version.substr(start, dot == std::string_view::npos ? dot : dot - start);
    // A trailing or doubled dot, as in "1." or "1..2", makes an empty field and so no number.
    if (field.empty() || field.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    // With no nonzero digit, find_first_not_of gives npos and min caps it at the size, so "000"
    // becomes empty like a missing field, while "007" gives "7".
    field.remove_prefix(std::min(field.find_first_not_of('0'), field.size()));
    fields.push_back(field);
    if (dot == std::string_view::npos) return fields;
    start = dot + 1;
  }
}

// Two numbers written without leading zeros, of any length: the longer is the larger.
int compareNumbers(std::string_view a, std::string_view b) {
  // Only equal lengths reach the text comparison, where digit order matches numeric order: "10"
  // against "9" is longer, hence larger.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

}  // namespace

// Example: "Z" comes before "a", and "10" before "9".
bool textLess(std::string_view a, std::string_view b) {
  // char_traits<char> compares as unsigned char: by character code.
  return a.compare(b) < 0;
}

bool versionLess(std::string_view a, std::string_view b) {
  const auto numbersA = numberFields(a);
  const auto numbersB = numberFields(b);
  // When either is not purely numeric, the whole texts compare by character code instead.
  if (!numbersA || !numbersB) return textLess(a, b);
  // The shorter list is padded with empty fields, which equal a zero: "1.0" and "1" are equal, and
  // "1.9" is less than "1.10" because "9" is shorter than "10".
  const std::size_t fields = std::max(numbersA->size(), numbersB->size());
  for (std::size_t i = 0; i < fields; ++i) {
    const std::string_view fieldA = i < numbersA->size() ? (*numbersA)[i] : std::string_view();
    const std::string_view fieldB = i < numbersB->size() ? (*numbersB)[i] : std::string_view();
    if (const int order = compareNumbers(fieldA, fieldB); order != 0) return order < 0;
  }
  return false;
}

InstallKind decideInstallKind(const core::InstallerSettings& settings, const UninstallEntry& entry) {
  // Editions decide first; equal editions fall through to the version checks.
  if (entry.editionInstalledExists) {
    if (textLess(entry.editionInstalled, settings.editionNumber)) return InstallKind::editionUpgrade;
    if (textLess(settings.editionNumber, entry.editionInstalled)) return InstallKind::editionDowngrade;
  }
  if (entry.installLocationExists) {
    if (versionLess(entry.displayVersion, settings.appVersion)) return InstallKind::update;
    if (versionLess(settings.appVersion, entry.displayVersion)) return InstallKind::downgrade;
    return InstallKind::repair;
  }
  // Without an install location the run is a first install, even when an equal edition is
  // recorded.
  return InstallKind::firstInstall;
}

std::optional<OptionTicks> previousTicks(std::string_view setupRecord) {
  const core::SetupRecordRead read = core::readSetupRecord(setupRecord);
  // A record that cannot be read whole gives no ticks, and the page keeps its own.
  if (!read.whole) return std::nullopt;
  // The journal of an install that did not complete names what it had made so far, not what was
  // left unchosen: an option it does not name keeps the package's tick.
  const bool incomplete = core::installIncomplete(read.record);
  OptionTicks ticks;
  for (const auto& option : core::kInstallerOptions) {
    if (!read.holds(option.recordLine)) continue;
    const bool chosen = core::chosenInRecord(option, read.record);
    // Options whose line the record lacks are left out either way; in a complete record a held but
    // unchosen option is set to false.
    if (chosen || !incomplete) ticks[option.option] = chosen;
  }
  return ticks;
}

InstallKind checkIf_update_downgrade_installed(const core::InstallerSettings& settings, const InstalledCopy& installed,
                                               WelcomePage& page) {
  const UninstallEntry entry = installed.uninstallEntry(settings.appName);
  const InstallKind kind = decideInstallKind(settings, entry);
  const KindTexts texts = textsOf(kind);
  const std::string& appName = settings.appName;
  const std::string versionLine = "From version " + entry.displayVersion + " to " + settings.appVersion;

  // The order of the writes matters: setting the path runs the disk-space check,
  // which clears and hides the notice line when the space suffices.
  switch (kind) {
    case InstallKind::editionUpgrade:
    case InstallKind::editionDowngrade:
      fixPath(page, entry);
      showNotice(page, texts);
      page.setActionCaption(texts.action);
      page.setWelcomeText(welcomeText(kind, appName));
      // Edition changes show the edition line and leave the ticks as the page has them.
      page.setEditionLine("From " + entry.editionInstalledName + " to " + settings.editionName);
      break;
    case InstallKind::update:
      fixPath(page, entry);
      showNotice(page, texts);
      page.setActionCaption(texts.action);
      page.setWelcomeText(welcomeText(kind, appName));
      page.setVersionLine(versionLine);
      restoreTicks(page, installed, appName);
      // Update mode "i" with silentUpdate on hides the window first; either way the install starts
      // without the user.
      if (unattended(settings)) {
        if (core::isOn(settings.silentUpdate)) page.hideWindow();
        page.startInstallingAtOnce();
      }
      break;
    case InstallKind::downgrade:
      restoreTicks(page, installed, appName);
      showNotice(page, texts);
      page.setWelcomeText(welcomeText(kind, appName));
      page.setActionCaption(texts.action);
      page.setVersionLine(versionLine);
      fixPath(page, entry);
      break;
    case InstallKind::repair:
      restoreTicks(page, installed, appName);
      showNotice(page, texts);
      page.setInstallPath(entry.installLocation);
      page.setActionCaption(texts.action);
      page.setBrowseEnabled(false);
      page.lockInstallPath();
      page.setWelcomeText(welcomeText(kind, appName));
      // Shown again because setting the path above may have hidden it through the disk-space
      // check.
      page.setNoticeVisible(true);
      // The space line is reused to offer uninstalling, and the action button is enabled for the
      // repair.
      page.setSpaceLine("Click here to uninstall " + appName);
      page.setActionEnabled(true);
      if (unattended(settings) && core::isOn(settings.silentUpdate)) {
        // For an unattended silent run the same version is not installed again: a warning box is
        // shown and the installer ends.
        core::prompts().messageBox({kUnchangedSilentUpdate, kInstallerTitle, kExclamationOk, nullptr});
        page.endInstaller();
      }
      break;
    case InstallKind::firstInstall:
      // A first install leaves the page as it is and only returns the kind.
      break;
  }
  return kind;
}

}  // namespace installer
