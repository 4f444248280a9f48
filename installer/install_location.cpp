#include "installer/install_location.h"

#include "core/formats/numbers.h"
#include "core/services/install_location.h"

namespace installer {

std::string default_install_path(std::string_view defaultLocation, const core::InstallerSettings& settings,
                                 const core::FolderLookup& folders, const core::FileSystem& files) {
  const core::InstallTarget target{.appName = settings.appName,
                                   .publisherName = settings.publisherName,
                                   .publisherFolder = core::isOn(settings.createPublisherFolder),
                                   .app32bit = core::numericValue(settings.app32bit),
                                   .app64bit = core::numericValue(settings.app64bit)};
  return core::defaultInstallPath(defaultLocation, target, folders, files);
}

std::string resolve_pack_location(std::string_view packageLocation, const std::string& installFolder,
                                  const core::FolderLookup& folders) {
  return core::packLocationPath(packageLocation, installFolder, folders);
}

}  // namespace installer
