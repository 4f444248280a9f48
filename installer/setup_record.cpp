/*
 * Builds the values an install leaves for Windows and the shared uninstaller: uninstall commands,
 * version parts, size and DWORD numbers, a folder icon file and the chosen packs' list, each from
 * its arguments alone.
 */
#include "installer/setup_record.h"

#include <algorithm>
#include <cmath>

#include "core/formats/numbers.h"
#include "core/formats/text_lines.h"
#include "core/formats/uninstall_command.h"
#include "core/services/path.h"
#include "installer/install_kind.h"
#include "installer/installer_state.h"

namespace installer {

std::string uninstallString(const core::Path& sharedDataFolder, const std::string& appName) {
  return core::uninstallCommandLine(sharedUninstaller(sharedDataFolder), appName);
}

std::string quietUninstallString(const core::Path& sharedDataFolder, const std::string& appName) {
  return uninstallString(sharedDataFolder, appName) + " /quiet";
}

std::optional<std::int32_t> versionPart(const std::string& appVersion, std::size_t index) {
  std::size_t start = 0;
  // Skips index dots: for "2.10.3" and index 1 the part is "10"; "2" with index 1 has no dot to
  // skip and gives nothing.
  for (std::size_t i = 0; i < index; ++i) {
    const std::size_t dot = appVersion.find('.', start);
    if (dot == std::string::npos) return std::nullopt;
    start = dot + 1;
  }
  const std::size_t end = appVersion.find('.', start);
  const std::string part = appVersion.substr(start, end == std::string::npos ? std::string::npos : end - start);
  const std::optional<double> number = core::parseNumber(part);
  // Fractions, negatives and numbers past INT32_MAX give nothing, so the cast below always stays
  // in range.
  if (!number || *number != std::trunc(*number) || *number < 0 || *number > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(*number);
}

std::int32_t estimatedSizeKilobytes(double installedSizeBytes) {
  // nearbyint follows the current rounding mode, which by default is to nearest with halves to
  // even: 1536 bytes give 2 and 2560 bytes also give 2; negative sizes clamp to 0.
  const double kilobytes = std::nearbyint(installedSizeBytes / 1024);
  return static_cast<std::int32_t>(std::clamp(kilobytes, 0.0, static_cast<double>(INT32_MAX)));
}

std::int32_t dwordOf(const std::string& settingsNumber) {
  const double value = std::trunc(core::numericValue(settingsNumber));
  // A DWORD written as its unsigned number keeps its bits.
  if (value > INT32_MAX && value <= UINT32_MAX) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  return static_cast<std::int32_t>(std::clamp(value, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

bool builtInNotOlder(const std::string& builtIn, const std::optional<std::string>& registered) {
  return !registered || !versionLess(builtIn, *registered);
}

std::optional<std::string> desktopIni(const core::Path& installFolder, const std::string& mainExecutable) {
  const auto path = installFolder.join(mainExecutable);
  if (!path) return std::nullopt;
  const std::string& program = path->text();
  return core::writeLines(
      {"[.ShellClassInfo]", "IconFile=" + program, "IconIndex = 0", "IconResource=" + program + ",0"});
}

std::string chosenPacksText(const std::vector<core::PackRecord>& packs, int packCount) {
  std::vector<core::PackRecord> chosen;
  // Only the first packCount packs are looked at, and never more than exist; a zero or negative
  // count gives an empty list.
  const int count = std::min<int>(packCount, static_cast<int>(packs.size()));
  for (int i = 0; i < count; ++i)
    if (core::packChosen(packs[i])) chosen.push_back(packs[i]);
  return core::formatPacksFile(chosen);
}

}  // namespace installer
