#include "installer/engine_lists.h"

#include <algorithm>

#include "core/formats/numbers.h"
#include "core/formats/text_lines.h"

namespace installer {

namespace {

constexpr std::string_view kProductCodePrefix = "Property(S): ProductCode = ";

EngineList<std::string> linesUpTo(std::string_view bytes, std::size_t limit) {
  core::LinesRead read = core::readLines(bytes, limit);
  return {std::move(read.lines), read.cut};
}

// msiexec may write its log as UTF-16LE with a byte-order mark; the codes are ASCII.
std::string narrowLog(std::string_view bytes) {
  if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE') return std::string(bytes);
  std::string narrow;
  narrow.reserve(bytes.size() / 2);
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const unsigned code = static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8;
    narrow.push_back(code < 0x80 ? static_cast<char>(code) : '?');
  }
  return narrow;
}

}  // namespace

EngineList<Dependency> readDependencies(std::string_view bytes) {
  const std::vector<std::string> lines = core::readLines(bytes, SIZE_MAX).lines;
  EngineList<Dependency> read;
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    if (read.entries.size() == kMaxDependencies) {
      read.cut += 1;
      continue;
    }
    const bool system = i + 1 < lines.size() && core::numericValue(lines[i + 1]) == 1;
    read.entries.push_back({lines[i], system});
  }
  return read;
}

FolderList readFolderList(std::string_view bytes) {
  FolderList read{linesUpTo(bytes, kMaxListEntries)};
  const auto& lines = read.list.entries;
  const auto empty = std::find(lines.begin(), lines.end(), std::string());
  read.linesRead = static_cast<std::size_t>(empty - lines.begin()) + (empty == lines.end() ? 0 : 1);
  if (empty == lines.end()) return read;
  read.endedEarly = true;
  read.list = {};
  return read;
}

EngineList<std::string> readFileList(std::string_view bytes) { return linesUpTo(bytes, kMaxListEntries); }

FontList readFontList(std::string_view bytes) {
  FontList read{linesUpTo(bytes, kMaxFonts)};
  if (core::startsWithEmptyMarker(read.list.entries)) return {{}, true};
  return read;
}

EngineList<std::string> readMsiList(std::string_view bytes) {
  EngineList<std::string> read = linesUpTo(bytes, kMaxMsiPackages);
  if (!read.entries.empty() && read.entries.front().empty()) return {};
  return read;
}

ExecutableList readExecutableList(std::string_view bytes) {
  ExecutableList read{linesUpTo(bytes, kMaxExecutables)};
  if (core::startsWithEmptyMarker(read.list.entries)) return {{}, true};
  return read;
}

std::string productCodeFromLog(std::string_view logBytes) {
  std::string code;
  for (const std::string& line : core::readLines(narrowLog(logBytes), SIZE_MAX).lines)
    if (line.starts_with(kProductCodePrefix)) code = line.substr(kProductCodePrefix.size(), kMaxProductCodeLength);
  return code;
}

}  // namespace installer
