/*
 * Reads the package's list files the way the installer does and finds each list's descriptor.
 * Every reader cuts the bytes into lines through readLines, up to the list's installer limit, and
 * counts the lines beyond that limit in `cut`. readPackageList then applies the list's rule for
 * "none", and the font, MSI and executable readers are thin wrappers over it. The settings-set
 * file is read in fixed groups of four lines.
 */
#include "core/formats/package_lists.h"

#include <algorithm>
#include <cctype>

#include "core/formats/numbers.h"
#include "core/formats/text_lines.h"

namespace core {
namespace {

// Caption, kind, required flag and checked-by-default flag, in that order.
constexpr std::size_t kLinesPerSet = 4;

ListRead<std::string> linesUpTo(std::string_view bytes, std::size_t limit) {
  LinesRead read = readLines(bytes, limit);
  return {std::move(read.lines), read.cut};
}

// Past the end this yields an empty line, so a short file leaves its missing fields empty.
std::string lineAt(const std::vector<std::string>& lines, std::size_t index) {
  return index < lines.size() ? lines[index] : std::string();
}

}  // namespace

const PackageList* packageListNamed(std::string_view file) {
  for (const PackageList* list : kPackageLists)
    if (list->file == file) return list;
  return nullptr;
}

// Names shorter than three characters are compared whole, so "tf" never matches. "A.TTF" matches
// through its lower-cased tail "ttf".
bool isFontEntry(std::string_view name) {
  std::string tail(name.size() < 3 ? name : name.substr(name.size() - 3));
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == "otf" || tail == "ttf" || tail == "fon" || tail == "fnt";
}

bool rebuiltAtSave(const PackageList& list) {
  return list.source != ListSource::window && list.source != ListSource::none;
}

FolderList readFolderList(std::string_view bytes) {
  FolderList read{linesUpTo(bytes, kFoldersList.installerLines)};
  const auto& lines = read.list.entries;
  const auto empty = std::find(lines.begin(), lines.end(), std::string());
  // This counts the empty line too. For the lines "a", "", "b" the empty line is at index 1, so
  // linesRead is 2.
  read.linesRead = static_cast<std::size_t>(empty - lines.begin()) + (empty == lines.end() ? 0 : 1);
  if (empty == lines.end()) return read;
  read.endedEarly = true;
  // Clears both the entries and `cut`, so nothing of the list is created.
  read.list = {};
  return read;
}

ListRead<std::string> readPackageList(const PackageList& list, std::string_view bytes) {
  if (list.use == InstallerUse::createFolders) return readFolderList(bytes).list;
  ListRead<std::string> read = linesUpTo(bytes, list.installerLines);
  const bool none = list.use == InstallerUse::installMsiPackages
                        ? !read.entries.empty() && read.entries.front().empty()
                        : list.noneMarker && startsWithEmptyMarker(read.entries);
  return none ? ListRead<std::string>{} : read;
}

ListRead<std::string> readFileList(std::string_view bytes) { return readPackageList(kFilesList, bytes); }

FontList readFontList(std::string_view bytes) {
  // `skipped` depends only on the first line, whatever the list's limit.
  return {readPackageList(kFontsList, bytes), startsWithEmptyMarker(readLines(bytes, 1).lines)};
}

ListRead<std::string> readMsiList(std::string_view bytes) { return readPackageList(kMsiList, bytes); }

ExecutableList readExecutableList(std::string_view bytes) {
  return {readPackageList(kExecutablesList, bytes), startsWithEmptyMarker(readLines(bytes, 1).lines)};
}

std::vector<SettingsSetRow> readSettingsSetRows(std::string_view bytes) {
  // At most 20 lines are read. For 6 lines this gives two rows, and the second row's two flags
  // read "" and count as off.
  const std::vector<std::string> lines = readLines(bytes, kMaxSettingsSets * kLinesPerSet).lines;
  std::vector<SettingsSetRow> rows;
  for (std::size_t first = 0; first < lines.size(); first += kLinesPerSet)
    rows.push_back({lineAt(lines, first), lineAt(lines, first + 1), isOn(lineAt(lines, first + 2)),
                    isOn(lineAt(lines, first + 3))});
  return rows;
}

std::string setFileName(std::string_view bytes) { return lineAt(readLines(bytes, 1).lines, 0); }

std::string settingsSetFileEntry(std::size_t set) {
  // not a path join: `"settingsset\\" + std::to_string(set)` a package entry's name, as the lists write it
  return "settingsset\\" + std::to_string(set) + ".cfg";
}

}  // namespace core
