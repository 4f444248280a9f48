// The directory search behind the file and folder tests and the folder walks: the entries
// FindFirstFile lists for a pattern, without hidden and system entries.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace core {

struct ListedEntry {
  std::string name;
  bool isFolder = false;
  std::uint64_t size = 0;
};

// Calls visit for each entry matching pattern (wildcards * and ? work) that is neither hidden
// nor system; folders only when includeFolders. visit returns false to stop early. A failed
// search (bad path, missing folder, drive without medium) visits nothing and shows no dialog.
void listEntries(const std::string& pattern, bool includeFolders, const std::function<bool(const ListedEntry&)>& visit);

// While alive, a drive without medium fails the calls instead of asking the user to insert one.
class QuietDriveErrors {
 public:
  QuietDriveErrors();
  ~QuietDriveErrors();
  QuietDriveErrors(const QuietDriveErrors&) = delete;
  QuietDriveErrors& operator=(const QuietDriveErrors&) = delete;

 private:
  unsigned long previous_ = 0;
};

}  // namespace core
