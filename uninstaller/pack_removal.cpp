#include "uninstaller/pack_removal.h"

#include <cctype>

#include "core/formats/numbers.h"
#include "core/formats/text_lines.h"
#include "core/services/install_location.h"

namespace uninstaller {
namespace {

constexpr int kSystemX86 = static_cast<int>(core::FolderRole::systemX86);
constexpr std::string_view kInstallFolderPrefix = "<>\\";
constexpr std::size_t kRelativePathCut = 260;
constexpr std::size_t kMaxProductCodes = 51;

std::string relativePart(std::string_view location, std::size_t from) {
  if (from >= location.size()) return {};
  return std::string(location.substr(from, kRelativePathCut));
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
bool isProductCode(std::string_view text) {
  constexpr std::string_view kShape = "{########-####-####-####-############}";
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (kShape[i] == '#' ? !isHexDigit(text[i]) : text[i] != kShape[i]) return false;
  }
  return true;
}

}  // namespace

PackFolder ResolvePackFolder(std::string_view packageLocation, const std::string& installFolder,
                             const SpecialFolderLookup& specialFolder) {
  if (packageLocation.starts_with(kInstallFolderPrefix)) {
    // "<>\" alone is the install folder itself, which the application files removal takes.
    if (packageLocation.size() == kInstallFolderPrefix.size()) return {{}, installFolder};
    return {installFolder + "\\" + relativePart(packageLocation, kInstallFolderPrefix.size()), installFolder};
  }
  // The installer's own root tokens and folders, so a pack is looked for where it was put.
  for (const core::RootToken& prefix : core::kRootTokens) {
    if (!packageLocation.starts_with(prefix.text)) continue;
    const std::string root = specialFolder(static_cast<int>(prefix.role));
    if (packageLocation.size() == prefix.text.size()) return {{}, root};
    return {root + relativePart(packageLocation, prefix.text.size()), root};
  }
  const bool fullPath = packageLocation.size() > 3 && std::isalpha(static_cast<unsigned char>(packageLocation[0])) &&
                        packageLocation[1] == ':' && packageLocation[2] == '\\';
  if (!fullPath) return {{}, {}, true};
  const std::string driveRoot = specialFolder(kSystemX86).substr(0, 3);
  return {driveRoot + relativePart(packageLocation, 3), driveRoot};
}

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
      pack.packageRemoveByDefault = "0";
    }
  }
  packs.packsToRemoveCount = packs.packsOfferedCount;
  return packs;
}

std::optional<std::size_t> nextPackToRemove(const std::vector<core::PackRecord>& records, std::size_t from,
                                            const std::function<bool(const core::PackRecord&)>& folderExists) {
  for (std::size_t index = from; index < records.size(); ++index) {
    if (packToRemove(records[index]) && folderExists(records[index])) return index;
  }
  return std::nullopt;
}

bool mayRemovePackFolder(const PackFolder& pack, const core::FolderGuard& guard) {
  return !pack.unknownPrefix && !pack.folder.empty() && guard.allowsBelow(pack.folder, pack.root);
}

std::string packsCountLine(int packsToRemoveCount, int packsOfferedCount) {
  return std::to_string(packsToRemoveCount) + "/" + std::to_string(packsOfferedCount) + " packages to remove";
}

std::string packSizeText(std::string_view packageSize, const std::string& decimalSeparator) {
  const double bytes = core::numericValue(packageSize);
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
