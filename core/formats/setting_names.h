// The settings of a package that become a path, a file name, a registry key or a shortcut
// name, judged by one table: the installer refuses a package by it, and the front end refuses
// to build a package its installer would refuse.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/formats/settings_file.h"

namespace core {

struct RefusedSetting {
  std::string field;  // the setting's name, "publisherName"
  std::string text;
};

// The first such setting, in line order, that names more than it may; nothing when all are sound.
std::optional<RefusedSetting> firstRefusedSetting(const InstallerSettings& settings);

// "http://" or "https://" and no blank or quote: opened as a web address, not as a file.
bool isWebAddress(std::string_view text);

}  // namespace core
