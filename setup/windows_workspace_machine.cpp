#include "setup/windows_workspace_machine.h"

#include <windows.h>

#include "core/services/path.h"
#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "core/services/system_folder.h"

namespace setup {
namespace {

constexpr char kFrontEndAppPath[] = "HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS\\BRINDLE.EXE";

}  // namespace

std::optional<core::Path> WindowsWorkspaceMachine::documentsFolder() {
  return core::Path::from(core::GetSpecialFolder(core::FolderRole::documents));
}

std::optional<core::Path> WindowsWorkspaceMachine::systemX86Folder() {
  return core::Path::from(core::GetSpecialFolder(core::FolderRole::systemX86));
}

std::optional<core::Path> WindowsWorkspaceMachine::frontEndFolder() {
  return core::Path::from(core::GetRegistryString(kFrontEndAppPath, "Path", ""));
}

void WindowsWorkspaceMachine::startAttrib(const std::string& arguments) {
  const auto system = core::systemFolder();
  if (!system) return;
  const std::string attrib = (*system / "attrib.exe").text();
  ShellExecuteA(nullptr, nullptr, attrib.c_str(), arguments.c_str(), nullptr, SW_HIDE);
}

void WindowsWorkspaceMachine::pause(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

}  // namespace setup
