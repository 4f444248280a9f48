// Folder texts for the Windows calls that take more than a plain path: a folder with its
// closing separator, the pattern that lists a folder, an entry kept inside its folder.
// Portable, over the path value.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The folder's path text ending in "\" (a root's already does); a text that is no path stays as
// written, with a "\" added when it lacks one.
std::string closedFolderText(std::string_view folder);

// "folder\*": the search pattern that lists every entry of the folder.
std::string entriesPattern(std::string_view folder);

// `folder` with each name joined below it in turn, as joinedPathText joins one.
std::string joinedPathNames(std::string folder, std::initializer_list<std::string_view> names);

// `entry` joined below `folder` in the one written form; nothing when the folder is no path or
// the entry is absolute, climbs out of it or holds a name no file may have.
std::optional<std::string> joinedInside(std::string_view folder, std::string_view entry);
// Each name joined below the last in turn, nothing as soon as one leaves its folder.
std::optional<std::string> joinedInside(std::string_view folder, std::initializer_list<std::string_view> names);

}  // namespace core
