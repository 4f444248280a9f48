// The two batch files that drive the archiver: "packager2.bat" packs the setup
// files, "packager.bat" the application's folders. Pure text, so the lines are
// checked exactly.
#pragma once

#include <optional>
#include <string>

#include "core/services/path.h"

namespace frontend {

enum class ArchiverRoute { winrar, sevenZip };

// Every value but "winrar" takes the 7-Zip route.
ArchiverRoute routeOf(const std::string& archiverKind);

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
};

// Written by the batch files when an archiver fails outright (a missing file is
// only a warning); its presence after a run fails the build.
inline constexpr char kFailureMarker[] = "packager.failed";

// A path as a batch file must carry it: "%" doubled, so the command
// interpreter does not read it as a variable.
std::string batchPath(const std::string& path);

// The whole file, every line ended by CR LF; nothing when a name it packs (the files folder, the
// integrity list, the any-file, the full license) would leave the project folder.
std::optional<std::string> packagerBatch(const BatchInputs& in);
std::optional<std::string> packager2Batch(const BatchInputs& in);

}  // namespace frontend
