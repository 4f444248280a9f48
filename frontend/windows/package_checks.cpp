/*
 * Decides whether the main window's fields allow "Package it!" to go on, and supplies the text of
 * each refusal. checkPackageIt walks the fields in a fixed order and returns at the first failure.
 * That failure comes back as a stop naming the message, the page, the field and where the caret
 * goes. Other findings come back as flags for the caller to apply. packageItText turns a message
 * into a task dialog's instruction and content plus a message box's text, and warnsWithTaskDialog
 * picks which form a Windows version gets; packageBuildRefusal separately decides whether the
 * chosen archiver can build at all.
 */
#include "frontend/windows/package_checks.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "frontend/project/save_rules.h"

namespace frontend {
namespace {

// Lower-cases byte by byte; the cast to unsigned char keeps bytes above 127 out of the range where
// tolower is undefined.
std::string lowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Accepts any name ending in ".exe" in any letter case with something before it: "Setup.EXE"
// passes, while ".exe" alone and "setup" fail. This checks the raw field; the final name is judged
// separately by packageNameIsSafe.
bool packageNameWellFormed(std::string_view name) {
  const std::string lower = lowerCase(name);
  return !lower.empty() && lower != ".exe" && lower.size() >= 4 && lower.ends_with(".exe");
}

// Windows' reserved file-name characters. The name never enters a batch file
// (the package is renamed by the front end itself), so "&", "%" and "^" are
// as good as any other letter.
constexpr std::string_view kRefusedCharacters = "\\/:*?\"<>|";

// Takes a stem that is already lower-cased. It is a device when it is "con", "prn", "aux" or
// "nul", or "com" or "lpt" followed by one digit from 1 to 9, so "com1" is a device and "com10" or
// "com0" is not.
bool isDeviceName(const std::string& lowerStem) {
  static constexpr std::array<std::string_view, 4> kDevices = {"con", "prn", "aux", "nul"};
  if (std::find(kDevices.begin(), kDevices.end(), lowerStem) != kDevices.end()) return true;
  return lowerStem.size() == 4 && (lowerStem.starts_with("com") || lowerStem.starts_with("lpt")) &&
         lowerStem[3] >= '1' && lowerStem[3] <= '9';
}

PackageItStop stopAt(PackageItMessage message, MainWindowPage page, PackageItField field, CaretPlace caret) {
  return {message, page, field, caret};
}

}  // namespace

// Judges the name after the version is put in. Any byte below 32, DEL or a reserved character
// refuses it, while bytes of 128 and above pass.
bool packageNameIsSafe(std::string_view finalPackageName) {
  for (const char c : finalPackageName) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
    if (kRefusedCharacters.find(c) != std::string_view::npos) return false;
  }
  const std::string lower = lowerCase(finalPackageName);
  // Both names are refused in any letter case.
  if (lower == "package.exe" || lower == "package2.exe") return false;
  // The stem runs to the first dot, or is the whole name when there is none, so "NUL.setup.exe" is
  // refused through "nul".
  return !isDeviceName(lower.substr(0, lower.find('.')));
}

PackageItOutcome checkPackageIt(const PackageItFields& fields, const FileProbe& fileExists) {
  using enum PackageItMessage;
  PackageItOutcome outcome;
  // Each check returns at its first failure, so the order decides which single message the author
  // sees when several fields are wrong.
  if (fields.publisherName.empty()) {
    outcome.stop = stopAt(missingPublisher, MainWindowPage::general, PackageItField::publisherName, CaretPlace::end);
    return outcome;
  }
  if (!packageNameWellFormed(fields.packageFileName)) {
    outcome.stop =
        stopAt(incorrectPackageName, MainWindowPage::general, PackageItField::packageFileName, CaretPlace::end);
    return outcome;
  }
  if (!packageNameIsSafe(finalPackageNameOf(fields.packageFileName, fields.appVersion))) {
    outcome.stop = stopAt(unsafePackageName, MainWindowPage::general, PackageItField::packageFileName, CaretPlace::end);
    return outcome;
  }

  bool mainExecutableOption = fields.mainExecutableOption;
  std::string mainExecutable = fields.mainExecutable;
  // An empty executable with the option on is no error: the caller is told to switch the option
  // off, and the remaining checks go on as if it were off.
  if (mainExecutable.empty() && mainExecutableOption) {
    outcome.switchOffMainExecutable = true;
    mainExecutableOption = false;
  }
  // Only the bare extension stops here, and the caret is put at the start of the field, before
  // ".exe".
  if (mainExecutable == ".exe" && mainExecutableOption) {
    outcome.stop =
        stopAt(missingExecutableName, MainWindowPage::general, PackageItField::mainExecutable, CaretPlace::start);
    return outcome;
  }
  // With the option off the caller clears the executable options, and the local name is emptied so
  // the later comparison with the package name cannot match.
  if (!mainExecutableOption) {
    outcome.clearMainExecutableOptions = true;
    mainExecutable.clear();
  } else {
    const std::string& p = fields.projectFolder;
    // The version folder is tried first, then "files", and either one is enough: with folder
    // "C:\p", version "2.0" and "app.exe" these are "C:\p\v2.0\app.exe" and "C:\p\files\app.exe".
    // This runs before the version check, so an empty version makes the first path
    // "C:\p\v\app.exe".
    if (!fileExists(p + "\\v" + fields.appVersion + "\\" + mainExecutable) &&
        !fileExists(p + "\\files\\" + mainExecutable)) {
      outcome.stop = stopAt(executableNotFound, MainWindowPage::none, PackageItField::none, CaretPlace::none);
      return outcome;
    }
  }

  if (fields.appVersion.empty()) {
    outcome.stop = stopAt(missingVersion, MainWindowPage::none, PackageItField::appVersion, CaretPlace::none);
    return outcome;
  }
  // A missing file named in anyFileName only sets a flag; the checks continue.
  if (!fields.anyFileName.empty() && !fileExists(fields.projectFolder + "\\" + fields.anyFileName)) {
    outcome.anyFileMissing = true;
  }
  // The comparison is exact and case-sensitive, against the package field as typed rather than the
  // final name.
  if (mainExecutable == fields.packageFileName) {
    outcome.stop =
        stopAt(packageNamedAsExecutable, MainWindowPage::general, PackageItField::packageFileName, CaretPlace::end);
    return outcome;
  }
  // The last check, so its stop needs no early return.
  if (fields.defaultInstallLocation.empty()) {
    outcome.stop = stopAt(missingInstallLocation, MainWindowPage::installer, PackageItField::defaultInstallLocation,
                          CaretPlace::none);
  }
  return outcome;
}

PackageItText packageItText(PackageItMessage message, const PackageItFields& fields) {
  using enum PackageItMessage;
  // Builds a text whose one content serves both as the task dialog content and as the message box
  // text.
  const auto same = [](std::string instruction, std::string content, bool warning) {
    return PackageItText{std::move(instruction), content, content, warning};
  };
  const std::string& exe = fields.mainExecutable;
  const std::string& p = fields.projectFolder;
  switch (message) {
    case missingPublisher:
      return same("Missing publisher name", "You must name an author/publisher!", false);
    case incorrectPackageName:
      return same("Incorrect final package name", "You must (correctly) name the package!", false);
    case missingExecutableName:
      return same("Missing executable name", "You must specify the file name of your application executable!", false);
    case executableNotFound:
      // The task dialog content names both searched paths, while the message box text names only
      // the "files" path.
      return {"Main executable not found!",
              "The specified " + exe + " was not found on " + p + "\\files\\" + exe + " or " + p + "\\v" +
                  fields.appVersion + "\\" + exe,
              "The specified " + exe + " was not found on " + p + "\\files\\" + exe + ".", false};
    case missingVersion:
      return same("Missing version field", "The application version is a required field!", false);
    case anyFileNotFound:
      return {"Uninstaller executable not found!", "The field content was removed.",
              "No uninstall executable was found. The field content was removed.", true};
    case packageNamedAsExecutable:
      return same("Final package name has the same name as the application main executable",
                  "Final package can't have the same name as the application main executable.", true);
    case missingInstallLocation: {
      const std::string content = "You must define a default install path for " + fields.appName + ".";
      return {"Default install path not defined!", content, "Default install path not defined! " + content, true};
    }
    case unsafePackageName:
      return same("Incorrect final package name",
                  "The final package name must be a plain file name: no \\ / : * ? \" < > | or control "
                  "characters, no device name such as CON or NUL, and not package.exe or package2.exe.",
                  false);
    case winrarModuleMissing:
      return same("WinRAR self-extractor module not included",
                  "This copy of Velmora does not include the WinRAR self-extractor module (data\\package), so no "
                  "package can be built with WinRAR. Choose 7-zip to build the package.",
                  true);
    case sevenZipMissing:
      return same("7-zip is not installed",
                  "This copy of Velmora does not include the WinRAR self-extractor module (data\\package), so "
                  "packages are built with 7-zip only. Install 7-zip, or restore the 7z folder of Velmora, to build "
                  "the package.",
                  true);
  }
  // Reached only for a value outside the listed messages, and gives empty texts.
  return {};
}

// Only these exact names get a task dialog; any other name, including an empty one, gets the
// message box.
bool warnsWithTaskDialog(std::string_view windowsVersionName) {
  return windowsVersionName == "Windows Vista" || windowsVersionName == "Windows 7";
}

// No refusal unless WinRAR is chosen and its module is absent; the message then depends on whether
// 7-zip can be chosen instead.
std::optional<PackageItMessage> packageBuildRefusal(std::string_view archiverKind, bool winrarModulePresent,
                                                    bool sevenZipChoosable) {
  if (archiverKind != "winrar" || winrarModulePresent) return std::nullopt;
  return sevenZipChoosable ? PackageItMessage::winrarModuleMissing : PackageItMessage::sevenZipMissing;
}

}  // namespace frontend
