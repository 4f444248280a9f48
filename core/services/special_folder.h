// Shell folders by CSIDL number or by their role (Documents, roaming application
// data, the 32-bit program files folder, ...) as paths that end in one backslash.
#pragma once

#include <string>

#include "core/services/folder_roles.h"

namespace core {

// The folder's path with exactly one trailing "\", or empty text when the system cannot
// resolve the identifier.
std::string GetSpecialFolder(int csidl);
std::string GetSpecialFolder(FolderRole role);

// The running machine's folders behind the port the location rules ask.
class MachineFolders final : public FolderLookup {
 public:
  std::string specialFolder(FolderRole role) const override { return GetSpecialFolder(role); }
};

}  // namespace core
