#include "frontend/project/startup_system.h"

#include "core/services/full_path.h"
#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "core/services/windows_version.h"

namespace frontend {

bool MachineStartupSystem::RegistryKeyExists(const std::string& path) { return core::RegistryKeyExists(path); }
// Without the key every preference reads as its default and none is kept: the front end still works.
// Preferences that cannot be kept are read as their defaults on the next start: start-up goes on.
void MachineStartupSystem::CreateRegistryKey(const std::string& path) { (void)core::CreateRegistryKey(path); }

std::string MachineStartupSystem::GetRegistryString(const std::string& path, const std::string& valueName,
                                                    const std::string& defaultValue) {
  return core::GetRegistryString(path, valueName, defaultValue);
}

std::optional<core::Path> MachineStartupSystem::GetSpecialFolder(core::FolderRole role) {
  return core::GetSpecialFolderPath(role);
}
bool MachineStartupSystem::SetRegistryString(const std::string& path, const std::string& valueName,
                                             const std::string& data) {
  return core::CreateRegistryKey(path) && core::SetRegistryString(path, valueName, data);
}

std::string MachineStartupSystem::WindowsVersionName() { return core::WindowsVersionName(); }

std::optional<core::Path> MachineStartupSystem::FullPathOf(std::string_view text) { return core::fullPathOf(text); }

}  // namespace frontend
