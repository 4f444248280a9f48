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

namespace core {

// The pieces of a path or registry path between its backslashes, empty ones included.
std::vector<std::string_view> backslashSeparated(std::string_view text);

// The drive ("c:") and the names below it, lower-cased; nothing when the path is not a plain
// absolute drive path: relative, UNC or a device path, a "." or ".." component, an empty
// component, a name that Windows would change (trailing dot or blank) or a wildcard.
std::optional<std::vector<std::string>> plainPathComponents(const std::string& path);

// True when path is folder or lies inside it, both plain drive paths compared name by name,
// letter case aside.
bool liesWithin(const std::string& path, const std::string& folder);

// The one written form of a drive path, as Windows opens it: "/" read as "\", no separator
// doubled and none trailing but a drive root's ("C:\"), "." and ".." resolved (never above the
// drive), the trailing dots and blanks that Windows trims from a name removed. A path is put in
// it where it enters, so what is joined, recorded and compared is written alike. Nothing for a
// path without a drive, a name of dots and blanks only, or a character Windows forbids: the
// caller refuses it.
std::optional<std::string> windowsNormalPath(std::string_view path);

// The path in its one written form, or as written when it has none: the guard refuses every path
// without one, so what is compared and removed through the guard may be taken either way.
std::string normalOrAsWritten(std::string_view path);

// The folders a guard keeps, each with or without what lies inside it. Every folder above one
// of them is kept too.
struct ProtectedFolders {
  std::vector<std::string> systemTrees{};  // the Windows folder: nothing inside goes
  std::vector<std::string> userTrees{};    // known folders: only a recorded file or shortcut inside goes
  std::vector<std::string> folders{};      // the folder itself: what lies inside may go
  // Other applications' registered install folders: nothing inside one goes, but a folder around
  // one may lose the rest of what it holds. One that is a root or a protected place is no
  // application's own and is passed over.
  std::vector<std::string> otherInstallFolders = {};
  // This application's own folders inside a system tree (its install folder below the themes
  // folder): ordinary places, with what they hold.
  std::vector<std::string> ownFolders = {};
};

class FolderGuard {
 public:
  // The local volume form of a path (links of the folders above it followed, short names
  // made long), or nothing when it is not on a local disk: a network share, a device, a
  // mapped or substituted network drive.
  using Resolve = std::function<std::optional<std::string>(const std::string&)>;

  explicit FolderGuard(const ProtectedFolders& protectedFolders, Resolve resolve = {});

  // A whole folder with everything in it: outside every tree, neither a protected folder nor
  // above one, and not a root.
  bool allows(const std::string& path) const;
  // As allows, and strictly below root: application-data and pack folders never take their
  // special folder with them.
  bool allowsBelow(const std::string& path, const std::string& root) const;
  // One file, shortcut or empty folder that the record names by its exact path: it may lie in
  // a user's known folder, never in the Windows folder, and is no protected folder itself.
  bool allowsRecorded(const std::string& path) const;
  // As allowsRecorded, and strictly below folder.
  bool allowsRecordedBelow(const std::string& path, const std::string& folder) const;
  // A place no installation may take: a root, anything inside the Windows folder, a protected
  // or known folder itself or a folder above one. A path that is not on a local disk is not
  // judged here.
  bool isProtectedPlace(const std::string& path) const;
  // As isProtectedPlace, but what lies inside the Windows folder counts as an ordinary place.
  bool isProtectedFolderOrAbove(const std::string& path) const;
  // True when path is folder or lies inside it, both in their local forms.
  bool within(const std::string& path, const std::string& folder) const;
  // The other application's install folder that path is or lies inside, as registered; nothing
  // when it lies in none.
  std::optional<std::string> otherInstallFolderHolding(const std::string& path) const;
  // The other applications' install folders that are folder or lie inside it, as registered.
  std::vector<std::string> otherInstallFoldersIn(const std::string& folder) const;

 private:
  using Components = std::vector<std::string>;
  std::optional<Components> components(const std::string& path) const;
  bool keepsOrHolds(const Components& parts) const;
  bool isProtected(const Components& parts) const;
  bool wholeFolderMayGo(const Components& parts) const;
  bool recordedItemMayGo(const Components& parts) const;
  bool insideSystemTree(const Components& parts) const;
  bool below(const Components& parts, const std::string& root) const;

  std::vector<Components> systemTrees_;
  std::vector<Components> userTrees_;
  std::vector<Components> folders_;
  std::vector<Components> ownFolders_;
  // Resolved once: a removal asks about each of its files.
  std::vector<std::pair<std::string, Components>> otherInstallFolders_;
  Resolve resolve_;
};

}  // namespace core
