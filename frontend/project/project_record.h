// A project as the front end edits it: the settings record, the lists and the
// texts kept in files of their own (by file name), and the dependencies.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/package_lists.h"
#include "core/formats/project_files.h"
#include "core/formats/settings_file.h"
#include "core/services/file_system.h"
#include "core/services/path.h"

namespace frontend {

// The lists the front end keeps, in their table's order; the others a save writes empty.
const std::vector<const core::PackageList*>& keptLists();
// The text files, each held whole by one box of the main window.
const std::vector<std::string_view>& textFiles();

using FileLines = std::map<std::string, std::vector<std::string>, std::less<>>;
using FileTexts = std::map<std::string, std::string, std::less<>>;

struct ProjectRecord {
  std::optional<core::Path> projectFolder{};  // nothing while no project is open
  core::ProjectSettings settings{};
  FileLines lists{};  // by list file
  FileTexts texts{};  // by text file
  std::vector<core::Dependency> dependencies{};
  bool withLicense = false;          // the licence box is ticked
  bool mainExecutableGiven = false;  // the main-executable switch is on
};

// A list's bytes as a save writes them.
std::string listFileBytes(const ProjectRecord& project, const core::PackageList& list);

// What taking the main executable away takes with it: the shortcut and
// start-up offers, which all start it.
void dropMainExecutable(ProjectRecord& project);

// The settings as a save writes them: an any-file the project folder does not hold is dropped.
core::ProjectSettings savedSettings(const ProjectRecord& project, const core::FileSystem& files);

}  // namespace frontend
