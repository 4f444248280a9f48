/*
 * Adapts the installer's inputs to the core path services. The default path takes its install
 * target from the settings, and a pack location gets the install folder as text, empty when none
 * is chosen. The nesting check walks other applications' registered folders in their order and
 * returns the first that clashes.
 */
#include "installer/install_location.h"

#include "core/formats/package_entries.h"
#include "core/services/install_location.h"

namespace installer {

std::string default_install_path(std::string_view defaultLocation, const core::InstallerSettings& settings,
                                 const core::FolderLookup& folders, const core::FileSystem& files) {
  return core::defaultInstallPath(defaultLocation, core::installTargetOf(settings), folders, files);
}

std::optional<core::Path> resolve_pack_location(std::string_view packageLocation,
                                                const std::optional<core::Path>& installFolder,
                                                const core::FolderLookup& folders) {
  // The resolved text becomes a Path only where Path::from accepts it; otherwise the result is
  // nothing.
  return core::Path::from(core::packLocationPath(packageLocation, installFolder ? installFolder->text() : "", folders));
}

std::optional<std::string> otherInstallNestedWith(const core::Path& path,
                                                  const std::vector<std::string>& otherInstallFolders,
                                                  const core::FolderGuard& guard) {
  for (const std::string& folder : otherInstallFolders) {
    const auto other = core::Path::from(folder);
    // A registered text that is no path is skipped, as are roots and protected places, and the
    // search goes on.
    if (!other || other->isRoot() || guard.isProtectedPlace(*other)) continue;
    // As written too: the guard judges local disks only, and a mapped drive nests all the same.
    if (guard.within(path, *other) || guard.within(*other, path) || path.isWithin(*other) || other->isWithin(path))
      return folder;
  }
  return std::nullopt;
}

}  // namespace installer
