// What the packs manager accepts for a pack, and how the location decides the
// "Remove by default" box: decisions without windows.
#pragma once

#include <string>
#include <string_view>

namespace frontend {

enum class LocationVerdict { Accepted, RootFolder, WrongForm };

// Accepted: one of the seven prefixes with a path after it, or "x:\..." with
// no "." or ".." component, which would leave the folder the pack names.
LocationVerdict checkPackLocation(std::string_view location);

struct RemoveBox {
  bool ticked;
  bool enabled;
};
RemoveBox removeBoxFor(std::string_view location);

// A description is one line of the file.
std::string oneLine(std::string_view text);

}  // namespace frontend
