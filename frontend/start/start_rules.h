// The start screen's decisions, free of the platform: which project names may
// become a folder, which list position to select, and the batch files that
// copy a new project's files and delete a project.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/path.h"

namespace frontend {

inline constexpr std::string_view kNamePlaceholder = "Application name";
inline constexpr std::string_view kAuthorPlaceholder = "Author/Publisher name";
inline constexpr std::string_view kSourcePlaceholder = "browse for the path with the application files (optional)";
inline constexpr std::string_view kProjectExists = "A project with this name already exists!";

enum class NameVerdict {
  none,      // empty or the placeholder: nothing typed yet
  refused,   // cannot be a folder name inside "myinstallers", or cannot pass through a batch file
  existing,  // an entry of that name is already in "myinstallers"
  valid,
};

// The name's verdict; entryExists tells whether "myinstallers" holds an entry of that name.
NameVerdict checkProjectName(std::string_view name, bool entryExists);
// Why the name cannot be one folder directly inside "myinstallers" and be
// written into a batch file that the command interpreter reads unchanged, in
// words that fit the status line; empty when it can.
std::string nameRefusal(std::string_view name);
// What the status line says of the name: why it is refused, that it exists,
// or nothing.
std::string nameVerdictText(std::string_view name, bool entryExists);

// The entries of the project list: the folder listing without "." and "..".
std::vector<std::string> projectEntries(const std::vector<std::string>& listed);

// The position to select for a stored lastproject: none when outside the list.
std::optional<int> positionToSelect(int lastproject, int entryCount);

// A path as a quoted batch-file argument: "%" doubled, since the command
// interpreter expands it even inside quotes.
std::string batchArgument(std::string_view path);

// Left in the workspace by "copyfiles.bat" when xcopy failed (its 1, no files
// found, is no failure: an empty source folder gives it).
inline constexpr core::FixedName kCopyFailureMarker{"copyfiles.failed"};

// What the author is told when the copy into a new project failed.
std::string copyFailedMessage(std::string_view source);

// The folder of the project entry inside the workspace's "myinstallers"; nothing when the entry
// would not be one folder there.
std::optional<core::Path> projectFolderIn(const core::Path& workspace, std::string_view entry);

// The lines of "copyfiles.bat": copies the source folder into the project's "files" with the xcopy
// of the system folder.
std::string copyFilesBatch(const core::Path& systemFolder, const core::Path& workspace, const core::Path& project,
                           const core::Path& source);
// The lines of "deleteproject.bat": deletes the project folder.
std::string deleteProjectBatch(const core::Path& workspace, const core::Path& project);

}  // namespace frontend
