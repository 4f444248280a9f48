// A project as the front end edits it: the settings record, the lists and the
// texts kept in files of their own (by file name), and the dependencies.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/project_files.h"
#include "core/formats/settings_file.h"

namespace frontend {

// The list files and how each writes an empty list.
struct ListFile {
  std::string_view file;
  core::EmptyList empty;
};
const std::vector<ListFile>& listFiles();
// The text files, each held whole by one box of the main window.
const std::vector<std::string_view>& textFiles();
// "dependencies.cfg": the dependencies with their system ticks.
inline constexpr std::string_view kDependenciesFile = "dependencies.cfg";

using FileLines = std::map<std::string, std::vector<std::string>, std::less<>>;
using FileTexts = std::map<std::string, std::string, std::less<>>;

struct ProjectRecord {
  std::string projectFolder{};  // without a trailing backslash
  core::ProjectSettings settings{};
  FileLines lists{};  // by list file
  FileTexts texts{};  // by text file
  std::vector<core::Dependency> dependencies{};
  bool withLicense = false;          // the licence box is ticked
  bool mainExecutableGiven = false;  // the main-executable switch is on
};

}  // namespace frontend
