#include "setup/windows_workspace_machine.h"

#include <windows.h>

#include "core/formats/registry_names.h"
#include "core/services/path.h"
#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "core/services/system_folder.h"

namespace setup {

std::optional<core::Path> WindowsWorkspaceMachine::documentsFolder() {
  return core::Path::from(core::GetSpecialFolder(core::FolderRole::documents));
}

std::optional<core::Path> WindowsWorkspaceMachine::systemX86Folder() {
  return core::Path::from(core::GetSpecialFolder(core::FolderRole::systemX86));
}

std::optional<core::Path> WindowsWorkspaceMachine::frontEndFolder() {
  return core::Path::from(core::GetRegistryString(core::registry_names::kFrontEndAppPathsCapitals, "Path", ""));
}

void WindowsWorkspaceMachine::startAttrib(const std::string& arguments) {
  const auto system = core::systemFolder();
  if (!system) return;
  const std::string attrib = (*system / "attrib.exe").text();
  SHELLEXECUTEINFOA start{};
  start.cbSize = sizeof start;
  // No error window: this program shows nothing.
  start.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  start.lpFile = attrib.c_str();
  start.lpParameters = arguments.c_str();
  start.nShow = SW_HIDE;
  if (ShellExecuteExA(&start) && start.hProcess) attribs_.emplace_back(start.hProcess);
}

void WindowsWorkspaceMachine::waitForAttribs(int atMostMilliseconds) {
  std::vector<HANDLE> running;
  for (const auto& attrib : attribs_) running.push_back(attrib.get());
  if (!running.empty())
    WaitForMultipleObjects(static_cast<DWORD>(running.size()), running.data(), TRUE,
                           static_cast<DWORD>(atMostMilliseconds));
  attribs_.clear();
}

}  // namespace setup
