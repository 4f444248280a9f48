/*
 * Reads the dependency list as pairs of lines and finds the product code in an msiexec log. A
 * UTF-16LE log is first narrowed to ASCII so that its lines can be matched against the prefix.
 */
#include "installer/engine_lists.h"

#include "core/formats/numbers.h"
#include "core/formats/text_lines.h"

namespace installer {

namespace {

constexpr std::string_view kProductCodePrefix = "Property(S): ProductCode = ";

// msiexec may write its log as UTF-16LE with a byte-order mark; the codes are ASCII.
std::string narrowLog(std::string_view bytes) {
  if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE') return std::string(bytes);
  std::string narrow;
  narrow.reserve(bytes.size() / 2);
  // Starts after the byte-order mark and reads two bytes per unit, low byte first; an odd final
  // byte is dropped and any non-ASCII unit becomes '?'.
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const unsigned code = static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8;
    narrow.push_back(code < 0x80 ? static_cast<char>(code) : '?');
  }
  return narrow;
}

}  // namespace

core::ListRead<Dependency> readDependencies(std::string_view bytes) {
  const std::vector<std::string> lines = core::readLines(bytes, SIZE_MAX).lines;
  core::ListRead<Dependency> read;
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    // Past the limit, each remaining pair is only counted in cut, not kept.
    if (read.entries.size() == kMaxDependencies) {
      read.cut += 1;
      continue;
    }
    // A flag line that is missing or anything other than 1 makes an install-folder dependency.
    const bool system = i + 1 < lines.size() && core::numericValue(lines[i + 1]) == 1;
    read.entries.push_back({lines[i], system});
  }
  return read;
}

std::string productCodeFromLog(std::string_view logBytes) {
  std::string code;
  for (const std::string& line : core::readLines(narrowLog(logBytes), SIZE_MAX).lines)
    if (line.starts_with(kProductCodePrefix)) code = line.substr(kProductCodePrefix.size(), kMaxProductCodeLength);
  return code;
}

}  // namespace installer
