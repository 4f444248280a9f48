/*
 * Answers the integrity check's questions about a package root: checksum runs the installer's CRC
 * calculator on a file that files_ resolves, and entries copies the root's listing into a vector.
 */
#include "installer/package_folder.h"

#include "core/services/folder_text.h"
#include "installer/installer_crc.h"

namespace installer {

std::string PackageFolder::checksum(const std::string& relativePath) const {
  const std::optional<core::Path> file = relativePath.empty() ? std::nullopt : files_.path(relativePath);
  if (!file) return {};
  clsCRC crc;
  crc.Algorithm(1);
  std::error_code error;
  const std::optional<std::int32_t> value = crc.CalculateFile(*file, error);
  // Cast to unsigned so a negative result is formatted as its 32-bit pattern.
  if (value) return core::checksumText(static_cast<std::uint32_t>(*value));
  return error ? std::string() : std::string("0");
}

std::vector<core::ListedEntry> PackageFolder::entries() const {
  std::vector<core::ListedEntry> listed;
  core::listEntries(core::entriesPattern(files_.folder()), true, [&listed](const core::ListedEntry& entry) {
    listed.push_back(entry);
    return true;
  });
  return listed;
}

}  // namespace installer
