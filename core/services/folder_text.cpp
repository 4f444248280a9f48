#include "core/services/folder_text.h"

#include "core/services/path.h"

namespace core {

std::string closedFolderText(std::string_view folder) {
  std::string text = pathTextOrAsWritten(folder);
  if (!text.ends_with('\\')) text += '\\';
  return text;
}

std::string entriesPattern(std::string_view folder) { return closedFolderText(folder) + "*"; }

std::string joinedPathNames(std::string folder, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) folder = joinedPathText(folder, name);
  return folder;
}

std::optional<std::string> joinedInside(std::string_view folder, std::string_view entry) {
  const auto path = Path::from(folder);
  const auto joined = path ? path->join(entry) : std::nullopt;
  if (!joined) return std::nullopt;
  return joined->text();
}

std::optional<std::string> joinedInside(std::string_view folder, std::initializer_list<std::string_view> names) {
  std::optional<std::string> path(folder);
  for (std::string_view name : names) {
    if (path) path = joinedInside(*path, name);
  }
  return path;
}

}  // namespace core
