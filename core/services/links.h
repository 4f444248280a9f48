// Links met inside a folder being removed: told apart from what they lead to, and removed as
// links, so that what they lead to is never touched.
#pragma once

#include "core/services/file_system.h"
#include "core/services/path.h"

namespace core {

// True when what lies at path leads elsewhere: a link marked as one, or an entry whose final path
// is not the place it lies in (under Wine a file link bears no mark and opens as its target).
bool isLinkAt(const Path& path);

// The link at path alone, deleted through a handle that is the link itself. Where the system
// opens a link as its target (Wine), a file link is first replaced by an empty file of its name,
// which is then deleted; a folder link there cannot go without its target and is refused.
FileChange removeLink(const Path& path);

}  // namespace core
