// The one test every deletion of the uninstaller passes: a path may go only when it is a plain
// absolute path that is neither a root nor a folder the system or the user cannot do without.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace uninstaller {

// The pieces of a path or registry path between its backslashes, empty ones included.
std::vector<std::string_view> backslashSeparated(std::string_view text);

// The root ("c:" or "\\server\share") and the names below it, lower-cased; nothing when the
// path is not a plain absolute path: relative, a device path, a "." or ".." component, an
// empty component, a name that Windows would change (trailing dot or blank) or a wildcard.
std::optional<std::vector<std::string>> plainPathComponents(const std::string& path);

class DeletionGuard {
 public:
  // Turns a path into the form it is compared in (the system's guard expands short names).
  using Resolve = std::function<std::string(const std::string&)>;

  explicit DeletionGuard(const std::vector<std::string>& protectedFolders, Resolve resolve = {});

  // A plain absolute path below a root that is neither a protected folder nor above one.
  bool allows(const std::string& path) const;
  // As allows, and strictly below root: application-data and pack folders never take their
  // special folder with them.
  bool allowsBelow(const std::string& path, const std::string& root) const;

 private:
  std::optional<std::vector<std::string>> components(const std::string& path) const;

  std::vector<std::vector<std::string>> protected_;
  Resolve resolve_;
};

}  // namespace uninstaller
