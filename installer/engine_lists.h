// The installer's reading rules for the lists the installation engine works
// through (dependencies, folders, files, fonts, MSI packages, executables), and
// the product code an MSI log names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/project_files.h"

namespace installer {

// Limits of the lists. Folder and file entries are counted in a signed 16-bit
// integer whose progress total (entries + 20) must stay in range.
inline constexpr std::size_t kMaxDependencies = core::kInstallerDependencyPairs;
inline constexpr std::size_t kMaxListEntries = core::kInstallerPathListLines;
inline constexpr std::size_t kMaxFonts = core::kInstallerFontLines;
inline constexpr std::size_t kMaxMsiPackages = core::kInstallerMsiNames;
inline constexpr std::size_t kMaxExecutables = core::kInstallerExecutables;
inline constexpr std::size_t kMaxProductCodeLength = 265;

struct Dependency {
  std::string dependencyFile;
  bool systemDependency = false;  // copied into the 32-bit system folder

  bool operator==(const Dependency&) const = default;
};

// A list as read, with the entries beyond its limit counted rather than kept.
template <class Entry>
struct EngineList {
  std::vector<Entry> entries;
  std::size_t cut = 0;
};

// Pairs of lines: file name, then its system flag (1 = system folder). A last
// name without its flag line counts as an install-folder dependency.
EngineList<Dependency> readDependencies(std::string_view bytes);

// Folder paths until the first empty line. `endedEarly` is set when an empty
// line was met: the folder stage then creates none of the list's folders.
struct FolderList {
  EngineList<std::string> list;
  bool endedEarly = false;
  std::size_t linesRead = 0;  // up to the empty line when one ends the list
};
FolderList readFolderList(std::string_view bytes);

EngineList<std::string> readFileList(std::string_view bytes);

// A first line "<>" means no fonts; `skipped` then tells the stage to show no caption.
struct FontList {
  EngineList<std::string> list;
  bool skipped = false;
};
FontList readFontList(std::string_view bytes);

// An empty first line (or an empty file) is no package; "<>" is a package name.
EngineList<std::string> readMsiList(std::string_view bytes);

// A first line "<>" means no programs (`skipped`); an empty file still runs the step.
struct ExecutableList {
  EngineList<std::string> list;
  bool skipped = false;
};
ExecutableList readExecutableList(std::string_view bytes);

// The product code of the last "Property(S): ProductCode = " line of an MSI log,
// at most 265 characters; empty when the log names none. UTF-16 logs are read too.
std::string productCodeFromLog(std::string_view logBytes);

}  // namespace installer
