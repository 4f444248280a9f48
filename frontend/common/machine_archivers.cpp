#include "frontend/common/machine_archivers.h"

#include <string>

#include "core/services/file_checks.h"
#include "core/services/path.h"
#include "core/services/registry.h"

namespace frontend {
namespace {

constexpr const char* kAppPaths = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

}  // namespace

ArchiverPresence machineArchivers(const FrontEndValues& values) {
  const std::optional<core::Path> frontEnd = values.frontEndFolder;
  const std::optional<core::Path>& winrar = values.winrarFolder;
  const std::optional<core::Path>& sevenZip = values.sevenZipFolder;
  return {.ownSevenZip = frontEnd && core::FileExists(*frontEnd / "7z" / "7z.exe"),
          .winrar = core::RegistryKeyExists(std::string(kAppPaths) + "WinRAR.exe") && winrar &&
                    core::FileExists(*winrar / "rar.exe"),
          .sevenZip = core::RegistryKeyExists(std::string(kAppPaths) + "7zFM.exe") && sevenZip &&
                      core::FileExists(*sevenZip / "7z.exe")};
}

}  // namespace frontend
