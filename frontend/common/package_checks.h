// What "Package it!" requires of the open project before the packaging options
// open, the messages that name a failure, and what the build itself refuses.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/formats/package_entries.h"
#include "core/services/path.h"
#include "frontend/common/package_it_place.h"

namespace frontend {

// The project's fields as the checks read them.
struct PackageItFields {
  std::string publisherName;
  std::string packageFileName;
  bool mainExecutableOption = false;
  std::string mainExecutable;
  std::string appVersion;
  std::string anyFileName;
  std::string defaultInstallLocation;
  std::string appName;
  std::optional<core::Path> projectFolder;  // nothing when the record's folder is no path
};

enum class PackageItMessage {
  missingPublisher = 1,
  incorrectPackageName,
  missingExecutableName,
  executableNotFound,
  missingVersion,
  anyFileNotFound,
  packageNamedAsExecutable,
  missingInstallLocation,
  unsafePackageName,
  winrarModuleMissing,  // and 7-Zip can be chosen
  sevenZipMissing,      // WinRAR alone is there, and it cannot build
  refusedEntry,         // a setting or entry the installer would refuse
};

// Where a failed check leaves the author: its message, the page brought to the
// front, the field that takes the focus and where its caret stands.
struct PackageItStop {
  PackageItMessage message;
  MainWindowPage page;
  PackageItField field;
  CaretPlace caret;
  std::optional<core::RefusedEntry> refused = {};  // what a refusedEntry stop names
};

// The checks' verdict, applied in this order: the corrections, the any-file
// warning, then the stop (none: open the packaging options).
struct [[nodiscard]] PackageItOutcome {
  bool switchOffMainExecutable = false;  // the name is empty
  bool clearMainExecutableOptions = false;
  bool anyFileMissing = false;  // warn and empty the field; the checks go on
  std::optional<PackageItStop> stop;
};

using FileProbe = std::function<bool(const core::Path& path)>;

PackageItOutcome checkPackageIt(const PackageItFields& fields, const FileProbe& fileExists);

// Why a final package name cannot be used although it ends in ".exe": it would
// leave the "compiled" folder, cannot be a Windows file name, would change
// what the packaging batch files do, or is one of the staged module copies.
bool packageNameIsSafe(std::string_view finalPackageName);

struct PackageItText {
  std::string mainInstruction;
  std::string content;
  std::string messageBoxText;
  bool warningIcon = false;
};

PackageItText packageItText(PackageItMessage message, const PackageItFields& fields);

// Where the author mends what the installer's start-up check refuses, once the checks above pass.
PackageItStop refusedEntryStop(const core::RefusedEntry& refused);

// The warning for what the installer would refuse, naming the field and the entry.
PackageItText refusedEntryText(const core::RefusedEntry& refused);

// Task dialogs on Windows Vista and 7, message boxes elsewhere.
bool warnsWithTaskDialog(std::string_view windowsVersionName);

// The WinRAR route needs the WinRAR self-extractor module ("data\package"),
// which does not ship with every distribution: the message that refuses the
// build, telling to choose 7-Zip or, when it cannot be chosen, to install it.
std::optional<PackageItMessage> packageBuildRefusal(std::string_view archiverKind, bool winrarModulePresent,
                                                    bool sevenZipChoosable);

}  // namespace frontend
