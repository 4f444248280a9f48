#include "core/services/folder_text.h"

#include "core/services/path.h"

namespace core {

std::string closedFolderText(std::string_view folder) {
  // Text that is no path goes to Windows as written, which reads it against the current folder.
  const auto path = Path::from(folder);
  std::string text = path ? path->text() : std::string(folder);
  if (!text.ends_with('\\')) text += '\\';
  return text;
}

std::string entriesPattern(const Path& folder) { return closedFolderText(folder.text()) + "*"; }

}  // namespace core
