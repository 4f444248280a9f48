#include "core/formats/placed_list.h"

#include <algorithm>
#include <optional>

#include "core/formats/text_lines.h"
#include "core/services/folder_text.h"
#include "core/services/path.h"

namespace core {
namespace {

// Far above what an installation places; a longer file is cut rather than read without end.
constexpr std::size_t kMaxLines = 1000000;

// Begins a folder's key, so a file and a folder of one path stay apart; a key, not a path.
constexpr char kFolderKeyMark = '\\';

// The key a path is known by: the path value's, or the text itself when it is no path.
std::string keyOf(const std::string& path) {
  const auto made = Path::from(path);
  return made ? made->key() : path;
}

std::vector<std::string> below(const std::vector<std::string>& paths, const std::string& folder) {
  std::vector<std::string> found;
  const auto parent = Path::from(folder);
  if (!parent) return found;
  for (const std::string& path : paths) {
    const auto made = Path::from(path);
    if (made && made->isBelow(*parent)) found.push_back(path);
  }
  return found;
}

std::string folderKey(const std::string& path) { return kFolderKeyMark + keyOf(path); }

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
    if (line.back() == '\\') {
      list.addFolder(line);
    } else {
      list.addFile(line);
    }
  }
  return list;
}

// Each path in its one written form, so a record written with a doubled separator still names
// the file it placed.
void PlacedList::addOnce(std::vector<std::string>& to, const std::string& path) {
  const auto made = Path::from(path);
  const std::string plain = made ? made->text() : path;
  const std::string key = made ? made->key() : path;
  if (!plain.empty() && known_.insert(&to == &folders_ ? kFolderKeyMark + key : key).second) to.push_back(plain);
}

void PlacedList::addFile(const std::string& path) { addOnce(files_, path); }

void PlacedList::addFolder(const std::string& path) { addOnce(folders_, path); }

void PlacedList::add(const PlacedList& other) {
  for (const std::string& folder : other.folders_) addFolder(folder);
  for (const std::string& file : other.files_) addFile(file);
}

std::string PlacedList::text() const {
  std::vector<std::string> lines;
  for (const std::string& folder : folders_) lines.push_back(closedFolderText(folder));
  lines.insert(lines.end(), files_.begin(), files_.end());
  return writeLines(lines);
}

bool PlacedList::createdFolder(const std::string& path) const { return known_.contains(folderKey(path)); }

std::vector<std::string> PlacedList::filesBelow(const std::string& folder) const { return below(files_, folder); }

std::vector<std::string> PlacedList::foldersBelow(const std::string& folder) const {
  std::vector<std::string> found = below(folders_, folder);
  std::stable_sort(found.begin(), found.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return found;
}

bool PlacedList::holdsAnythingBelow(const std::string& folder) const {
  return !filesBelow(folder).empty() || !foldersBelow(folder).empty();
}

}  // namespace core
