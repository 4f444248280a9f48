// "placed.cfg" of an application's record folder: what its installer placed, so that the
// uninstaller removes that and only that. One full path a line, each ended by CR LF; a folder
// the installer created (it did not exist before) ends in a backslash, a file it wrote does not.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/services/path.h"

namespace core {

inline constexpr char kPlacedListName[] = "placed.cfg";

class PlacedList {
 public:
  // The lines of a "placed.cfg"; empty lines are passed over, and so is a last line without its
  // line end.
  static PlacedList read(std::string_view bytes);
  // Each path once, in its one written form, letter case aside.
  void addFile(const Path& path);
  void addFolder(const Path& path);
  void add(const PlacedList& other);
  std::string text() const;
  // The lines in the order they were added, a folder's path without its trailing backslash. A
  // line read that is no path is kept as written, so the record is written back as it was: it is
  // judged where it is used.
  const std::vector<std::string>& files() const { return files_; }
  const std::vector<std::string>& folders() const { return folders_; }

  bool createdFolder(const Path& folder) const;
  bool placedFile(const Path& file) const;
  // The files and created folders strictly below folder; a line that is no path lies below none.
  // The folders deepest first, so each can be removed once it is empty.
  std::vector<Path> filesBelow(const Path& folder) const;
  std::vector<Path> foldersBelow(const Path& folder) const;
  bool holdsAnythingBelow(const Path& folder) const;

 private:
  void addLine(std::vector<std::string>& to, std::string_view line);
  void addOnce(std::vector<std::string>& to, const std::string& line, const std::string& key);

  std::vector<std::string> files_;
  std::vector<std::string> folders_;       // without the trailing backslash
  std::unordered_set<std::string> known_;  // lower-cased; a folder's key begins with a backslash
};

}  // namespace core
