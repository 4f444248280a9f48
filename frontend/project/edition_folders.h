// Editions and versions of a project: further sets of its settings files kept
// in subfolders of the project folder. The choice of folder, the copy into one
// and the clearing of one; portable, with every effect behind the ports below.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/file_system.h"
#include "core/services/path.h"

namespace frontend {

// An edition argument that stands for the base project, and a version argument
// that stands for no version; both compared exactly.
inline constexpr const char* kNoEditions = "No editions";
inline constexpr const char* kNoVersions = "No versions";

// The project folder named after the application, under the workspace; nothing when the name
// would leave the workspace's "myinstallers".
std::optional<core::Path> editionsBaseFolder(const core::Path& workspace, const std::string& appName);

// The listing of folders the clearing needs beyond the file system.
class EditionFolderSystem {
 public:
  virtual ~EditionFolderSystem() = default;
  // Names of the plain files directly inside a folder.
  virtual std::vector<std::string> filesIn(const core::Path& folder) = 0;
  // Names of the files and folders directly inside a folder.
  virtual std::vector<std::string> entriesOf(const core::Path& folder) = 0;
};

// The folder an edition switch opens, or nothing when there is none to open (an edition or
// version name that would leave its folder names none).
std::optional<core::Path> editionFolderToOpen(const core::Path& baseFolder, const std::string& edition,
                                              const std::string& version, const core::FileSystem& files);

// The project's values the copier reads.
struct EditionCopyFields {
  std::string appName{};             // the settings' appName
  std::string fullLicenseTarget{};   // the settings' fullLicenseTarget: a file name, or a web address
  std::string resumedLicenseText{};  // the text of "slicense.txt"
  std::string anyFileName{};         // the settings' anyFileName
};

// The project files, in copy order, that go into an edition or version folder.
std::vector<std::string> editionFilesToCopy(const EditionCopyFields& fields, const core::Path& baseFolder,
                                            const core::FileSystem& files);

// What a copy could not do: nothing when every file and folder is in place.
struct [[nodiscard]] EditionCopyResult {
  bool destinationMissing = false;
  std::vector<std::string> refusedNames{};  // names that leave the project folder
  std::vector<std::string> notCopied{};     // missing in the project, or failing to copy
  bool complete() const { return !destinationMissing && refusedNames.empty() && notCopied.empty(); }
};

// The folder subPath names below the base folder (subPath begins with a backslash); nothing when
// it would leave the base folder.
std::optional<core::Path> editionSubFolder(const core::Path& baseFolder, std::string_view subPath);

// Copies the settings files from the base folder into the destination folder and gives it the
// project's subfolders.
EditionCopyResult copyEditionFiles(const EditionCopyFields& fields, const core::Path& baseFolder,
                                   const core::Path& destination, core::FileSystem& files);

// Clears an edition's folder: the files of its subfolders, its folders named
// after the entries beginning with "v" of projectFolder\versions\listedVersion,
// its now empty subfolders and its own files. Failures are skipped; folders
// that are not empty stay, and so does the folder itself.
void clearEditionFolder(const core::Path& editionFolder, const core::Path& projectFolder,
                        const std::string& listedVersion, core::FileSystem& files, EditionFolderSystem& folders);

}  // namespace frontend
