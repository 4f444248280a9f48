#include "installer/payload_links.h"

#include <windows.h>

#include <atomic>

#include "core/services/path.h"
#include "core/services/system_folder_guard.h"
#include "installer/folder_tree.h"
#include "installer/side_by_side.h"

namespace installer {

namespace {

// Opening a file for its final path is most of the walk's cost under Wine.
constexpr unsigned kMostJudgingThreads = 4;

// A file that reads as another one: under Wine a link to a file does not show in the listing's
// attributes, but its final path, opened without following it, leads elsewhere.
bool leadsElsewhere(const core::Path& folder, const core::Path& base, const std::string& relative) {
  const auto entry = folder.join(relative);
  const auto final = entry ? core::localVolumePath(*entry) : std::nullopt;
  const auto expected = base.join(relative);
  return !final || !expected || *final != *expected;
}

// The index of the first of the entries that is a file leading elsewhere; entries.size() when none.
std::size_t firstFileLeadingElsewhere(const core::Path& folder, const core::Path& base,
                                      const std::vector<PayloadEntry>& entries) {
  std::atomic<std::size_t> first{entries.size()};
  sideBySide(entries.size(), kMostJudgingThreads, [&](std::size_t i) {
    const std::string& relative = entries[i].relative;
    // Past a link already found nothing needs judging.
    // not a path join: `relative.back() == '\\'` the walk's mark of a folder
    if (i > first.load() || relative.back() == '\\' || !leadsElsewhere(folder, base, relative)) return;
    std::size_t known = first.load();
    while (i < known && !first.compare_exchange_weak(known, i)) {
    }
  });
  return first;
}

}  // namespace

PayloadJudgement judgePayloadFolder(const core::Path& folder) {
  PayloadJudgement judged;
  const DWORD attributes = GetFileAttributesA(folder.text().c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return judged;
  const auto base = core::localVolumePath(folder);
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) || !base) {
    judged.link = std::string();
    return judged;
  }
  // A link that shows as one ends the listing: nothing below it is walked.
  std::optional<std::string> shownLink;
  walkTree(folder, [&](const std::string& relative, unsigned long entryAttributes) {
    const bool isFolder = (entryAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (entryAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      shownLink = isFolder ? relative.substr(0, relative.size() - 1) : relative;
      return false;
    }
    judged.entries.push_back({relative, !isFolder});
    return true;
  });
  const std::size_t first = firstFileLeadingElsewhere(folder, *base, judged.entries);
  if (first < judged.entries.size()) {
    judged.link = judged.entries[first].relative;
  } else {
    judged.link = shownLink;
  }
  if (judged.link) judged.entries.clear();
  return judged;
}

bool isFolderLink(const std::string& folder) {
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace installer
