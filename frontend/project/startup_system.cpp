#include "frontend/project/startup_system.h"

#include <windows.h>

#include "core/formats/folder_on_disk.h"
#include "core/formats/project_files.h"
#include "core/services/file_checks.h"
#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "core/services/windows_version.h"

namespace frontend {

bool MachineStartupSystem::FileExists(const std::string& path) { return core::FileExists(path); }
bool MachineStartupSystem::RegistryKeyExists(const std::string& path) { return core::RegistryKeyExists(path); }
void MachineStartupSystem::CreateRegistryKey(const std::string& path) { core::CreateRegistryKey(path); }

std::string MachineStartupSystem::GetRegistryString(const std::string& path, const std::string& valueName,
                                                    const std::string& defaultValue) {
  return core::GetRegistryString(path, valueName, defaultValue);
}

std::string MachineStartupSystem::GetSpecialFolder(core::FolderRole role) { return core::GetSpecialFolder(role); }
bool MachineStartupSystem::FolderExists(const std::string& path) { return core::FolderExists(path); }
bool MachineStartupSystem::CreateFolder(const std::string& path) {
  return CreateDirectoryA(path.c_str(), nullptr) != 0;
}
bool MachineStartupSystem::CopyNewFile(const std::string& from, const std::string& to) {
  return CopyFileA(from.c_str(), to.c_str(), TRUE) != 0;
}
bool MachineStartupSystem::SetRegistryString(const std::string& path, const std::string& valueName,
                                             const std::string& data) {
  return core::CreateRegistryKey(path) && core::SetRegistryString(path, valueName, data);
}

std::string MachineStartupSystem::WindowsVersionName() { return core::WindowsVersionName(); }

std::optional<std::string> MachineStartupSystem::firstLineOf(const std::string& path) {
  const std::optional<std::string> bytes = core::readWholeFile(path);
  return bytes ? core::readProjectAppName(*bytes) : std::nullopt;
}

}  // namespace frontend
