#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/services/file_names.h"
#include "core/services/path.h"
#include "installer/folder_picker.h"

namespace installer {

namespace {

// `entry` followed from `folder` name by name, ".." to the parent and never above the root, as
// Windows resolves a typed folder; nothing when a name is none a folder may have.
std::optional<core::Path> followed(core::Path folder, std::string_view entry) {
  for (std::string_view name : core::pathNames(entry)) {
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      folder = folder.parent().value_or(folder);
      continue;
    }
    auto next = folder.join(name);
    if (!next) return std::nullopt;
    folder = std::move(*next);
  }
  return folder;
}

}  // namespace

std::string PathDifference(const core::Path& base, const core::Path& path) {
  if (base.root() != path.root()) return path.text();
  const std::vector<std::string_view> baseNames = base.names();
  const std::vector<std::string_view> pathNames = path.names();
  std::size_t common = 0;
  while (common < baseNames.size() && common < pathNames.size() &&
         core::samePathName(baseNames[common], pathNames[common]))
    ++common;
  // Built as the relative text the path box shows: ".." for each name of the base past the
  // common ones, else ".", then the rest of the path.
  std::vector<std::string_view> steps(baseNames.size() - common, "..");
  if (steps.empty()) steps.push_back(".");
  steps.insert(steps.end(), pathNames.begin() + static_cast<std::ptrdiff_t>(common), pathNames.end());
  std::string relative;
  for (std::string_view step : steps) {
    // not a path join: `relative += '\\'` a relative text that climbs, which no path value holds
    if (!relative.empty()) relative += '\\';
    relative += step;
  }
  return relative;
}

std::optional<core::Path> joinedPath(const core::Path& base, std::string_view path) {
  if ((path.size() > 1 && path[1] == ':') || path.starts_with("\\\\")) return core::Path::from(path);
  return followed(path.starts_with('\\') ? base.root() : base, path);
}

}  // namespace installer
