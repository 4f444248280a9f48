#include "core/formats/package_lists.h"

#include <algorithm>

#include "core/formats/numbers.h"
#include "core/formats/project_files.h"
#include "core/formats/text_lines.h"

namespace core {
namespace {

constexpr std::size_t kLinesPerSet = 4;

ListRead<std::string> linesUpTo(std::string_view bytes, std::size_t limit) {
  LinesRead read = readLines(bytes, limit);
  return {std::move(read.lines), read.cut};
}

std::string lineAt(const std::vector<std::string>& lines, std::size_t index) {
  return index < lines.size() ? lines[index] : std::string();
}

}  // namespace

FolderList readFolderList(std::string_view bytes) {
  FolderList read{linesUpTo(bytes, kInstallerPathListLines)};
  const auto& lines = read.list.entries;
  const auto empty = std::find(lines.begin(), lines.end(), std::string());
  read.linesRead = static_cast<std::size_t>(empty - lines.begin()) + (empty == lines.end() ? 0 : 1);
  if (empty == lines.end()) return read;
  read.endedEarly = true;
  read.list = {};
  return read;
}

ListRead<std::string> readFileList(std::string_view bytes) { return linesUpTo(bytes, kInstallerPathListLines); }

FontList readFontList(std::string_view bytes) {
  FontList read{linesUpTo(bytes, kInstallerFontLines)};
  if (startsWithEmptyMarker(read.list.entries)) return {{}, true};
  return read;
}

ListRead<std::string> readMsiList(std::string_view bytes) {
  ListRead<std::string> read = linesUpTo(bytes, kInstallerMsiNames);
  if (!read.entries.empty() && read.entries.front().empty()) return {};
  return read;
}

ExecutableList readExecutableList(std::string_view bytes) {
  ExecutableList read{linesUpTo(bytes, kInstallerExecutables)};
  if (startsWithEmptyMarker(read.list.entries)) return {{}, true};
  return read;
}

std::vector<SettingsSetRow> readSettingsSetRows(std::string_view bytes) {
  const std::vector<std::string> lines = readLines(bytes, kMaxSettingsSets * kLinesPerSet).lines;
  std::vector<SettingsSetRow> rows;
  for (std::size_t first = 0; first < lines.size(); first += kLinesPerSet)
    rows.push_back({lineAt(lines, first), lineAt(lines, first + 1), isOn(lineAt(lines, first + 2)),
                    isOn(lineAt(lines, first + 3))});
  return rows;
}

std::string setFileName(std::string_view bytes) { return lineAt(readLines(bytes, 1).lines, 0); }

}  // namespace core
