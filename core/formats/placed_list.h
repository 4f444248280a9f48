// "placed.cfg" of an application's record folder: what its installer placed, so that the
// uninstaller removes that and only that. One full path a line, each ended by CR LF; a folder
// the installer created (it did not exist before) ends in a backslash, a file it wrote does not.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace core {

inline constexpr char kPlacedListName[] = "placed.cfg";

class PlacedList {
 public:
  // The lines of a "placed.cfg"; empty lines are passed over, and so is a last line without its
  // line end.
  static PlacedList read(std::string_view bytes);
  // Each path once, in its one written form, letter case aside.
  void addFile(const std::string& path);
  void addFolder(const std::string& path);
  void add(const PlacedList& other);
  std::string text() const;
  // In the order they were added; the folders without their trailing backslash.
  const std::vector<std::string>& files() const { return files_; }
  const std::vector<std::string>& folders() const { return folders_; }

  bool createdFolder(const std::string& path) const;
  // The files and created folders strictly below folder, compared as plain drive paths; the
  // folders deepest first, so each can be removed once it is empty.
  std::vector<std::string> filesBelow(const std::string& folder) const;
  std::vector<std::string> foldersBelow(const std::string& folder) const;
  bool holdsAnythingBelow(const std::string& folder) const;

 private:
  void addOnce(std::vector<std::string>& to, const std::string& path);

  std::vector<std::string> files_;
  std::vector<std::string> folders_;       // without the trailing backslash
  std::unordered_set<std::string> known_;  // lower-cased; a folder's key begins with a backslash
};

}  // namespace core
