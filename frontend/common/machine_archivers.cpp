/*
 * Finds which archivers can build on this machine. The front end's own 7-Zip needs only its file.
 * WinRAR and 7-Zip each need a registry key, named by kMachineAppPathsPrefix plus the program's
 * name, and their file in the folder the values give.
 */
#include "frontend/common/machine_archivers.h"

#include <string>

#include "core/formats/registry_names.h"
#include "core/services/path.h"
#include "core/services/registry.h"

namespace frontend {
ArchiverPresence machineArchivers(const FrontEndValues& values, const core::FileSystem& files) {
  const std::optional<core::Path> frontEnd = values.frontEndFolder;
  const std::optional<core::Path>& winrar = values.winrarFolder;
  const std::optional<core::Path>& sevenZip = values.sevenZipFolder;
  // A folder value that is nothing makes its answer false without probing any file.
  return {.ownSevenZip = frontEnd && files.fileExists(*frontEnd / "7z" / "7z.exe"),
          .winrar = core::RegistryKeyExists(std::string(core::registry_names::kMachineAppPathsPrefix) + "WinRAR.exe") &&
                    winrar && files.fileExists(*winrar / "rar.exe"),
          .sevenZip = core::RegistryKeyExists(std::string(core::registry_names::kMachineAppPathsPrefix) + "7zFM.exe") &&
                      sevenZip && files.fileExists(*sevenZip / "7z.exe")};
}

}  // namespace frontend
