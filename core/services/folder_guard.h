// The one table of folders the system and the users cannot do without: every deletion of the
// uninstaller passes it, and the installer places nothing in a root or one of those folders.
// Paths are judged in their local volume form.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/services/path.h"

namespace core {

// The folders a guard keeps, each with or without what lies inside it. Every folder above one
// of them is kept too.
struct ProtectedFolders {
  std::vector<std::string> systemTrees{};  // the Windows folder: nothing inside goes
  std::vector<std::string> userTrees{};    // known folders: only a recorded file or shortcut inside goes
  std::vector<std::string> folders{};      // the folder itself: what lies inside may go
  // Other applications' registered install folders, as registered: nothing inside one goes, but a
  // folder around one may lose the rest of what it holds. One that is a root or a protected place
  // is no application's own and is passed over; so is one on a drive that is no local disk. An
  // administrative share ("\\host\C$\apps") is read as the local path it names; one the guard
  // cannot judge (another share, a text that is no path) keeps every folder from going whole.
  std::vector<std::string> otherInstallFolders = {};
  // The registration that names each of otherInstallFolders, by its place; none where not known.
  std::vector<std::string> otherInstallRegistrations = {};
  // Other applications' registrations that name a place the guard cannot tell: kept as folders
  // it cannot judge.
  std::vector<std::string> unplacedOtherInstalls = {};
  // This application's own folders inside a system tree (its install folder below the themes
  // folder): ordinary places, with what they hold.
  std::vector<std::string> ownFolders = {};
};

class FolderGuard {
 public:
  // The local volume form of a path (links of the folders above it followed, short names
  // made long), or nothing when it is not on a local disk: a network share, a device, a
  // mapped or substituted network drive.
  using Resolve = std::function<std::optional<Path>(const Path&)>;

  explicit FolderGuard(const ProtectedFolders& protectedFolders, Resolve resolve = {});

  // A whole folder with everything in it: outside every tree, neither a protected folder nor
  // above one, and not a root.
  bool allows(const Path& path) const;
  // As allows, and strictly below root: application-data and pack folders never take their
  // special folder with them.
  bool allowsBelow(const Path& path, const Path& root) const;
  // One file, shortcut or empty folder that the record names by its exact path: it may lie in
  // a user's known folder, never in the Windows folder, and is no protected folder itself.
  bool allowsRecorded(const Path& path) const;
  // As allowsRecorded, and strictly below folder.
  bool allowsRecordedBelow(const Path& path, const Path& folder) const;
  // A place no installation may take: a root, anything inside the Windows folder, a protected
  // or known folder itself or a folder above one. A path that is not on a local disk is not
  // judged here.
  bool isProtectedPlace(const Path& path) const;
  // As isProtectedPlace, but what lies inside the Windows folder counts as an ordinary place.
  bool isProtectedFolderOrAbove(const Path& path) const;
  // True when path is folder or lies inside it, both in their local forms.
  bool within(const Path& path, const Path& folder) const;
  // The other application's install folder that path is or lies inside, as registered (the text
  // told to the user); nothing when it lies in none.
  std::optional<std::string> otherInstallFolderHolding(const Path& path) const;
  // The registration that named a folder otherInstallFolderHolding gave; empty where not known.
  std::string registrationOf(const std::string& registeredFolder) const;
  // The same for a folder otherInstallFoldersIn gave.
  std::string registrationOf(const Path& localFolder) const;
  // The other applications' install folders that are folder or lie inside it, in their local form.
  std::vector<Path> otherInstallFoldersIn(const Path& folder) const;
  // The registered install folders and registrations the guard could not judge, as registered:
  // while there is one, no folder goes whole, as any could hold it.
  const std::vector<std::string>& unjudgedOtherInstalls() const { return unjudgedOtherInstalls_; }

 private:
  std::optional<Path> local(const Path& path) const;
  std::optional<Path> localOfRegistered(const std::string& registered, bool& judged) const;
  bool keepsOrHolds(const Path& path) const;
  bool isProtected(const Path& path) const;
  bool wholeFolderMayGo(const Path& path) const;
  bool recordedItemMayGo(const Path& path) const;
  bool insideSystemTree(const Path& path) const;
  bool below(const Path& path, const Path& root) const;

  std::vector<Path> systemTrees_;
  std::vector<Path> userTrees_;
  std::vector<Path> folders_;
  std::vector<Path> ownFolders_;
  // Resolved once: a removal asks about each of its files.
  struct OtherInstall {
    std::string registered;
    Path path;
    std::string registration;
  };
  std::vector<OtherInstall> otherInstallFolders_;
  std::vector<std::string> unjudgedOtherInstalls_;
  Resolve resolve_;
};

}  // namespace core
