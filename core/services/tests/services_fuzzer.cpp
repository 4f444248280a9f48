// Fuzzes the pure services with outside text: registry path splitting, path normalisation, the
// folders another application's registration values name, the rule for names and the entries
// made of them, the path value's invariants, and the fast CRC-32 kernel against the byte-wise one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/services/crc32_update.h"
#include "core/services/file_names.h"
#include "core/services/path.h"
#include "core/services/path_text.h"
#include "core/services/registration_folders.h"
#include "core/services/registry_path.h"

namespace {

// The path value's invariants: its form is final, single-separated and without "/"; a join stays
// inside its folder; inside-of, compare and key agree.
void checkPathValue(const std::string& text, std::uint8_t cut) {
  const std::optional<core::Path> path = core::Path::from(text);
  if (!path) return;
  const std::string& form = path->text();
  if (core::Path::from(form) != path || core::Path::from(form)->text() != form) std::abort();
  if (form.find('/') != std::string::npos || form.find("\\\\", 1) != std::string::npos) std::abort();
  if (form.back() == '\\' && !path->isRoot()) std::abort();
  if (!path->isWithin(path->root()) || !path->isWithin(*path)) std::abort();
  if (const auto parent = path->parent()) {
    if (!path->isBelow(*parent) || parent->isWithin(*path) || *parent == *path) std::abort();
  }
  // The text after a cut, joined as an entry, stays inside; the path split there agrees too.
  const std::string entry = text.substr(std::min<std::size_t>(cut, text.size()));
  if (const auto joined = path->join(entry)) {
    if (!joined->isWithin(*path) || core::Path::from(joined->text()) != joined) std::abort();
    if ((*joined == *path) != (joined->key() == path->key())) std::abort();
    if (joined->isBelow(*path) && *joined == *path) std::abort();
  }
  if (const auto other = core::Path::from(entry)) {
    if ((*other == *path) != (other->key() == path->key())) std::abort();
    if ((*other == *path) != (other->isWithin(*path) && path->isWithin(*other))) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::string path = text;
  std::string subKey;
  const std::uint32_t root = core::SplitRegistryPath(path, subKey);
  if (root != core::kNoRegistryRoot && (root < core::kClassesRoot || root > core::kDynData)) std::abort();
  if (subKey.size() > path.size()) std::abort();
  if (path.size() > text.size()) std::abort();

  if (core::NormalizePath(text).size() > text.size()) std::abort();
  for (const std::string& pattern : core::splitPatterns(text)) {
    if (pattern.size() > text.size()) std::abort();
  }

  // A plain name stays plain as Windows makes its folder, and that folder name is final.
  if (core::isPlainName(text)) {
    if (text.size() > core::kMaxNameLength || core::isDeviceName(text)) std::abort();
    const std::string folder = core::folderNameOf(text);
    if (!core::isPlainName(folder) || core::folderNameOf(folder) != folder) std::abort();
  }
  checkPathValue(text, size == 0 ? 0 : data[size - 1]);
  if (core::isFileInside(text) && !core::isFolderInside(text)) std::abort();
  if (core::isFolderInside(text) && !core::isEntryInside(text)) std::abort();
  if (core::isEntryInside(text) && !core::staysInsideBase(text)) std::abort();

  // The first byte picks the kind of registration value. A folder is never longer than its value
  // but for a share root's closing separator, and one that is not placed holds more than blanks.
  if (size > 0) {
    const auto kind = static_cast<core::RegistrationValue>(data[0] % 5);
    const std::string value = text.substr(1);
    for (const core::RegisteredFolder& folder : core::registeredFolders(kind, value)) {
      if (folder.folder.empty() || folder.folder.size() > value.size() + 1) std::abort();
      if (!folder.placed && folder.folder.find_first_not_of(" \t") == std::string::npos) std::abort();
    }
  }

  const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
  const std::uint32_t fast = core::crc32Update(core::crc32Update(0xFFFFFFFFu, data, split), data + split, size - split);
  if (fast != core::crc32UpdateBytewise(0xFFFFFFFFu, data, size)) std::abort();
  return 0;
}
