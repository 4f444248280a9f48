/*
 * Finds where an optional pack's folder lies and decides which packs are offered and which go.
 * ResolvePackFolder first picks a root: the install folder for "<>", a special folder for a root
 * token, or the root of the system folder for a full path. It then asks core::packLocationPath for
 * the folder, and mayRemovePackFolder lets a folder go only when it is resolved, lies below that
 * root and the guard allows it. ReadRemovablePacks and nextPackToRemove share one test: the
 * removal flag reads 1 and the folder exists. The rest formats the packs window's texts and
 * msiexec's arguments.
 */
#include "uninstaller/pack_removal.h"

#include <cctype>

#include "core/formats/numbers.h"
#include "core/formats/text_lines.h"
#include "core/services/install_location.h"

namespace uninstaller {
namespace {

// The most lines of the MSI file that are read for product codes.
constexpr std::size_t kMaxProductCodes = 51;

// Adapts the int-taking SpecialFolderLookup to core::FolderLookup by passing the role's enum value
// as the number. It keeps only a reference, so the lookup must outlive it.
class LookupBySpecialFolder : public core::FolderLookup {
 public:
  explicit LookupBySpecialFolder(const SpecialFolderLookup& specialFolder) : specialFolder_(specialFolder) {}
  std::optional<core::Path> specialFolderPath(core::FolderRole role) const override {
    return core::Path::from(specialFolder_(static_cast<int>(role)));
  }

 private:
  const SpecialFolderLookup& specialFolder_;
};

// "C:\x" counts, while "C:\" alone (size 3) does not.
bool isFullPath(std::string_view location) {
  return location.size() > 3 && std::isalpha(static_cast<unsigned char>(location[0])) && location[1] == ':' &&
         location[2] == '\\';
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
bool isProductCode(std::string_view text) {
  constexpr std::string_view kShape = "{########-####-####-####-############}";
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A '#' position takes any hex digit in either case; every other position must match the brace
    // or hyphen exactly.
    if (kShape[i] == '#' ? !isHexDigit(text[i]) : text[i] != kShape[i]) return false;
  }
  return true;
}

}  // namespace

PackFolder ResolvePackFolder(std::string_view packageLocation, const core::Path& installFolder,
                             const SpecialFolderLookup& specialFolder) {
  const LookupBySpecialFolder folders(specialFolder);
  std::optional<core::Path> root;
  // "<>" is tested before the root tokens, so a location starting with it always resolves below
  // the install folder.
  if (packageLocation.starts_with("<>")) {
    root = installFolder;
  } else if (const core::RootToken* token = core::rootTokenOf(packageLocation)) {
    root = folders.specialFolderPath(token->role);
  } else if (isFullPath(packageLocation)) {
    const auto system = folders.specialFolderPath(core::FolderRole::systemX86);
    // If the system folder can't be looked up, the root stays empty, and any folder found is then
    // refused below.
    if (system) root = system->root();
  } else {
    // Marked unresolved, so mayRemovePackFolder refuses it.
    return {{}, {}, true};
  }
  // The installer's own rule, so a pack is looked for where it was put; a location that names
  // its root itself ("<>\") names no pack folder: the application files removal takes it.
  const std::string located = core::packLocationPath(packageLocation, installFolder.text(), folders);
  // An empty result leaves no folder with the root kept, so nothing is removed for it.
  if (located.empty()) return {{}, root};
  const auto folder = core::Path::from(located);
  if (!folder || !root) return {{}, {}, true};
  // A location that resolves to its root itself names no pack folder.
  if (folder == root) return {{}, root};
  return {folder, root};
}

// Only a flag whose parsed value equals 1.0 marks a pack for removal.
bool packToRemove(const core::PackRecord& pack) { return core::parseNumber(pack.packageRemoveByDefault) == 1.0; }

RemovablePacks ReadRemovablePacks(std::string_view packagesFile,
                                  const std::function<bool(const core::PackRecord&)>& folderExists) {
  RemovablePacks packs;
  packs.records = core::readPacksFile(packagesFile).records;
  for (core::PackRecord& pack : packs.records) {
    if (!packToRemove(pack)) continue;
    if (folderExists(pack)) {
      ++packs.packsOfferedCount;
    } else {
      // Clearing the flag keeps the pack out of the packs window and out of nextPackToRemove.
      pack.packageRemoveByDefault = "0";
    }
  }
  // Every offered pack starts out ticked; the packs window lowers this count.
  packs.packsToRemoveCount = packs.packsOfferedCount;
  return packs;
}

std::optional<std::size_t> nextPackToRemove(const std::vector<core::PackRecord>& records, std::size_t from,
                                            const std::function<bool(const core::PackRecord&)>& folderExists) {
  for (std::size_t index = from; index < records.size(); ++index) {
    // The folder is tested again here, so a pack whose folder is gone since it was read is passed
    // over.
    if (packToRemove(records[index]) && folderExists(records[index])) return index;
  }
  return std::nullopt;
}

bool mayRemovePackFolder(const PackFolder& pack, const core::FolderGuard& guard) {
  return !pack.unresolved && pack.folder && pack.root && guard.allowsBelow(*pack.folder, *pack.root);
}

std::string packsCountLine(int packsToRemoveCount, int packsOfferedCount) {
  return std::to_string(packsToRemoveCount) + "/" + std::to_string(packsOfferedCount) + " packages to remove";
}

std::string packSizeText(std::string_view packageSize, const std::string& decimalSeparator) {
  const double bytes = core::numericValue(packageSize);
  // For example, 1500000 bytes gives 1500000/1048576 ≈ 1.43, shown as "1.4 MB", while 999999 bytes
  // gives 976.56, shown as "977 KB".
  if (bytes >= 1000096) return core::decimalText(bytes / 1024 / 1024, 1, decimalSeparator) + " MB";
  return core::decimalText(bytes / 1024, 0, decimalSeparator) + " KB";
}

std::vector<std::string> msiRemovalArguments(std::string_view msiFile) {
  std::vector<std::string> arguments;
  for (const std::string& line : core::readLines(msiFile, kMaxProductCodes).lines) {
    if (isProductCode(line)) arguments.push_back("/q /x " + line);
  }
  return arguments;
}

}  // namespace uninstaller
