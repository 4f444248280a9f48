// A machine whose special folders a test names, for the rules that ask where a
// location lands.
#pragma once

#include <map>
#include <string>

#include "core/services/folder_roles.h"

namespace velmora::test {

class FolderTable final : public core::FolderLookup {
 public:
  std::map<core::FolderRole, std::string> folders;

  std::optional<core::Path> specialFolderPath(core::FolderRole role) const override {
    const auto found = folders.find(role);
    return found == folders.end() ? std::nullopt : core::Path::from(found->second);
  }
};

}  // namespace velmora::test
