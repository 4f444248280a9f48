// The installer's reading rule for its dependencies, the limits of the lists the installation
// engine works through (read by core/formats/package_lists.h), and the product code an MSI log names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/package_lists.h"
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

// Pairs of lines: file name, then its system flag (1 = system folder). A last
// name without its flag line counts as an install-folder dependency.
core::ListRead<Dependency> readDependencies(std::string_view bytes);

// The product code of the last "Property(S): ProductCode = " line of an MSI log,
// at most 265 characters; empty when the log names none. UTF-16 logs are read too.
std::string productCodeFromLog(std::string_view logBytes);

}  // namespace installer
