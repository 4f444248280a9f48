// Settings sets as the installer applies them (their rows are read by core/formats/package_lists.h):
// the registry groups of a "REG" set, the hexadecimal text of binary data and the install-location
// placeholders of string data.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/path.h"

namespace installer {

inline constexpr std::size_t kMaxRegistryGroups = 101;

struct RegistryGroup {
  std::string regKeyPath;
  std::string regValueType;  // "String", "Binary", "Dword", or empty: the key only
  std::string regValueName;
  std::string regValueData;
};

// Four lines per group, at most 101 groups; a group cut short keeps its missing
// lines empty (a cut type line creates the key only).
std::vector<RegistryGroup> readRegistryGroups(std::string_view bytes);

// Blanks removed, then pairs of hexadecimal digits from the left; a pair that is
// no hexadecimal number gives the value of its leading digits, a lone trailing
// digit its own value: "4D 5A 00" gives 0x4D 0x5A 0x00, "ABC" 0xAB 0x0C.
std::string HexTextToBytes(std::string_view hexText);

// "Application install location" becomes the install folder when the data holds
// it followed by "\"; otherwise "Application executable location" becomes the
// quoted main executable's path; nothing when the executable's name would leave the folder.
std::optional<std::string> applyPlaceholders(const std::string& data, const core::Path& installFolder,
                                             const std::string& mainExecutable);

}  // namespace installer
