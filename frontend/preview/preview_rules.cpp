/*
 * The installer preview's window-free rules: checks on the install drive and the Windows version,
 * the texts for the installed size, free space, pack count and finish countdown, the welcome
 * notice, the main button's next step, and the split of an uninstall command. None of these
 * functions keeps state between calls, so the preview window can call them in any order. The
 * anonymous helpers only serve uninstallCommand. That function takes one of three routes: this
 * system's own entry, a quoted program, or an unquoted one.
 */
#include "frontend/preview/preview_rules.h"

#include <algorithm>
#include <cctype>

#include "core/formats/numbers.h"
#include "core/formats/uninstall_command.h"
#include "core/services/path.h"

namespace frontend {
namespace {

// The size test comes first so compare never reaches past the end of text.
bool startsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Only spaces are dropped, not tabs, and the copy is returned as a new string.
std::string withoutLeadingBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return std::string(text);
}

// Where an unquoted command's program ends: after the first ".exe" that ends a
// word, so a program path with blanks in it stays whole; else at the first blank.
std::size_t unquotedProgramEnd(std::string_view command) {
  // A lower-case copy lets ".EXE" match too. tolower maps one character to one, so the positions
  // found apply to the original command.
  std::string lower(command);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // The search goes on from at + 1, so a ".exe" inside a word is skipped. For example, in "C:\My
  // App\setup.exec.exe /S" the first hit is followed by 'c', and the second gives the program
  // "C:\My App\setup.exec.exe".
  for (std::size_t at = lower.find(".exe"); at != std::string::npos; at = lower.find(".exe", at + 1)) {
    const std::size_t end = at + 4;
    if (end == lower.size() || lower[end] == ' ') return end;
  }
  // With no ".exe" that ends a word, the program ends at the first blank. When there is none, find
  // gives npos and min turns it into the whole length.
  return std::min(command.find(' '), command.size());
}

}  // namespace

bool previewDriveAccepted(std::string_view path) {
  // Plain character comparison, so "c:\..." and "L:\..." are both refused. A path shorter than
  // three characters is refused before any index is read.
  return path.size() >= 3 && path[0] >= 'C' && path[0] <= 'K' && path[1] == ':' && path[2] == '\\';
}

bool windowsAccepted(std::string_view required, std::string_view running) {
  // Listed from oldest to newest, so an index serves as a rank.
  static constexpr std::string_view kSystems[] = {"Windows 2000", "Windows XP", "Windows Vista", "Windows 7"};
  const auto rank = [](std::string_view name) {
    // std::find gives the end for an unknown name, so any name that is not listed ranks 4, one
    // past the last.
    return static_cast<int>(std::find(std::begin(kSystems), std::end(kSystems), name) - std::begin(kSystems));
  };
  const int needed = rank(required);
  // A requirement that names no listed system accepts any running system, even an unknown one.
  if (needed == static_cast<int>(std::size(kSystems))) return true;
  const int have = rank(running);
  // Example: required "Windows 7" ranks 3 and running "Windows XP" ranks 1, so this is refused;
  // required XP (1) on Vista (2) is accepted. A running system that is not listed is refused
  // whenever a listed one is required.
  return have < static_cast<int>(std::size(kSystems)) && have >= needed;
}

std::string windowsRefusal(const std::string& appName, const std::string& required) {
  return appName + " requires " + required + " at least. Press OK to exit.";
}

std::string installedSizeText(std::string_view appSizeBytes, const std::string& decimalSeparator) {
  // Example: "1572864" bytes / 1024 / 1024 = 1.5 megabytes, which the tests expect as "Installed
  // size: 1.5MB".
  const double megabytes = core::numericValue(appSizeBytes) / 1024 / 1024;
  return "Installed size: " + core::decimalText(megabytes, 2, decimalSeparator) + "MB";
}

std::string freeSpaceText(const std::string& installPath, double leftBytes, const std::string& decimalSeparator) {
  // Three divisions by 1024: 10737418240 bytes are 10 gigabytes.
  const double gigabytes = leftBytes / 1024 / 1024 / 1024;
  // The first three characters name the drive, such as "C:\". A shorter path is used whole.
  return "Space available on disk " + installPath.substr(0, 3) +
         " after install: " + core::decimalText(gigabytes, 3, decimalSeparator) + " GB";
}

std::string packsToInstallLine(std::size_t packagesToInstall, std::size_t packageCount) {
  return std::to_string(packagesToInstall) + "/" + std::to_string(packageCount) + " packages to install";
}

std::string finishCaption(int countdown) { return "Finish (" + std::to_string(countdown) + ")"; }

PreviewNotice previewNotice(bool installedCopy, bool enoughSpace) {
  // Lack of room takes precedence, so a drive that is too small hides the installed-copy notice.
  if (!enoughSpace) return PreviewNotice::noDiskSpace;
  return installedCopy ? PreviewNotice::alreadyInstalled : PreviewNotice::none;
}

// The first match wins, so the order matters. The progress page is asked about first, and a
// welcome page without a license file falls through to installAtOnce.
MainButtonStep mainButtonStep(const WizardView& view) {
  if (view.progressVisible) return MainButtonStep::showEndPage;
  if (view.endPageShown) return MainButtonStep::runApplication;
  if (view.licenseVisible) return MainButtonStep::startInstallation;
  if (view.welcomeVisible && view.licenseFileExists) return MainButtonStep::showLicense;
  return MainButtonStep::installAtOnce;
}

std::optional<ShellCommand> uninstallCommand(const std::string& uninstallString, const std::string& appName,
                                             const std::optional<core::Path>& sharedDataFolder) {
  // This system's entry ends with the name's argument, or, written by an earlier install, the name.
  if (endsWith(uninstallString, appName) || endsWith(uninstallString, core::uninstallNameArgument(appName))) {
    // This is our own entry but the shared folder is unknown, so no command is returned and the
    // link starts nothing.
    if (!sharedDataFolder) return std::nullopt;
    // The parameters begin with a blank: " -" followed by the name.
    return ShellCommand{(*sharedDataFolder / "uninstall.exe").text(), " -" + appName};
  }
  const std::string command = withoutLeadingBlanks(uninstallString);
  if (startsWith(command, "\"")) {
    const std::size_t close = command.find('"', 1);
    // With no closing quote, everything after the opening quote becomes the file, and there are no
    // parameters.
    if (close == std::string::npos) return ShellCommand{command.substr(1), ""};
    return ShellCommand{command.substr(1, close - 1),
                        withoutLeadingBlanks(std::string_view(command).substr(close + 1))};
  }
  // For an unquoted command, the program ends where unquotedProgramEnd says, and the blanks before
  // the arguments are dropped.
  const std::size_t end = unquotedProgramEnd(command);
  return ShellCommand{command.substr(0, end), withoutLeadingBlanks(std::string_view(command).substr(end))};
}

}  // namespace frontend
