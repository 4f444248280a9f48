#include "core/services/folder_guard.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

namespace core {
namespace {

// An administrative share names a drive's root on its host; read as this machine's, it keeps the
// local folder it could name. "\\host\C$\apps" gives "C:\apps".
std::optional<Path> adminShareAsLocal(const Path& share) {
  const std::string_view name = share.shareName();
  if (name.size() != 2 || name[1] != '$') return std::nullopt;
  std::optional<Path> local = Path::driveRoot(name[0]);
  for (const std::string_view below : share.names())
    if (local) local = local->join(below);
  return local;
}

// Installers write their location in quotes now and then; the quotes are no part of the path.
std::string_view unquoted(std::string_view text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  return text;
}

}  // namespace

FolderGuard::FolderGuard(const ProtectedFolders& protectedFolders, Resolve resolve) : resolve_(std::move(resolve)) {
  // Many folders are named twice (a known folder by its number and by its place in the profile);
  // each is resolved once.
  std::set<std::string> seen;
  const auto add = [&](const std::vector<std::string>& from, std::vector<Path>& to) {
    for (const std::string& folder : from) {
      const auto path = Path::from(folder);
      if (!path || !seen.insert(path->key()).second) continue;
      if (auto resolved = local(*path)) to.push_back(std::move(*resolved));
    }
  };
  add(protectedFolders.systemTrees, systemTrees_);
  add(protectedFolders.userTrees, userTrees_);
  add(protectedFolders.folders, folders_);
  add(protectedFolders.ownFolders, ownFolders_);
  const auto& registrations = protectedFolders.otherInstallRegistrations;
  for (std::size_t i = 0; i < protectedFolders.otherInstallFolders.size(); ++i) {
    const std::string& folder = protectedFolders.otherInstallFolders[i];
    bool judged = true;
    auto path = localOfRegistered(folder, judged);
    if (!judged) {
      unjudgedOtherInstalls_.push_back(folder);
    } else if (path && !isProtected(*path)) {
      otherInstallFolders_.push_back({folder, std::move(*path), i < registrations.size() ? registrations[i] : ""});
    }
  }
  unjudgedOtherInstalls_.insert(unjudgedOtherInstalls_.end(), protectedFolders.unplacedOtherInstalls.begin(),
                                protectedFolders.unplacedOtherInstalls.end());
}

// The text is judged before it is resolved, so a share or device path is never opened.
std::optional<Path> FolderGuard::local(const Path& path) const {
  if (path.isShare()) return std::nullopt;
  if (!resolve_) return path;
  const auto local = resolve_(path);
  return local && !local->isShare() ? local : std::nullopt;
}

// A registered folder in its local form; nothing, and judged, when it lies on no local disk.
// Judged false when the guard cannot tell where it lies: then it may lie anywhere.
std::optional<Path> FolderGuard::localOfRegistered(const std::string& registered, bool& judged) const {
  auto path = Path::from(unquoted(registered));
  if (path && path->isShare()) path = adminShareAsLocal(*path);
  judged = path.has_value();
  return path ? local(*path) : std::nullopt;
}

bool FolderGuard::keepsOrHolds(const Path& path) const {
  for (const auto* list : {&systemTrees_, &userTrees_, &folders_}) {
    if (std::any_of(list->begin(), list->end(), [&](const Path& folder) { return folder.isWithin(path); })) {
      return true;
    }
  }
  return false;
}

bool FolderGuard::below(const Path& path, const Path& root) const {
  const auto rootPath = local(root);
  return rootPath && path.isBelow(*rootPath);
}

bool FolderGuard::wholeFolderMayGo(const Path& path) const {
  if (path.isRoot() || keepsOrHolds(path) || insideSystemTree(path)) return false;
  return std::none_of(userTrees_.begin(), userTrees_.end(), [&](const Path& tree) { return path.isWithin(tree); });
}

bool FolderGuard::recordedItemMayGo(const Path& path) const {
  return !path.isRoot() && !keepsOrHolds(path) && !insideSystemTree(path);
}

bool FolderGuard::insideSystemTree(const Path& path) const {
  if (std::any_of(ownFolders_.begin(), ownFolders_.end(), [&](const Path& own) { return path.isWithin(own); }))
    return false;
  return std::any_of(systemTrees_.begin(), systemTrees_.end(), [&](const Path& tree) { return path.isWithin(tree); });
}

bool FolderGuard::allows(const Path& path) const {
  const auto local = this->local(path);
  return local && wholeFolderMayGo(*local);
}

bool FolderGuard::allowsBelow(const Path& path, const Path& root) const {
  const auto local = this->local(path);
  return local && below(*local, root) && wholeFolderMayGo(*local);
}

bool FolderGuard::allowsRecorded(const Path& path) const {
  const auto local = this->local(path);
  return local && recordedItemMayGo(*local);
}

bool FolderGuard::allowsRecordedBelow(const Path& path, const Path& folder) const {
  const auto local = this->local(path);
  return local && below(*local, folder) && recordedItemMayGo(*local);
}

bool FolderGuard::isProtected(const Path& path) const {
  return path.isRoot() || keepsOrHolds(path) || insideSystemTree(path);
}

// Resolved once: each resolution opens the path and the folders above it.
bool FolderGuard::isProtectedPlace(const Path& path) const {
  const auto local = this->local(path);
  return local && isProtected(*local);
}

bool FolderGuard::isProtectedFolderOrAbove(const Path& path) const {
  const auto local = this->local(path);
  return local && (local->isRoot() || keepsOrHolds(*local));
}

bool FolderGuard::within(const Path& path, const Path& folder) const {
  const auto local = this->local(path);
  const auto folderLocal = this->local(folder);
  return local && folderLocal && local->isWithin(*folderLocal);
}

std::optional<std::string> FolderGuard::otherInstallFolderHolding(const Path& path) const {
  if (otherInstallFolders_.empty()) return std::nullopt;
  const auto local = this->local(path);
  if (!local) return std::nullopt;
  for (const OtherInstall& other : otherInstallFolders_) {
    if (local->isWithin(other.path)) return other.registered;
  }
  return std::nullopt;
}

std::string FolderGuard::registrationOf(const std::string& registeredFolder) const {
  for (const OtherInstall& other : otherInstallFolders_)
    if (other.registered == registeredFolder) return other.registration;
  return {};
}

std::string FolderGuard::registrationOf(const Path& localFolder) const {
  for (const OtherInstall& other : otherInstallFolders_)
    if (other.path == localFolder) return other.registration;
  return {};
}

std::vector<Path> FolderGuard::otherInstallFoldersIn(const Path& folder) const {
  std::vector<Path> inside;
  if (otherInstallFolders_.empty()) return inside;
  const auto local = this->local(folder);
  if (!local) return inside;
  for (const OtherInstall& other : otherInstallFolders_) {
    if (other.path.isWithin(*local)) inside.push_back(other.path);
  }
  return inside;
}

}  // namespace core
