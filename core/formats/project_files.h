// The project file, the list files and the text files of a project folder:
// their writers and readers, and the line counts their readers keep.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/text_lines.h"

namespace core {

// Lines the front end's loader keeps of each file.
inline constexpr std::size_t kEditorTextLines = 51;       // the five texts
inline constexpr std::size_t kEditorShortListLines = 51;  // removal lists, fonts, msi, executables
inline constexpr std::size_t kEditorDependencyPairs = 101;
inline constexpr std::size_t kEditorPathListLines = 100001;  // files.cfg, folders.cfg

// Entries the installer keeps.
inline constexpr std::size_t kInstallerPageTextLines = 16;  // intro.cfg, tips.cfg
inline constexpr std::size_t kInstallerLicenseLines = 51;
inline constexpr std::size_t kInstallerFontLines = 101;
inline constexpr std::size_t kInstallerDependencyPairs = 101;
inline constexpr std::size_t kInstallerPathListLines = 32747;  // files.cfg, folders.cfg
inline constexpr std::size_t kInstallerExecutables = 5;
inline constexpr std::size_t kInstallerMsiNames = 51;

// The project file "<appName>.qmproj": four lines; readers take only the first.
std::string formatProjectFile(std::string_view appName);
std::optional<std::string> readProjectAppName(std::string_view bytes);

// How a list without items is written.
enum class EmptyList {
  noBytes,  // an empty file
  marker,   // the single line "<>" (registry locations, application-data locations)
};

// One item per line; a CR or LF inside an item is dropped.
std::string formatList(const std::vector<std::string>& items, EmptyList empty);

// "dependencies.cfg": two lines per item, the file name and a printed number
// (1 = install into the 32-bit system folder). Both lines are kept as text,
// because the front end selects on any non-zero value and the installer on 1.
inline constexpr std::string_view kDependenciesFile = "dependencies.cfg";

struct Dependency {
  std::string dependencyFile;
  std::string systemDependency;
};

Dependency makeDependency(std::string_view dependencyFile, bool systemDependency);
std::string formatDependencies(const std::vector<Dependency>& dependencies);

struct [[nodiscard]] DependenciesRead {
  std::vector<Dependency> dependencies;
  std::size_t cut = 0;  // pairs beyond the limit, not kept
};

// Pairs in file order, at most maxPairs; a last pair without its flag line has
// an empty flag.
DependenciesRead readDependencies(std::string_view bytes, std::size_t maxPairs);

// A text: every line break (CR LF, CR or LF) becomes a line end of the file and
// the whole is followed by CR LF, so an empty text is one empty line.
std::string formatTextFile(std::string_view text);

// Readers join the lines with CR LF: the front end between lines only, the
// installer and the uninstaller after every line.
std::string joinEditorText(const std::vector<std::string>& lines);
std::string joinInstallerText(const std::vector<std::string>& lines);

}  // namespace core
