#include "core/formats/placed_list.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/formats/text_lines.h"
#include "core/services/folder_text.h"
#include "core/services/path.h"

namespace core {
namespace {

// Far above what an installation places; a longer file is cut rather than read without end.
constexpr std::size_t kMaxLines = 1000000;

// Begins a folder's key, so a file and a folder of one path stay apart; a key, not a path.
constexpr char kFolderKeyMark = '\\';

std::vector<Path> below(const std::vector<std::string>& lines, const Path& folder) {
  std::vector<Path> found;
  for (const std::string& line : lines) {
    auto made = Path::from(line);
    if (made && made->isBelow(folder)) found.push_back(std::move(*made));
  }
  return found;
}

}  // namespace

PlacedList PlacedList::read(std::string_view bytes) {
  PlacedList list;
  // Every line is written with its line end: bytes after the last one are a line an install
  // stopped while writing, which may name a shorter path than the one it meant.
  const std::size_t lastEnd = bytes.rfind('\n');
  bytes = bytes.substr(0, lastEnd == std::string_view::npos ? 0 : lastEnd + 1);
  for (const std::string& line : readLines(bytes, kMaxLines).lines) {
    if (line.empty()) continue;
    // not a path join: `line.back() == '\\'` the record's mark of a folder
    list.addLine(line.back() == '\\' ? list.folders_ : list.files_, line);
  }
  return list;
}

// A line that is a path is kept in its one written form, so a record written with a doubled
// separator still names the file it placed; any other line is kept as written.
void PlacedList::addLine(std::vector<std::string>& to, std::string_view line) {
  const auto made = Path::from(line);
  if (made) {
    addOnce(to, made->text(), made->key());
  } else {
    const std::string text(line);
    addOnce(to, text, text);
  }
}

void PlacedList::addOnce(std::vector<std::string>& to, const std::string& line, const std::string& key) {
  // not a path join: `kFolderKeyMark + key` a folder's key as the list tells it apart
  if (!line.empty() && known_.insert(&to == &folders_ ? kFolderKeyMark + key : key).second) to.push_back(line);
}

void PlacedList::addFile(const Path& path) { addOnce(files_, path.text(), path.key()); }

void PlacedList::addFolder(const Path& path) { addOnce(folders_, path.text(), path.key()); }

void PlacedList::add(const PlacedList& other) {
  for (const std::string& folder : other.folders_) addLine(folders_, folder);
  for (const std::string& file : other.files_) addLine(files_, file);
}

std::string PlacedList::text() const {
  std::vector<std::string> lines;
  for (const std::string& folder : folders_) lines.push_back(closedFolderText(folder));
  lines.insert(lines.end(), files_.begin(), files_.end());
  return writeLines(lines);
}

// not a path join: `kFolderKeyMark + folder.key()` a folder's key as the list tells it apart
bool PlacedList::createdFolder(const Path& folder) const { return known_.contains(kFolderKeyMark + folder.key()); }

bool PlacedList::placedFile(const Path& file) const { return known_.contains(file.key()); }

std::vector<Path> PlacedList::filesBelow(const Path& folder) const { return below(files_, folder); }

std::vector<Path> PlacedList::foldersBelow(const Path& folder) const {
  std::vector<Path> found = below(folders_, folder);
  std::stable_sort(found.begin(), found.end(),
                   [](const Path& a, const Path& b) { return a.text().size() > b.text().size(); });
  return found;
}

bool PlacedList::holdsAnythingBelow(const Path& folder) const {
  return !filesBelow(folder).empty() || !foldersBelow(folder).empty();
}

}  // namespace core
