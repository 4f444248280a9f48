#include "installer/payload_links.h"

#include <windows.h>

#include "core/services/system_folder_guard.h"
#include "installer/folder_tree.h"

namespace installer {

namespace {

bool sameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()),
                                                b.data(), static_cast<int>(b.size())) == CSTR_EQUAL;
}

}  // namespace

// A reparse point shows in the listing's attributes, but under Wine a link to a file does not:
// it reads as its target, so its final path, opened without following it, leads elsewhere.
std::optional<std::string> firstLinkIn(const std::string& folder) {
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
  const std::optional<std::string> base = core::localVolumePath(folder);
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) || !base) return std::string();
  std::optional<std::string> link;
  walkTree(folder, [&](const std::string& relative, unsigned long entryAttributes) {
    if (entryAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      link = relative.back() == '\\' ? relative.substr(0, relative.size() - 1) : relative;
    } else if (!(entryAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      const std::optional<std::string> final = core::localVolumePath(folder + "\\" + relative);
      if (!final || !sameText(*final, *base + "\\" + relative)) link = relative;
    }
    return !link;
  });
  return link;
}

}  // namespace installer
