/*
 * Writes and reads the project file, the one-item-per-line lists, the dependency pairs and the
 * free texts, all through the shared readLines and writeLines helpers. Readers pass readLines a
 * line limit and turn its count of dropped lines into a count of their own items.
 */
#include "core/formats/project_files.h"

#include <limits>

#include "core/formats/numbers.h"

namespace core {

std::string formatProjectFile(std::string_view appName) {
  // "No Editions" with a capital E is this file's own text, unlike the
  // edition name "No editions" of the settings file.
  return writeLines({singleLine(appName), "No Editions", "No Versions", "deployLocal"});
}

std::optional<std::string> readProjectAppName(std::string_view bytes) {
  LinesRead read = readLines(bytes, 1);
  // Bytes that yield no line give no name at all.
  if (read.lines.empty()) return std::nullopt;
  return read.lines.front();
}

std::string formatList(const std::vector<std::string>& items, EmptyList empty) {
  // A list without items writes one line holding emptyMarker when the caller asks for a marker,
  // and no bytes otherwise.
  if (items.empty()) return empty == EmptyList::marker ? writeLines({std::string(emptyMarker)}) : std::string();
  std::vector<std::string> lines;
  lines.reserve(items.size());
  for (const std::string& item : items) lines.push_back(singleLine(item));
  return writeLines(lines);
}

Dependency makeDependency(std::string_view dependencyFile, bool systemDependency) {
  // The flag is stored as the printed number, 1 or 0, so it reads back as text like any other
  // line.
  return {std::string(dependencyFile), printedNumber(systemDependency ? 1 : 0)};
}

std::string formatDependencies(const std::vector<Dependency>& dependencies) {
  std::vector<std::string> lines;
  lines.reserve(dependencies.size() * 2);
  for (const Dependency& dependency : dependencies) {
    lines.push_back(singleLine(dependency.dependencyFile));
    lines.push_back(singleLine(dependency.systemDependency));
  }
  return writeLines(lines);
}

DependenciesRead readDependencies(std::string_view bytes, std::size_t maxPairs) {
  LinesRead read = readLines(bytes, maxPairs * 2);
  DependenciesRead result;
  for (std::size_t i = 0; i < read.lines.size(); i += 2) {
    Dependency dependency{read.lines[i], {}};
    // A last file line without its partner leaves that pair's flag empty.
    if (i + 1 < read.lines.size()) dependency.systemDependency = read.lines[i + 1];
    result.dependencies.push_back(std::move(dependency));
  }
  // Dropped lines rounded up to pairs: three lines beyond the limit count as two pairs.
  result.cut = (read.cut + 1) / 2;
  return result;
}

std::string formatTextFile(std::string_view text) {
  LinesRead read = readLines(text, std::numeric_limits<std::size_t>::max());
  // A final line break ends one more, empty, line of the text.
  if (text.empty() || text.back() == '\n' || text.back() == '\r') read.lines.emplace_back();
  return writeLines(read.lines);
}

std::string joinEditorText(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // kLineEnd goes only between lines, unlike joinInstallerText, so two lines get one line end
    // here rather than two.
    if (i > 0) text += kLineEnd;
    text += lines[i];
  }
  return text;
}

std::string joinInstallerText(const std::vector<std::string>& lines) { return writeLines(lines); }

}  // namespace core
