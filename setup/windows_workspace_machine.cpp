#include "setup/windows_workspace_machine.h"

#include <windows.h>

#include <fstream>

#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "core/services/system_folder.h"

namespace setup {
namespace {

constexpr char kFrontEndAppPath[] = "HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS\\BRINDLE.EXE";

}  // namespace

std::string WindowsWorkspaceMachine::documentsFolder() { return core::GetSpecialFolder(core::FolderRole::documents); }

std::string WindowsWorkspaceMachine::systemX86Folder() { return core::GetSpecialFolder(core::FolderRole::systemX86); }

std::string WindowsWorkspaceMachine::frontEndFolder() { return core::GetRegistryString(kFrontEndAppPath, "Path", ""); }

bool WindowsWorkspaceMachine::createFolder(const std::string& path) {
  return CreateDirectoryA(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

// A hidden or system file refuses a plain overwrite, which is what tells the
// setup to clear those attributes and try again.
bool WindowsWorkspaceMachine::writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  return !file.fail();
}

void WindowsWorkspaceMachine::startAttrib(const std::string& arguments) {
  const std::string attrib = core::systemFolder() + "\\attrib.exe";
  ShellExecuteA(nullptr, nullptr, attrib.c_str(), arguments.c_str(), nullptr, SW_HIDE);
}

void WindowsWorkspaceMachine::pause(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

}  // namespace setup
