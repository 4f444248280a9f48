/*
 * Holds the checks "Package it!" runs before the packaging options open, and the texts that name
 * their failures. checkPackageIt goes through the fields in a fixed order. It keeps its
 * corrections in local copies and flags, so later checks see the corrected values, and it returns
 * at the first stop. packageItText turns a stop's message into both message forms. Entries the
 * installer would refuse are looked up in kRefusedFields, which gives both their stop and their
 * text.
 */
#include "frontend/common/package_checks.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "core/formats/package_lists.h"
#include "core/formats/project_files.h"
#include "core/services/file_names.h"
#include "core/services/folder_text.h"
#include "core/services/path.h"
#include "frontend/project/save_rules.h"

namespace frontend {
namespace {

// The lambda takes unsigned char so that std::tolower never gets a negative value from a byte
// above 127.
std::string lowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Compared in lower case, so "Setup.EXE" passes. The name must end in ".exe" with something before
// it, so ".EXE", "exe" and "Setup.exe " with its trailing blank all fail.
bool packageNameWellFormed(std::string_view name) {
  const std::string lower = lowerCase(name);
  return !lower.empty() && lower != ".exe" && lower.size() >= 4 && lower.ends_with(".exe");
}

// The stop leaves refused empty; only refusedEntryStop fills it.
PackageItStop stopAt(PackageItMessage message, MainWindowPage page, PackageItField field, CaretPlace caret) {
  return {message, page, field, caret};
}

// How the front end names each field of the installer's check, the page and the field where the
// author mends it, and why its entry is refused.
struct RefusedField {
  // Matched exactly against RefusedEntry::field; the first row with that field wins.
  std::string_view field;
  std::string_view label;
  MainWindowPage page;
  PackageItField focus;
  const char* reason;
};

constexpr const char* kNotAName =
    "cannot be a file or folder name, so the installer would refuse the package. Use no \\ / : * ? \" < > | "
    "or control characters, no device name such as CON, COM1 or LPT1, no more than 255 characters, and not only "
    "dots and blanks.";
constexpr const char* kNotAnApplicationName =
    "cannot name the application, so the installer would refuse the package. Use no blank at its start or end, no "
    "\\ / : * ? \" < > | or control characters, no device name such as CON, COM1 or LPT1, and no more than 255 "
    "characters.";
constexpr const char* kNotInside =
    "does not name a file or folder inside the package, so the installer would refuse the package. Use plain names "
    "below the package's folder, with no drive, no \"..\" and no device name.";

// Every reason here contains "so the installer would refuse the package". The shortcut row focuses
// the application name because its reason asks for a shorter one.
constexpr RefusedField kRefusedFields[] = {
    {"appName", "application name", MainWindowPage::general, PackageItField::appName, kNotAnApplicationName},
    {"publisherName", "publisher name", MainWindowPage::general, PackageItField::publisherName, kNotAName},
    {"mainExecutable", "main executable", MainWindowPage::general, PackageItField::mainExecutable, kNotAName},
    {"appVersion", "application version", MainWindowPage::none, PackageItField::appVersion, kNotAName},
    {"anyFileName", "any-file name", MainWindowPage::uninstaller, PackageItField::anyFileName, kNotAName},
    {"fullLicenseTarget", "full license file", MainWindowPage::none, PackageItField::none, kNotAName},
    {core::kInstallLocationField, "default install location", MainWindowPage::installer,
     PackageItField::installLocationAsTyped,
     "cannot be used, so the installer would refuse the package. Choose a folder of the application's own."},
    {core::kAppDataLocationsList.file, core::kAppDataLocationsList.item, MainWindowPage::uninstaller,
     PackageItField::appDataLocations,
     "does not name a folder below ALL\\, LOCAL\\ or ROAMING\\, so the installer would refuse the package. Add "
     "the folder's name after the root, with no \"..\" and no device name."},
    {"packages.cfg", "pack", MainWindowPage::installer, PackageItField::none,
     "is a name or a place the installer may not use (no plain name, a drive root, a folder that Windows or its "
     "users need, or a place outside its root), so the installer would refuse the package. Change it in the packs "
     "manager."},
    {core::kShortcutField, "shortcut", MainWindowPage::general, PackageItField::appName,
     "has a path too long for it to be removed again, so the installer would refuse the package. Choose a shorter "
     "application name."},
    {core::kDependenciesFile, "dependency", MainWindowPage::installer, PackageItField::none, kNotInside},
    {core::kFontsList.file, core::kFontsList.item, MainWindowPage::installer, PackageItField::none, kNotInside},
};

// Another list is named by what its lines are, a field of no list as the file it is.
RefusedField refusedFieldOf(std::string_view field) {
  // A field without a row but with a package list takes the list's item as its label. Any other
  // field gets an empty label, which refusedEntryText turns into "entry of" plus the field. Both
  // kinds get no page, no field and the kNotInside reason.
  for (const RefusedField& row : kRefusedFields)
    if (row.field == field) return row;
  const core::PackageList* list = core::packageListNamed(field);
  return {field, list ? list->item : std::string_view(), MainWindowPage::none, PackageItField::none, kNotInside};
}

// The names joined below the project folder in turn; nothing when one would leave its folder.
std::optional<core::Path> projectFile(const PackageItFields& fields, std::initializer_list<std::string_view> names) {
  // Once a join gives nothing, the path stays nothing. A record without a project folder gives
  // nothing from the start.
  std::optional<core::Path> path = fields.projectFolder;
  for (std::string_view name : names)
    if (path) path = path->join(name);
  return path;
}

bool projectFileExists(const PackageItFields& fields, std::initializer_list<std::string_view> names,
                       const FileProbe& fileExists) {
  // The probe is never called for a path that is nothing, so a name that leaves the project folder
  // is simply not found.
  const std::optional<core::Path> path = projectFile(fields, names);
  return path && fileExists(*path);
}

// Where the message says the executable was looked for: the folder alone when the name would
// leave it.
std::string executablePlace(const PackageItFields& fields, std::string_view folder) {
  // With folder "files" and "App.exe" under "C:\P", this is "C:\P\files\App.exe". With
  // "..\..\Windows\x.exe" the join gives nothing, and the text falls back to "C:\P\files". Without
  // a project folder the text is empty.
  if (const std::optional<core::Path> file = projectFile(fields, {folder, fields.mainExecutable})) return file->text();
  const std::optional<core::Path> place = projectFile(fields, {folder});
  return place ? place->text() : std::string();
}

}  // namespace

// The name never enters a batch file (the package is renamed by the front end itself), so "&",
// "%" and "^" are as good as any other letter.
bool packageNameIsSafe(std::string_view finalPackageName) {
  if (std::any_of(finalPackageName.begin(), finalPackageName.end(),
                  [](char c) { return core::isForbiddenInName(c) || c == 127; }))
    return false;
  const std::string lower = lowerCase(finalPackageName);
  // Lower-cased first, so "Package2.EXE" is refused too, while "package3.exe" is not.
  if (lower == "package.exe" || lower == "package2.exe") return false;
  // The tests expect "CON.exe", "nul.exe" and "com1.exe" to be refused and "console.exe" to be
  // accepted.
  return !core::isDeviceName(finalPackageName);
}

PackageItOutcome checkPackageIt(const PackageItFields& fields, const FileProbe& fileExists) {
  using enum PackageItMessage;
  PackageItOutcome outcome;
  // Each stop returns at once, so later fields are not judged and later flags stay false.
  if (fields.publisherName.empty()) {
    outcome.stop = stopAt(missingPublisher, MainWindowPage::general, PackageItField::publisherName, CaretPlace::end);
    return outcome;
  }
  if (!packageNameWellFormed(fields.packageFileName)) {
    outcome.stop =
        stopAt(incorrectPackageName, MainWindowPage::general, PackageItField::packageFileName, CaretPlace::end);
    return outcome;
  }
  // Judged on the final name that finalPackageNameOf builds with the version. A version such as
  // "1|2" put into "%version" makes an otherwise good name unsafe.
  if (!packageNameIsSafe(finalPackageNameOf(fields.packageFileName, fields.appVersion))) {
    outcome.stop = stopAt(unsafePackageName, MainWindowPage::general, PackageItField::packageFileName, CaretPlace::end);
    return outcome;
  }

  // Working copies: corrections change them for the checks below, while fields stays as given and
  // the outcome only reports what changed.
  bool mainExecutableOption = fields.mainExecutableOption;
  std::string mainExecutable = fields.mainExecutable;
  // Switching the option off here also sets clearMainExecutableOptions below, since the option is
  // then off.
  if (mainExecutable.empty() && mainExecutableOption) {
    outcome.switchOffMainExecutable = true;
    mainExecutableOption = false;
  }
  // Only the bare ".exe", compared with case. The caret goes to the start so that the name is
  // typed in front of the extension.
  if (mainExecutable == ".exe" && mainExecutableOption) {
    outcome.stop =
        stopAt(missingExecutableName, MainWindowPage::general, PackageItField::mainExecutable, CaretPlace::start);
    return outcome;
  }
  if (!mainExecutableOption) {
    outcome.clearMainExecutableOptions = true;
    mainExecutable.clear();
  } else {
    // Looks first in "v" plus the version, then in "files". For version "1.2" and "App.exe", that
    // is "C:\P\v1.2\App.exe", then "C:\P\files\App.exe". This runs before the version check, so an
    // empty version looks in a folder named "v".
    if (!projectFileExists(fields, {"v" + fields.appVersion, mainExecutable}, fileExists) &&
        !projectFileExists(fields, {"files", mainExecutable}, fileExists)) {
      outcome.stop = stopAt(executableNotFound, MainWindowPage::none, PackageItField::none, CaretPlace::none);
      return outcome;
    }
  }

  // Comes after the executable search, so an empty version with a missing executable stops at
  // executableNotFound first.
  if (fields.appVersion.empty()) {
    outcome.stop = stopAt(missingVersion, MainWindowPage::none, PackageItField::appVersion, CaretPlace::none);
    return outcome;
  }
  // Not a stop: the outcome flags it and the checks go on. A name that leaves the project folder
  // counts as missing.
  if (!fields.anyFileName.empty() && !projectFileExists(fields, {fields.anyFileName}, fileExists)) {
    outcome.anyFileMissing = true;
  }
  // Exact comparison with case, so "APP.exe" against "App.exe" passes. A cleared executable never
  // matches, because the package name already had to end in ".exe" with something before it.
  if (mainExecutable == fields.packageFileName) {
    outcome.stop =
        stopAt(packageNamedAsExecutable, MainWindowPage::general, PackageItField::packageFileName, CaretPlace::end);
    return outcome;
  }
  // Only an empty location stops; "<>" is accepted.
  if (fields.defaultInstallLocation.empty()) {
    outcome.stop = stopAt(missingInstallLocation, MainWindowPage::installer, PackageItField::defaultInstallLocation,
                          CaretPlace::none);
    return outcome;
  }
  return outcome;
}

PackageItText packageItText(PackageItMessage message, const PackageItFields& fields) {
  using enum PackageItMessage;
  // Gives the task dialog's content and the message box the same text.
  const auto same = [](std::string instruction, std::string content, bool warning) {
    return PackageItText{std::move(instruction), content, content, warning};
  };
  const std::string& exe = fields.mainExecutable;
  switch (message) {
    case missingPublisher:
      return same("Missing publisher name", "You must name an author/publisher!", false);
    case incorrectPackageName:
      return same("Incorrect final package name", "You must (correctly) name the package!", false);
    case missingExecutableName:
      return same("Missing executable name", "You must specify the file name of your application executable!", false);
    // The content names both places, files first. The message box names only the "files" place and
    // ends with a full stop.
    case executableNotFound:
      return {"Main executable not found!",
              "The specified " + exe + " was not found on " + executablePlace(fields, "files") + " or " +
                  executablePlace(fields, "v" + fields.appVersion),
              "The specified " + exe + " was not found on " + executablePlace(fields, "files") + ".", false};
    case missingVersion:
      return same("Missing version field", "The application version is a required field!", false);
    // checkPackageIt never stops with this message; it reports a missing any-file through
    // anyFileMissing.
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
    // Its text comes from refusedEntryText, which knows the entry. Here it falls through to the
    // empty text below, as any value outside the enum does.
    case refusedEntry:
      break;
    case sevenZipMissing:
      return same("7-zip is not installed",
                  "This copy of Velmora does not include the WinRAR self-extractor module (data\\package), so "
                  "packages are built with 7-zip only. Install 7-zip, or restore the 7z folder of Velmora, to build "
                  "the package.",
                  true);
  }
  return {};
}

// The caret always goes to the end, and the entry travels in refused so the text can name it.
PackageItStop refusedEntryStop(const core::RefusedEntry& refused) {
  const RefusedField row = refusedFieldOf(refused.field);
  PackageItStop stop = stopAt(PackageItMessage::refusedEntry, row.page, row.focus, CaretPlace::end);
  stop.refused = refused;
  return stop;
}

PackageItText refusedEntryText(const core::RefusedEntry& refused) {
  const RefusedField row = refusedFieldOf(refused.field);
  std::string label = row.label.empty() ? "entry of " + refused.field : std::string(row.label);
  // For example, the publisher name "A/B Software" gives "The publisher name "A/B Software" cannot
  // be a file or folder name, ...".
  std::string content = "The " + label + " \"" + refused.entry + "\" " + row.reason;
  // A place the installer would write in says why it cannot be used; a shortcut by its row.
  if (refused.fault != core::InstallFolderFault::none && refused.field != core::kShortcutField) {
    // Changing the label also changes the main instruction, so a pack with a fault becomes
    // "Incorrect pack location". A too-long place asks for a shorter path; any other fault asks
    // for a folder of the application's own.
    if (refused.field == "packages.cfg") label = "pack location";
    const bool tooLong = refused.fault == core::InstallFolderFault::tooLong;
    content = "The " + label + " \"" + refused.entry +
              "\" cannot be used: " + std::string(core::installFolderFaultText(refused.fault)) +
              ", so the installer would refuse the package. " +
              (tooLong ? "Choose a shorter path." : "Choose a folder of the application's own.");
  }
  return {"Incorrect " + label, content, content, false};
}

// Exact names only; any other text, including the empty one, gets message boxes.
bool warnsWithTaskDialog(std::string_view windowsVersionName) {
  return windowsVersionName == "Windows Vista" || windowsVersionName == "Windows 7";
}

std::optional<PackageItMessage> packageBuildRefusal(std::string_view archiverKind, bool winrarModulePresent,
                                                    bool sevenZipChoosable) {
  // Only "winrar", compared exactly, can be refused, and only when its module is missing.
  if (archiverKind != "winrar" || winrarModulePresent) return std::nullopt;
  return sevenZipChoosable ? PackageItMessage::winrarModuleMissing : PackageItMessage::sevenZipMissing;
}

}  // namespace frontend
