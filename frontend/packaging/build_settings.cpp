/*
 * Turns the run's values into one BuildSettings, passing along only the folder of the archiver its
 * route selects.
 */
#include "frontend/packaging/build_settings.h"

namespace frontend {

BuildSettings buildSettingsOf(const FrontEndValues& values, const std::string& filesloc) {
  const ArchiverRoute route = routeOf(values.archiverKind);
  return {.route = route,
          .frontEndFolder = values.frontEndFolder,
          .workspaceFolder = values.workspaceFolder,
          .archiverFolder = route == ArchiverRoute::winrar ? values.winrarFolder : values.sevenZipFolder,
          .filesloc = filesloc,
          .compressionLevel = values.compressionLevel};
}

}  // namespace frontend
