// The unpacked payload judged for links before anything is taken from it: a package as the
// front end builds it holds none, and a link would have the elevated installer move or copy
// what it leads to.
#pragma once

#include <optional>
#include <string>

namespace installer {

// The first link in the folder or below it, by its path relative to the folder: "" when the
// folder itself is a link or cannot be judged. Nothing when there is none, or no such folder.
std::optional<std::string> firstLinkIn(const std::string& folder);

}  // namespace installer
