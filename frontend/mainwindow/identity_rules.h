// Decisions of the main window's identity and install-location fields: the
// install path preview (the installer's own rule), the "Clean it all!" state
// the location allows, the main executable kept from a chosen file, and the
// text counters.
#pragma once

#include <string>
#include <string_view>

#include "core/services/file_system.h"
#include "core/services/folder_roles.h"

namespace frontend {

// What "Install Path:" shows: the folder the installer will choose for the
// location on this machine, or nothing while the location is empty.
// `authorFolder` is the check box's value: only 1 adds the publisher's folder.
std::string installPathPreview(std::string_view location, std::string_view publisher, std::string_view appName,
                               int authorFolder, const core::FolderLookup& folders, const core::FileSystem& files);

struct CleanItAllState {
  int value = 0;
  bool enabled = false;
  bool operator==(const CleanItAllState&) const = default;
};

// The default location cleans everything; below a root the author chooses;
// a bare root or a folder outside the roots must never be wiped whole.
CleanItAllState cleanItAllFor(std::string_view location);

// The chosen file's path relative to the project's files folder: what follows
// the first "\files\" (letter case aside), or from the seventh character when there is none; at
// most 255 characters.
std::string mainExecutableFromChoice(std::string_view fullPath);

// "Start description (2 paragraphs max) 7/500 chars:": the characters used,
// a line break counting its two characters.
std::string introCounterCaption(std::string_view text);
std::string tipsCounterCaption(std::string_view text);

}  // namespace frontend
