// The optional packs the installer left in the record folder and which of them go: where a
// pack's folder lies, the packs offered for removal, the count line and size text of the packs
// window, and the MSI products of "msi.cfg".
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/packs_file.h"
#include "core/services/folder_guard.h"
#include "core/services/path.h"

namespace uninstaller {

// The special folder of a CSIDL number, with its trailing backslash.
using SpecialFolderLookup = std::function<std::string(int csidl)>;

struct PackFolder {
  std::optional<core::Path> folder;  // nothing when the location names no folder
  std::optional<core::Path> root;    // the folder the pack must lie strictly below to be removed
  // Neither a prefix nor a full path, or a location whose folder is no path: nothing is resolved
  // for it, and it is refused.
  bool unresolved = false;
};

// The folder of a pack location as the installer resolved it: "<>\" below the install folder,
// the root prefixes below their special folders, a full path with its drive replaced by the
// system drive. Any other text is an unknown prefix, which never stands for the drive root.
PackFolder ResolvePackFolder(std::string_view packageLocation, const core::Path& installFolder,
                             const SpecialFolderLookup& specialFolder);

// A pack goes when its removal flag (field 7) reads as the number 1.
bool packToRemove(const core::PackRecord& pack);

struct RemovablePacks {
  std::vector<core::PackRecord> records;
  int packsOfferedCount = 0;
  int packsToRemoveCount = 0;
};

// The records of "packages.cfg"; a pack to remove whose folder is gone is neither offered nor
// removed (its flag becomes "0").
RemovablePacks ReadRemovablePacks(std::string_view packagesFile,
                                  const std::function<bool(const core::PackRecord&)>& folderExists);

// The first record from `from` on that is to be removed and whose folder exists.
std::optional<std::size_t> nextPackToRemove(const std::vector<core::PackRecord>& records, std::size_t from,
                                            const std::function<bool(const core::PackRecord&)>& folderExists);

// A pack's folder goes only when it lies strictly below its root and passes the guard; an
// unknown prefix never goes.
bool mayRemovePackFolder(const PackFolder& pack, const core::FolderGuard& guard);

// "2/3 packages to remove".
std::string packsCountLine(int packsToRemoveCount, int packsOfferedCount);

// Megabytes with one decimal from 1000096 bytes on, else whole kilobytes; halves to even.
std::string packSizeText(std::string_view packageSize, const std::string& decimalSeparator);

// msiexec's arguments "/q /x " and the product code, for each line of "msi.cfg" (at most 51)
// that is a product code: the line reaches a command line, so anything else is passed over.
std::vector<std::string> msiRemovalArguments(std::string_view msiFile);

}  // namespace uninstaller
