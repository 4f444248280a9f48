// The unpacked payload judged for links before anything is taken from it: a package as the
// front end builds it holds none, and a link would have the elevated installer move or copy
// what it leads to.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/services/path.h"

namespace installer {

struct PayloadEntry {
  std::string relative;  // to the payload folder; a folder's ends in a backslash
  // A file, hidden and system ones too: each is placed as any other is.
  bool file = false;
};

// The payload as one walk saw it: the first link in the folder or below it, by its path relative
// to the folder ("" when the folder itself is a link or cannot be judged), or, when there is none,
// everything it holds, each folder before what it holds. No link and no entries when there is no
// such folder.
struct PayloadJudgement {
  std::optional<std::string> link;
  std::vector<PayloadEntry> entries;
};

PayloadJudgement judgePayloadFolder(const core::Path& folder);

// True when the folder itself is a link (a junction or a symbolic link): the uninstaller removes
// nothing through one, so no installation may take it as its folder.
bool isFolderLink(const std::string& folder);

}  // namespace installer
