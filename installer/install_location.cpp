#include "installer/install_location.h"

#include "core/formats/package_entries.h"
#include "core/services/install_location.h"

namespace installer {

std::string default_install_path(std::string_view defaultLocation, const core::InstallerSettings& settings,
                                 const core::FolderLookup& folders, const core::FileSystem& files) {
  return core::defaultInstallPath(defaultLocation, core::installTargetOf(settings), folders, files);
}

std::string resolve_pack_location(std::string_view packageLocation, const std::string& installFolder,
                                  const core::FolderLookup& folders) {
  return core::packLocationPath(packageLocation, installFolder, folders);
}

std::optional<std::string> otherInstallNestedWith(std::string_view path,
                                                  const std::vector<std::string>& otherInstallFolders,
                                                  const core::FolderGuard& guard) {
  const auto normal = core::Path::from(path);
  if (!normal) return std::nullopt;
  for (const std::string& folder : otherInstallFolders) {
    const auto other = core::Path::from(folder);
    if (!other || other->isRoot() || guard.isProtectedPlace(*other)) continue;
    // As written too: the guard judges local disks only, and a mapped drive nests all the same.
    if (guard.within(*normal, *other) || guard.within(*other, *normal) || normal->isWithin(*other) ||
        other->isWithin(*normal))
      return folder;
  }
  return std::nullopt;
}

}  // namespace installer
