// The machine's folders by the role they play, and the small port through which
// decisions ask for them, so the location rules run without Windows.
#pragma once

#include <optional>
#include <string>

#include "core/services/folder_text.h"
#include "core/services/path.h"

namespace core {

// Each role carries its CSIDL number; this is the one place those numbers are
// written. The programs are 64-bit: where a role means the 32-bit view of a
// folder ("the program files folder", "the system folder") it names that view
// directly, so a 64-bit program lands where a 32-bit one would.
enum class FolderRole : int {
  documents = 5,
  desktop = 16,
  fonts = 20,
  commonPrograms = 23,
  roamingAppData = 26,
  localAppData = 28,
  commonAppData = 35,
  windows = 36,
  systemX86 = 41,
  programFilesX86 = 42,
  resources = 56,
};

class FolderLookup {
 public:
  virtual ~FolderLookup() = default;
  // The folder as a path; nothing when the system has none.
  virtual std::optional<Path> specialFolderPath(FolderRole role) const = 0;
  // The folder's path ending in "\", or empty text when the system has none: for the location
  // rules, which add the rest of a location to it as written.
  std::string specialFolder(FolderRole role) const {
    const std::optional<Path> folder = specialFolderPath(role);
    return folder ? closedFolderText(folder->text()) : std::string();
  }
};

}  // namespace core
