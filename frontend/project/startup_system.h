// Start-up's port on the real machine: registry, shell folders and the Windows
// version through the common services.
#pragma once

#include "frontend/project/startup.h"

namespace frontend {

class MachineStartupSystem final : public StartupSystem {
 public:
  [[nodiscard]] bool RegistryKeyExists(const std::string& path) override;
  void CreateRegistryKey(const std::string& path) override;
  std::string GetRegistryString(const std::string& path, const std::string& valueName,
                                const std::string& defaultValue) override;
  std::optional<core::Path> GetSpecialFolder(core::FolderRole role) override;
  [[nodiscard]] bool SetRegistryString(const std::string& path, const std::string& valueName,
                                       const std::string& data) override;
  std::string WindowsVersionName() override;
  std::optional<core::Path> FullPathOf(std::string_view text) override;
};

}  // namespace frontend
