// Shell folders by CSIDL number or by their role (Documents, roaming application
// data, the 32-bit program files folder, ...) as paths that end in one backslash.
#pragma once

#include <optional>
#include <string>

#include "core/services/folder_roles.h"

namespace core {

// The folder's path with exactly one trailing "\", or empty text when the system cannot
// resolve the identifier.
std::string GetSpecialFolder(int csidl);
std::string GetSpecialFolder(FolderRole role);
// The folder as a path; nothing when the system cannot resolve the identifier.
std::optional<Path> GetSpecialFolderPath(int csidl);
std::optional<Path> GetSpecialFolderPath(FolderRole role);

// The running machine's folders behind the port the location rules ask.
class MachineFolders final : public FolderLookup {
 public:
  std::optional<Path> specialFolderPath(FolderRole role) const override { return GetSpecialFolderPath(role); }
};

}  // namespace core
