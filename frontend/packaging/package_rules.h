// The package build's decisions: which names it accepts, which entry is the
// integrity list, which staging files it clears and how the bar moves.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frontend/packaging/package_batch.h"

namespace frontend {

// The fixed names the build makes in the project's "compiled" folder.
const std::vector<std::string>& stagingFiles();

// A staging file, or a temporary file an archiver makes beside one ("package.7z.tmp3") or the
// file port makes while it copies one in ("vlm1A2B.tmp"), which an interrupted build leaves
// behind; any letter case.
bool isStagingLeftover(const std::string& name);

// Why a final package name cannot be used: it leaves "compiled", is one of the
// staging names (any letter case) or cannot be written into a batch file.
// Nothing when it is fine.
std::optional<std::string> packageNameProblem(const std::string& finalPackageName);

// True when a text cannot stand inside a quoted argument of a batch line: a
// quote would end the argument, a line break would start another command.
bool batchCannotCarry(const std::string& text);

// Why a file name of the project folder (the any-file, the full license)
// cannot be packed safely: it leaves the folder or a batch line cannot carry it.
std::optional<std::string> projectFileNameProblem(const std::string& name);

// The last entry whose name ends in "hsh", any letter case; the listing's
// order decides between two.
std::optional<std::string> integrityListIn(const std::vector<std::string>& entries);

// packager.bat runs in a console window only when the preference says 1.
int packagerWindowStyle(int verbose);

// One step of the bar: what it adds and the status line it shows.
struct ProgressStep {
  int add;
  const char* caption;
};
inline constexpr ProgressStep kSaving{20, "Saving project..."};
inline constexpr ProgressStep kCopyingRootFiles{5, "Copying root files..."};
inline constexpr ProgressStep kApplicationRuntime{5, "Creating application files package runtime..."};
inline constexpr ProgressStep kSetupRuntime{5, "Creating setup package runtime..."};
inline constexpr ProgressStep kPackagingSetup{0, "Packaging setup files..."};
inline constexpr ProgressStep kPackagingFolders{25, "Packaging application files, fonts and executables..."};
inline constexpr ProgressStep kRenaming{35, "Renaming the package to the one selected..."};
inline constexpr ProgressStep kCleaning{5, "Cleaning temporary files..."};
// Only when the author signs.
inline constexpr ProgressStep kSigningPrograms{0, "Signing install.exe and uninstall.exe..."};
inline constexpr ProgressStep kSigningPackage{0, "Signing the package..."};

// The message a failed build shows: the step it failed at (its caption; empty before the first)
// and why.
std::string buildFailureMessage(const std::string& step, const std::string& reason);

// The first failure a failure marker names: the number of the archiver line that failed and
// the archiver's exit code.
struct MarkedFailure {
  std::size_t line = 0;
  std::string exitCode;
};
std::optional<MarkedFailure> firstMarkedFailure(const std::string& marker);

// The last lines that hold more than blanks of what a run printed, joined by " / ".
std::string lastLinesOf(const std::string& output, std::size_t count);

// The last lines one archiver line of a batch printed, from the batch's whole output, in which
// cmd echoes each command before it runs: archiver line n is the n-th echoed command that
// starts the program ("7z.exe", "rar.exe"), and its output ends at the next echoed command.
// The output's last lines when no such command was echoed.
std::string archiverLinesOf(const std::string& output, const std::string& program, std::size_t line, std::size_t count);

}  // namespace frontend
