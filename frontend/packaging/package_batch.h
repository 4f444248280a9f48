// The two batch files that drive the archiver: "packager2.bat" packs the setup
// files, "packager.bat" the application's folders. Pure text, so the lines are
// checked exactly.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/services/path.h"

namespace frontend {

enum class ArchiverRoute { winrar, sevenZip };

// Every value but "winrar" takes the 7-Zip route.
ArchiverRoute routeOf(const std::string& archiverKind);

// What a build set aside from the project folder in a folder of its own (a console build for
// another version saves there, leaving the project as it was): the root entries held only there
// are packed from there, and a folder of the project with files aside below it is packed from
// the project and then from there, so the files set aside win.
struct SetAside {
  core::Path folder;
  std::vector<std::string> entries;
  std::vector<std::string> mergedFolders;
};

struct BatchInputs {
  ArchiverRoute route = ArchiverRoute::sevenZip;
  core::Path projectFolder;
  core::Path workspaceFolder;                  // of the batch files
  std::optional<core::Path> programsFolder{};  // of the staged installer and uninstaller; none: the project folder
  core::Path archiverFolder;                   // of rar.exe or 7z.exe
  std::string filesloc;                        // "\files"
  int compressionLevel = 5;                    // WinRAR's level for the folders
  std::optional<int> sevenZipLevel{};          // 7-Zip's level for both archives; none: 7-Zip's own
  bool hasFonts = false;
  std::string integrityListName;
  std::string anyFileName;
  std::string fullLicenseTarget;
  std::optional<SetAside> setAside{};  // none: everything is packed from the project folder
};

// Written by the batch files when an archiver fails outright (a missing file is
// only a warning); its presence after a run fails the build. Each failure adds a line: the
// number of the archiver line that failed (its place in BatchFile::archived) and its exit code.
inline constexpr char kFailureMarker[] = "packager.failed";

// A batch file's text, and what each of its archiver lines packs (the lock: the archive it
// locks), in the order the failure marker numbers them.
struct BatchFile {
  std::string text;
  std::vector<std::string> archived;
};

// A path as a batch file must carry it: "%" doubled, so the command
// interpreter does not read it as a variable.
std::string batchPath(const std::string& path);

// What "{file}" stands for in an author's sign command: the quoted full path of the file to sign.
inline constexpr char kSignedFile[] = "{file}";

// The batch file that runs an author's sign command on one file: the command as written, as a line of
// a batch file (so "%NAME%" is the environment's), with each "{file}" the file's path quoted and its
// "%" doubled, so no letter of the path changes what the command does; the batch ends with the
// command's exit code.
std::string signBatch(const std::string& command, const core::Path& file);

// The whole file, every line ended by CR LF; nothing when a name it packs (the files folder, the
// integrity list, the any-file, the full license) would leave the project folder.
std::optional<BatchFile> packagerBatch(const BatchInputs& in);
std::optional<BatchFile> packager2Batch(const BatchInputs& in);

}  // namespace frontend
