// The documents-folder setup's effects on the real machine: special folders,
// the front end's App Paths entry, and "attrib" started hidden.
#pragma once

#include <vector>

#include "core/services/handles.h"
#include "setup/workspace_setup.h"

namespace setup {

class WindowsWorkspaceMachine : public WorkspaceMachine {
 public:
  std::optional<core::Path> documentsFolder() override;
  std::optional<core::Path> systemX86Folder() override;
  std::optional<core::Path> frontEndFolder() override;
  std::optional<Attributes> attributesOf(const core::Path& path) override;
  void startAttrib(const std::string& arguments) override;
  void waitForAttribs(int atMostMilliseconds) override;

 private:
  std::vector<core::UniqueKernelHandle> attribs_;  // started and not yet waited for
};

}  // namespace setup
