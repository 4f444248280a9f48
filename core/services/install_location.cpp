#include "core/services/install_location.h"

#include "core/services/file_names.h"
#include "core/services/folder_text.h"
#include "core/services/path.h"

namespace core {
namespace {

constexpr std::size_t kPackPathCut = 260;
constexpr std::size_t kDefaultPathCut = 999;

// The text from the 1-based position `from` on, at most `count` characters.
std::string mid(std::string_view text, std::size_t from, std::size_t count = std::string_view::npos) {
  if (from > text.size()) return {};
  return std::string(text.substr(from - 1, count));
}

std::string left(const std::string& text, std::size_t count) { return text.substr(0, count); }

// Named as Windows makes the folders, so the path the installer records and registers is the
// one on disk ("Acme, Inc." makes "Acme, Inc").
std::string appFolder(const InstallTarget& target) {
  std::string folder;
  // not a path join: `.append("\\")` a relative entry of two names, which inFolder joins below its folder
  if (target.publisherFolder) folder.append(folderNameOf(target.publisherName)).append("\\");
  return folder.append(folderNameOf(target.appName));
}

// An entry of names Windows makes as they are, below a folder of the machine: a folder this
// machine lacks leaves the entry alone, relative, which the install folder rule refuses; an empty
// entry leaves the folder with its closing separator, as the path preview shows it.
std::string inFolder(const std::string& folder, const std::string& entry) {
  return folder.empty() ? entry : closedFolderText(folder) + entry;
}

// The system drive's root with its backslash, taken from the 32-bit system folder. Text, as the
// special folders below: a location's rest is added to it as written and cut where the rules cut
// it, and only the whole is made a path (or refused) by the install folder rule.
std::string systemRoot(const FolderLookup& folders) { return left(folders.specialFolder(FolderRole::systemX86), 3); }

}  // namespace

// No token is the beginning of another, so the order of the table decides nothing.
const RootToken* rootTokenOf(std::string_view location) {
  for (const RootToken& token : kRootTokens)
    if (location.starts_with(token.text)) return &token;
  return nullptr;
}

std::optional<Path> sharedDataFolderIn(const std::optional<Path>& commonAppData) {
  return commonAppData ? std::optional(*commonAppData / "Velmora") : std::nullopt;
}

// A Windows folder this machine does not name has no sysWOW64 to look for.
bool isWindows64(const FolderLookup& folders, const FileSystem& files) {
  const auto windows = folders.specialFolderPath(FolderRole::windows);
  return windows && files.folderExists(*windows / "sysWOW64");
}

std::string defaultInstallPath(std::string_view defaultLocation, const InstallTarget& target,
                               const FolderLookup& folders, const FileSystem& files) {
  if (defaultLocation == "<>") {
    const bool only32 = target.app32bit == 1 && target.app64bit == 0;
    const bool only64 = target.app32bit == 0 && target.app64bit == 1;
    const bool both = target.app32bit == 1 && target.app64bit == 1;
    if (only64 || (both && isWindows64(folders, files))) {
      // No system drive, or names that would not stay below the folder: no default to offer.
      const auto root = Path::from(systemRoot(folders));
      const auto folder = root ? (*root / "Program Files").join(appFolder(target)) : std::nullopt;
      return folder ? folder->text() : std::string();
    }
    if (only32 || both) return inFolder(folders.specialFolder(FolderRole::programFilesX86), appFolder(target));
    return {};
  }
  // A default location beginning with "Program Files\" is taken as that folder,
  // as for a pack: as a full path it would name a folder nobody meant.
  if (const RootToken* token = rootTokenOf(defaultLocation))
    return inFolder(folders.specialFolder(token->role), appFolder(target));
  return systemRoot(folders) + mid(defaultLocation, 4, kDefaultPathCut);
}

std::string packLocationPath(std::string_view packageLocation, const std::string& installFolder,
                             const FolderLookup& folders) {
  if (packageLocation.starts_with("<>")) return closedFolderText(installFolder) + mid(packageLocation, 4);
  if (const RootToken* token = rootTokenOf(packageLocation)) {
    if (packageLocation.size() == token->text.size()) return {};
    return folders.specialFolder(token->role) + mid(packageLocation, token->text.size() + 1, kPackPathCut);
  }
  return systemRoot(folders) + mid(packageLocation, 4, kPackPathCut);
}

}  // namespace core
